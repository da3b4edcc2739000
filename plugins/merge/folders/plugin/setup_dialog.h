// The settings dialog of the merge palette ("Setting..." in its flyout menu):
// textOnly, directionOfLayout, startingPositionFromCSVFile and overflowProcess.
// It only edits those fields; the preferences file keeps them at shutdown.
#pragma once

#include "varda_sdk/adm_dialog.h"
#include "varda_sdk/adm_item.h"

enum { kSetupDialogID = 16163, kSetupDialogEnglishID = 17163 };

void DoSetup();
ASErr SetupDlgInitProc(ADMDialogRef dialog);
void SetupOKButtonProc(ADMItemRef item, ADMNotifierRef notifier);
void SetupCancelButtonProc(ADMItemRef item, ADMNotifierRef notifier);
// Replaces the placeholder item of the resource by an enabled picture radio
// button of the same bounds (picture normal, picture + 1 selected) with tip.
ADMItemRef SetPictRadioButtonItem(ADMDialogRef dialog, ASInt32 item, ASInt32 picture,
                                  const char* tip);
