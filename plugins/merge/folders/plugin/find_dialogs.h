// The two search dialogs on resource 16154 (English 17154): in the loaded
// file, and in the listed folders.
#pragma once

#include "varda_sdk/adm_dialog.h"
#include "varda_sdk/adm_item.h"

enum { kFindDialogID = 16154, kFindDialogEnglishID = 17154 };

// Search in the loaded file; nothing without one.
void DoFindFile();
// Search in the listed folders by file name or CSV content.
void DoFindFolder();
// Frees the search result chain.
void ClearResult();

ASErr FindFileDlgInitProc(ADMDialogRef dialog);
void FindFileOKButtonProc(ADMItemRef item, ADMNotifierRef notifier);
void FindFileWithinButtonProc(ADMItemRef item, ADMNotifierRef notifier);
ASErr FindFolderDlgInitProc(ADMDialogRef dialog);
void FindFolderOKButtonProc(ADMItemRef item, ADMNotifierRef notifier);
void FindFolderWithinButtonProc(ADMItemRef item, ADMNotifierRef notifier);
