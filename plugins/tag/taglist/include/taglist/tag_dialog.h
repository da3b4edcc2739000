// The dialog that adds a name to the tag list or changes the selected one
// (resource 16057, the same for both languages).
#pragma once

#include "taglist/tag_list.h"
#include "varda_sdk/types.h"

enum { kTagDialogID = 16057, kTagDialogNameItem = 4, kTagNameMax = 255 };

// entry none: adding (a new entry is shown and selected in palette's item when
// a palette is given); otherwise the entry whose record is edited. Returns 0.
ASInt32 DoEditCSVDlg(SPPluginRef plugin, ADMDialogRef palette, ASInt32 item, ADMEntryRef entry,
                     CCSVList* list);

// The dialog itself on the list's entry field and current record: 1 after
// OK, 2 after Cancel.
ASInt32 RunEditCSVDlg(SPPluginRef plugin, CCSVList* list);

ASErr AdrEditCSVDlgInitProc(ADMDialogRef dialog);
void AdrEditCSVOKButtonProc(ADMItemRef item, ADMNotifierRef notifier);
void AdrEditCSVCancelButtonProc(ADMItemRef item, ADMNotifierRef notifier);
