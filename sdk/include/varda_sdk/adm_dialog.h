/* ADM Dialog Suite: dialogs made from the plug-in's dialog resources. Modal runs are
 * answered by the host's front-end (a person, or the scripted driver in tests). */
#ifndef VARDA_SDK_ADM_DIALOG_H
#define VARDA_SDK_ADM_DIALOG_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kADMDialogSuite "ADM Dialog Suite"
#define kADMDialogSuiteVersion 10

/* Dialog styles. */
#define kADMModalDialogStyle 0
#define kADMFloatingDialogStyle 5

/* Called once after the dialog's items exist and before it shows; a non-zero result
 * ends the modal run at once with -1. */
typedef ASErr (*ADMDialogInitProc)(ADMDialogRef dialog);

typedef struct ADMDialogSuite {
  /* Builds dialog dialogID of plugin's resources, calls initProc, runs it modally and
   * returns the number of the item that ended it (-1 when it could not be shown or
   * was closed without an item). The dialog and its items live until Modal returns. */
  ASInt32 (*Modal)(SPPluginRef plugin, const char* name, ASInt32 dialogID, ASInt32 style,
                   ADMDialogInitProc initProc, ADMUserData userData, ASInt32 options);
  /* Ends the running modal: Modal returns modalResult. */
  void (*EndModal)(ADMDialogRef dialog, ASInt32 modalResult, ASBoolean cancelling);
  /* The item numbered itemID, or null. */
  ADMItemRef (*GetItem)(ADMDialogRef dialog, ASInt32 itemID);
  ASInt32 (*GetID)(ADMDialogRef dialog);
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
} ADMDialogSuite;

VARDA_EXTERN_C_END

#endif
