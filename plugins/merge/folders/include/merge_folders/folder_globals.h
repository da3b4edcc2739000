// The folder list's part of the merge plug-in's PluginGlobals (through
// varda_merge_globals, which links varda_merge_folders).
#pragma once

#include <cstdint>

namespace varda {
class CFileTree;
}

// The first root of the tree is the palette's folderTree (roots chained by next).
struct FolderGlobals {
  varda::CFileTree* findResult = nullptr;  // first node of the search result (no parents)
  int16_t folderOffset = 0;                // levels hidden on the left (scrollbar 13)
  uint32_t folderPressTime = 0;            // last noted press on the folder list
  int16_t folderTrackBusy = 0;             // a folder-list event is being handled
  int16_t folderQueued = 0;                // events that came while busy
};
