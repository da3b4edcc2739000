/* Message records of the callers a plug-in answers besides "SP Access" and
 * "SP Interface" (which send a bare SPMessageData). Each begins with SPMessageData. */
#ifndef VARDA_SDK_MESSAGES_H
#define VARDA_SDK_MESSAGES_H

#include "plugin.h"

VARDA_EXTERN_C_BEGIN

#define kCallerAIMenu "AI Menu"
#define kSelectorAIGoMenuItem "AI Go"
#define kSelectorAIUpdateMenuItem "AI Update"
#define kCallerAITimer "AI Timer"
#define kSelectorAIGoTimer "AI Go"
#define kCallerAINotifier "AI Notifier"
#define kSelectorAINotify "AI Notify"
#define kActionCaller "Action Manager"
#define kDoActionSelector "Do Action"

typedef SPMessageData SPInterfaceMessage;
typedef SPMessageData SPAccessMessage;

/* "AI Menu": the chosen item, or the item about to show ("AI Update"). */
typedef struct AIMenuMessage {
  SPMessageData d;
  AIMenuItemHandle menuItem;
} AIMenuMessage;

typedef struct AITimerMessage {
  SPMessageData d;
  AITimerHandle timer;
} AITimerMessage;

typedef struct AINotifierMessage {
  SPMessageData d;
  AINotifierHandle notifier;
  const char* type; /* the notifier type, such as kAIApplicationStartedNotifier */
  void* notifyData; /* type-specific; null for the application start */
} AINotifierMessage;

/* "Do Action": play a registered action. The host owns param for the call. */
typedef struct DoActionMessage {
  SPMessageData d;
  ASInt32 actionNumber; /* as given to RegisterActionEvent */
  ASInt32 dialogStatus; /* kActionDialog... */
  AIActionParamValueRef param;
} DoActionMessage;

VARDA_EXTERN_C_END

#endif
