/* AI Notifier Suite: notifications of host events. */
#ifndef VARDA_SDK_AI_NOTIFIER_H
#define VARDA_SDK_AI_NOTIFIER_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kAINotifierSuite "AI Notifier Suite"
#define kAINotifierSuiteVersion 1002

#define kAIApplicationStartedNotifier "AI Application Started Notifier"

typedef struct AINotifierSuite {
  /* Registers for notifications of type (a notifier name such as
   * kAIApplicationStartedNotifier); *notifier stays valid until shutdown. */
  ASErr (*AddNotifier)(SPPluginRef plugin, const char* name, const char* type,
                       AINotifierHandle* notifier);
  /* *name is kept by the host. */
  ASErr (*GetNotifierName)(AINotifierHandle notifier, const char** name);
  ASErr (*SetNotifierActive)(AINotifierHandle notifier, ASBoolean active);
} AINotifierSuite;

VARDA_EXTERN_C_END

#endif
