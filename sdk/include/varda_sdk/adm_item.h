/* ADM Item Suite: the items of a dialog or palette. Texts are platform-encoded. */
#ifndef VARDA_SDK_ADM_ITEM_H
#define VARDA_SDK_ADM_ITEM_H

#include "adm_types.h"
#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kADMItemSuite "ADM Item Suite"
#define kADMItemSuiteVersion 7

/* Type names of the items a plug-in creates at run time (ADM Dialog Suite CreateItem). */
#define kADMListBoxType "ADM List Box Type"
#define kADMScrollbarType "ADM Scrollbar Type"
#define kADMFrameType "ADM Frame Type"
#define kADMPopupMenuType "ADM Popup Menu Type"
#define kADMTextStaticType "ADM Text Static Type"
#define kADMPicturePushButtonType "ADM Picture Push Button Type"
#define kADMPictureRadioButtonType "ADM Picture Radio Button Type"
#define kADMTextCheckBoxType "ADM Text Check Box Type"

/* Called when the user acts on the item; DefaultNotify runs the host's own handling
 * (a default or cancel button ends the modal run). */
typedef void (*ADMItemNotifyProc)(ADMItemRef item, ADMNotifierRef notifier);

typedef struct ADMItemSuite {
  ASInt32 (*GetID)(ADMItemRef item);
  /* The host's dialog, valid until it is destroyed. */
  ADMDialogRef (*GetDialog)(ADMItemRef item);
  /* The text is copied. */
  void (*SetText)(ADMItemRef item, const char* text);
  /* Copies the text, NUL-terminated and cut to fit maxLength. A character
   * without a CP932 form (typed by the user) is left out, here and in the
   * length and the tip. */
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

  /* Rectangles in the dialog's local coordinates. */
  void (*GetBoundsRect)(ADMItemRef item, ASRect* boundsRect);
  void (*SetBoundsRect)(ADMItemRef item, const ASRect* boundsRect);
  /* The item's own rectangle: left and top 0. */
  void (*GetLocalRect)(ADMItemRef item, ASRect* localRect);
  /* A point local to the item into screen coordinates, and back. */
  void (*LocalToScreenPoint)(ADMItemRef item, ASPoint* point);
  void (*ScreenToLocalPoint)(ADMItemRef item, ASPoint* point);
  /* The type name the item was made with, kept by the host. */
  const char* (*GetItemType)(ADMItemRef item);
  void (*SetItemStyle)(ADMItemRef item, ASInt32 style);
  ASInt32 (*GetItemStyle)(ADMItemRef item);
  /* Tool tip, copied. */
  void (*SetTipString)(ADMItemRef item, const char* tip);
  /* Copies the tip, NUL-terminated and cut to fit maxLength (empty when none). */
  void (*GetTipString)(ADMItemRef item, char* tip, ASInt32 maxLength);
  /* Pictures of picture buttons: resource numbers of the plug-in (0: none). pictureResName is not
   * kept. */
  void (*SetPictureID)(ADMItemRef item, ASInt32 pictureResID, const char* pictureResName);
  ASInt32 (*GetPictureID)(ADMItemRef item);
  /* pictureResName is not kept. */
  void (*SetSelectedPictureID)(ADMItemRef item, ASInt32 pictureResID, const char* pictureResName);
  ASInt32 (*GetSelectedPictureID)(ADMItemRef item);
  /* Range of a scrollbar's value; SetIntValue keeps to it. */
  void (*SetMinIntValue)(ADMItemRef item, ASInt32 value);
  ASInt32 (*GetMinIntValue)(ADMItemRef item);
  void (*SetMaxIntValue)(ADMItemRef item, ASInt32 value);
  ASInt32 (*GetMaxIntValue)(ADMItemRef item);
  /* Replaces the host's drawing of the item. */
  void (*SetDrawProc)(ADMItemRef item, ADMItemDrawProc proc);
  /* The entries of a list box, pop-up menu or flyout menu; null for other items. The list is the
   * host's, valid while the item exists. */
  ADMListRef (*GetList)(ADMItemRef item);
  /* Asks the host to draw the item again; Update draws it now. */
  void (*Invalidate)(ADMItemRef item);
  void (*Update)(ADMItemRef item);
  /* The cursor shown while the mouse is over the item: a cursor resource
   * number of the plug-in (0: the arrow). */
  void (*SetCursorID)(ADMItemRef item, ASInt32 cursorResID, const char* cursorResName);
  ASInt32 (*GetCursorID)(ADMItemRef item);
} ADMItemSuite;

VARDA_EXTERN_C_END

#endif
