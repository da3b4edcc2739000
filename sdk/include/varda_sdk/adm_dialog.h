/* ADM Dialog Suite: dialogs and floating palettes made from the plug-in's dialog
 * resources. Modal runs are answered by the host's front-end (a person, or the
 * scripted driver in tests); palettes live until Destroy. */
#ifndef VARDA_SDK_ADM_DIALOG_H
#define VARDA_SDK_ADM_DIALOG_H

#include "adm_types.h"
#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kADMDialogSuite "ADM Dialog Suite"
#define kADMDialogSuiteVersion 10

/* Dialog styles. */
#define kADMModalDialogStyle 0
#define kADMFloatingDialogStyle 5

/* The item number under which the host gives every palette its flyout menu. */
#define kADMMenuItemID (-5)

/* Called once after the dialog's items exist and before it shows; a non-zero result
 * ends the modal run at once with -1 (or, for Create, destroys the palette). */
typedef ASErr (*ADMDialogInitProc)(ADMDialogRef dialog);

typedef struct ADMDialogSuite {
  /* Builds dialog dialogID of plugin's resources, calls initProc, runs it modally and
   * returns the number of the item that ended it (-1 when it could not be shown or
   * was closed without an item). The dialog and its items live until Modal returns. */
  ASInt32 (*Modal)(SPPluginRef plugin, const char* name, ASInt32 dialogID, ASInt32 style,
                   ADMDialogInitProc initProc, ADMUserData userData, ASInt32 options);
  /* Ends the running modal: Modal returns modalResult. */
  void (*EndModal)(ADMDialogRef dialog, ASInt32 modalResult, ASBoolean cancelling);
  /* The item numbered itemID, or null. The host's item, valid until it or its dialog is destroyed.
   */
  ADMItemRef (*GetItem)(ADMDialogRef dialog, ASInt32 itemID);
  ASInt32 (*GetID)(ADMDialogRef dialog);
  /* The plug-in that created the dialog; the host keeps it while the plug-in is loaded. */
  SPPluginRef (*GetPluginRef)(ADMDialogRef dialog);
  ADMUserData (*GetUserData)(ADMDialogRef dialog);
  void (*SetUserData)(ADMDialogRef dialog, ADMUserData userData);
  /* Items ending the run by default: 1 and 2 unless changed. */
  void (*SetDefaultItemID)(ADMDialogRef dialog, ASInt32 itemID);
  ASInt32 (*GetDefaultItemID)(ADMDialogRef dialog);
  void (*SetCancelItemID)(ADMDialogRef dialog, ASInt32 itemID);
  ASInt32 (*GetCancelItemID)(ADMDialogRef dialog);
  void (*Show)(ADMDialogRef dialog, ASBoolean show);
  ASBoolean (*IsVisible)(ADMDialogRef dialog);
  /* The window title, platform-encoded, copied. */
  void (*SetText)(ADMDialogRef dialog, const char* text);

  /* A floating palette (style kADMFloatingDialogStyle) from dialog resource dialogID
   * under name (platform-encoded; the key of its stored geometry). It starts hidden
   * with its resource's items and an empty flyout menu (item kADMMenuItemID); initProc
   * runs before Create returns. Null when the resource is missing or init fails. */
  ADMDialogRef (*Create)(SPPluginRef plugin, const char* name, ASInt32 dialogID, ASInt32 style,
                         ADMDialogInitProc initProc, ADMUserData userData, ASInt32 options);
  /* Destroys a palette made by Create with its items; null is ignored. */
  void (*Destroy)(ADMDialogRef dialog);
  /* A new item of the type named itemType ("ADM List Box Type" ...) at boundsRect
   * (local), numbered itemID; null when the type is unknown. */
  ADMItemRef (*CreateItem)(ADMDialogRef dialog, ASInt32 itemID, const char* itemType,
                           const ASRect* boundsRect, ADMUserData userData, ASInt32 options);
  /* Removes the item; its handle is invalid afterwards. */
  void (*DestroyItem)(ADMDialogRef dialog, ADMItemRef item);
  /* The dialog's rectangle in screen coordinates. */
  void (*GetBoundsRect)(ADMDialogRef dialog, ASRect* boundsRect);
  void (*SetBoundsRect)(ADMDialogRef dialog, const ASRect* boundsRect);
  /* The dialog's own rectangle: left and top 0, right the width, bottom the height. */
  void (*GetLocalRect)(ADMDialogRef dialog, ASRect* localRect);
  /* Size limits of a resizable palette; SetBoundsRect keeps to them. */
  void (*SetMinWidth)(ADMDialogRef dialog, ASInt32 width);
  void (*SetMinHeight)(ADMDialogRef dialog, ASInt32 height);
  void (*SetMaxWidth)(ADMDialogRef dialog, ASInt32 width);
  void (*SetMaxHeight)(ADMDialogRef dialog, ASInt32 height);
  ASInt32 (*GetMinWidth)(ADMDialogRef dialog);
  ASInt32 (*GetMinHeight)(ADMDialogRef dialog);
  ASInt32 (*GetMaxWidth)(ADMDialogRef dialog);
  ASInt32 (*GetMaxHeight)(ADMDialogRef dialog);
  /* Asks the host to draw the dialog again (the front-end redraws when it can). */
  void (*Invalidate)(ADMDialogRef dialog);
  /* Draws the dialog now. */
  void (*Update)(ADMDialogRef dialog);
  /* The name given to Create or Modal, platform-encoded; the host keeps it. */
  const char* (*GetDialogName)(ADMDialogRef dialog);
  ASInt32 (*GetDialogStyle)(ADMDialogRef dialog);
  /* Moves the dialog's bottom-right corner: the size in pixels. */
  void (*Size)(ADMDialogRef dialog, ASInt32 width, ASInt32 height);
} ADMDialogSuite;

VARDA_EXTERN_C_END

#endif
