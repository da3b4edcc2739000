// The folder commands of the merge palette: the folder list file in the data
// folder, adding and deleting folders, the path dialog, and the search-result
// file. Platform-encoded texts throughout.
#pragma once

#include <string>

#include "merge_folders/file_tree.h"
#include "varda_sdk/types.h"

// "Search Result" when language is not 0, "検索結果" otherwise (Shift-JIS).
std::string FolderResultName();
// The data folder's full path (UTF-8); empty when it cannot be had.
std::string DataFolderPath();

// Frees the tree and reads "FolderList.txt" again.
void ReadFolderList();
void WriteFolderList();
void DoUpdateFolder();
// Lets the user choose a folder starting at start (platform-encoded) and lists it.
void DoFolderAdd(const char* start, bool ask);
// Removes the selected root after asking.
void DoFolderRmv();
// Removes root (a root of the tree) after asking with message 1.
void RemoveFolderRoot(varda::CFileTree* root);
// The search-result file of a language in the data folder (UTF-8 path).
std::string SearchResultFile(int32_t language);
// Writes the search result chain into the search-result file.
void WriteSearchResult();
// Shutdown: removes the search-result file and frees the tree.
void ShutdownDataFolder();
