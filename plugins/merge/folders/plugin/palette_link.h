// What the folder list asks of the palette: its state, its rebuilds and the open command.
#pragma once

#include "frame/frame.h"
#include "plugin_globals.h"
#include "varda_sdk/adm_dialog.h"

namespace varda {
class CCSVList;
class CFileTree;
}  // namespace varda

// The loaded data file, or null.
varda::CCSVList* LoadedCSVList();
// The first root of the folder tree (the palette keeps it), and its change.
inline varda::CFileTree* FolderRoots() {
  return static_cast<varda::CFileTree*>(g->palette.folderTree);
}
inline void SetFolderRoots(varda::CFileTree* first) {
  g->palette.folderTree = first;
}
// The palette's own (plugins/merge/palette): refills the file pop-up (item 6)
// and shows the current file in item 7; rebuilds the record list; opens the
// data file at path (platform-encoded) without the folder list's rebuild.
void PrevMenuSetup(ADMDialogRef dialog);
void PrevFixEntryChanged(ADMDialogRef dialog);
ASErr DoOpen(const char* path);
