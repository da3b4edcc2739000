/* AI Timer Suite: periodic ticks. A period counts host ticks of 1/60 second. */
#ifndef VARDA_SDK_AI_TIMER_H
#define VARDA_SDK_AI_TIMER_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kAITimerSuite "AI Timer Suite"
#define kAITimerSuiteVersion 1003

typedef struct AITimerSuite {
  /* Registers a timer that sends "AI Timer"/"AI Go" every period ticks; active at once.
   * *timer stays valid until shutdown. */
  ASErr (*AddTimer)(SPPluginRef plugin, const char* name, ASInt32 period, AITimerHandle* timer);
  /* *name is kept by the host. */
  ASErr (*GetTimerName)(AITimerHandle timer, const char** name);
  ASErr (*SetTimerActive)(AITimerHandle timer, ASBoolean active);
  ASErr (*SetTimerPeriod)(AITimerHandle timer, ASInt32 period);
} AITimerSuite;

VARDA_EXTERN_C_END

#endif
