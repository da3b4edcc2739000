// The folder list of the palette (item 4) with its scrollbar 13: entries for
// the roots, "UNTITLED", the search-result entry and the search result, drawn
// with their levels and expanders, and the mouse on them.
#pragma once

#include "merge_folders/file_tree.h"
#include "varda_sdk/adm_dialog.h"
#include "varda_sdk/adm_types.h"

enum {
  kFolderListItem = 4,
  kFilePopupItem = 6,
  kCurrentFileItem = 7,
  kFolderScrollItem = 13,
};

// After the tree changed: rebuild the folder list when shown, refill the file
// pop-up, and with records the record list too.
void FolderListChanged(bool records);

// Item 4 was created: its draw and track procedures and entry size.
void SetupFolderListItem(ADMItemRef folderList);
// Scrollbar 13 (minimum and value 0, maximum the tree's depth, enabled from
// depth 4) and the offset it gives.
void ClassViewSetup(ADMDialogRef dialog);
// Refills item 4 and sets scrollbar 13 (ClassViewSetup).
void CreateFileTree(ADMDialogRef dialog);
// Scrollbar 13 moved: levels hidden on the left.
void SetFolderListOffset(ASInt32 value);
// The first selected folder-list entry is a root of the tree.
bool TopLevelFolderSelected();
// Adds the CSV files of the tree (a CFileTree chain) to the file pop-up, depth
// first, numbered from *number on, skipping paths of 256 bytes or more;
// *selected becomes the position of the one equal to aidbfname.
void AddMenuItem(void* tree, ADMListRef list, ASInt32* number, ASInt32* selected);
// Inserts an entry per node of the chain from position on, an open folder's
// children right after it; returns the position after the last one inserted.
ASInt32 AddNode(ADMListRef list, varda::CFileTree* node, ASInt32 position);
// Removes the entries at positions from to to - 1 (a selected one is
// deselected first).
void RmvNode(ADMListRef list, varda::CFileTree* node, ASInt32 from, ASInt32 to);
void PrevClItemDrawProc(ADMEntryRef entry, ADMDrawerRef drawer);
ASBoolean PrevClItemTrackProc(ADMEntryRef entry, ADMTrackerRef tracker);
// Switches between the search result and the whole record list.
void ToggleResultOfFind(ADMDialogRef dialog, ADMListRef popup);
// The root of the folder list's first selected entry when that entry is a
// root folder, else null.
varda::CFileTree* SelectedRoot();
