/* ADM Item Suite: the items of a dialog. Texts are platform-encoded. */
#ifndef VARDA_SDK_ADM_ITEM_H
#define VARDA_SDK_ADM_ITEM_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kADMItemSuite "ADM Item Suite"
#define kADMItemSuiteVersion 7

/* Called when the user acts on the item; DefaultNotify runs the host's own handling
 * (a default or cancel button ends the modal run). */
typedef void (*ADMItemNotifyProc)(ADMItemRef item, ADMNotifierRef notifier);

typedef struct ADMItemSuite {
  ASInt32 (*GetID)(ADMItemRef item);
  ADMDialogRef (*GetDialog)(ADMItemRef item);
  /* The text is copied. */
  void (*SetText)(ADMItemRef item, const char* text);
  /* Copies the text, NUL-terminated and cut to fit maxLength. */
  void (*GetText)(ADMItemRef item, char* text, ASInt32 maxLength);
  /* Bytes of the text without the terminator. */
  ASInt32 (*GetTextLength)(ADMItemRef item);
  void (*Enable)(ADMItemRef item, ASBoolean enable);
  ASBoolean (*IsEnabled)(ADMItemRef item);
  void (*Show)(ADMItemRef item, ASBoolean show);
  ASBoolean (*IsVisible)(ADMItemRef item);
  void (*SetIntValue)(ADMItemRef item, ASInt32 value);
  ASInt32 (*GetIntValue)(ADMItemRef item);
  void (*SetNotifyProc)(ADMItemRef item, ADMItemNotifyProc proc);
  void (*DefaultNotify)(ADMItemRef item, ADMNotifierRef notifier);
  void (*SetUserData)(ADMItemRef item, ADMUserData userData);
  ADMUserData (*GetUserData)(ADMItemRef item);
} ADMItemSuite;

VARDA_EXTERN_C_END

#endif
