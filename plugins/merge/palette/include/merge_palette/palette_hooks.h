// What the palette calls in the other parts of the merge plug-in: the folder list
// and its searches (plugins/merge/folders/plugin), the settings dialog, write-back,
// composition and pagination. Each has one definition: the palette's side of
// composition, revert and write-back is in src/compose_commands.cpp.
#pragma once

#include "varda_sdk/adm_types.h"
#include "varda_sdk/types.h"

namespace varda {
struct AIQVEditCSVRecord;
}

// ---- folder list and search
// Frees the tree and reads the folder list file again (start-up, item 5).
void ReadFolderList();
// Fills the folder list (item 4) from the tree; called at every layout while shown.
void CreateFileTree(ADMDialogRef dialog);
// Sets up item 4 when it is created: its draw and track procedures.
void SetupFolderListItem(ADMItemRef folderList);
// Scrollbar 13 moved: the folder list's horizontal offset.
void SetFolderListOffset(ASInt32 value);
// The first selected folder-list entry is a root of the tree that is a folder.
bool TopLevelFolderSelected();
// Adds the tree's CSV files to the file pop-up (depth first), numbering them from
// *number; *selected becomes the position of the one equal to aidbfname.
void AddMenuItem(void* tree, ADMListRef list, ASInt32* number, ASInt32* selected);
void DoFolderAdd(const char* start, bool ask);
void DoFolderRmv();
void DoFindFile();
void DoFindFolder();
// Switches between the search result and the whole list (file pop-up choice).
void ToggleResultOfFind(ADMDialogRef dialog, ADMListRef popup);

// ---- settings and write-back
void DoSetup();
void DoWriteBack();

// ---- composition and pagination
// Composes record (its index in the data file) into art.
ASErr ComposeRecord(AIArtHandle art, ASInt32 index, varda::AIQVEditCSVRecord* record);
// Reverts a composed text frame to its template (its snapshot in "QVTag").
void RevertFrame(AIArtHandle frame);
// A document is open in the host.
bool DocumentIsOpen();

// ---- pagination (pagination.cpp)
void DoAutoFormByKey();
void DoAutoFormBySort();
void DoSelectPaginatedGroupOrTextPath();
// The ID of the first record-list entry whose record's value in the column titled
// key, in the platform encoding, equals value byte for byte; -1 when none.
ASInt32 FindRecordID(const char* key, const char* value);
// The last occurrence of pattern in text, or null.
const char* strrstr(const char* text, const char* pattern);
