/* ADM Notifier Suite: what a notify procedure is told. */
#ifndef VARDA_SDK_ADM_NOTIFIER_H
#define VARDA_SDK_ADM_NOTIFIER_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kADMNotifierSuite "ADM Notifier Suite"
#define kADMNotifierSuiteVersion 2

#define kADMUserChangedNotifier "ADM User Changed Notifier"

typedef struct ADMNotifierSuite {
  /* The host's item, valid at least until the notify procedure returns. */
  ADMItemRef (*GetItem)(ADMNotifierRef notifier);
  /* The host's dialog, valid at least until the notify procedure returns. */
  ADMDialogRef (*GetDialog)(ADMNotifierRef notifier);
  /* Non-zero when the notification is of type (a notifier name). type is read during the call only.
   */
  ASBoolean (*IsNotifierType)(ADMNotifierRef notifier, const char* type);
} ADMNotifierSuite;

VARDA_EXTERN_C_END

#endif
