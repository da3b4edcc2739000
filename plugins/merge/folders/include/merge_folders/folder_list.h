// "FolderList.txt": one root folder a line, its full path in display form
// (Shift-JIS), each line ended by a carriage return only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "merge_folders/file_tree.h"

namespace varda {

constexpr char kFolderListName[] = "FolderList.txt";

// The lines of the file's bytes: split at carriage returns, a Shift-JIS lead
// byte's second byte never being one (unless the lead byte is the last byte);
// text after the last carriage return is not a line.
std::vector<std::string> SplitFolderList(std::string_view bytes);

// The roots that the file names, each searched, in file order (first root, or
// null). Lines that are empty, 256 bytes or longer, or not Shift-JIS are
// skipped. A missing or unreadable file gives no roots.
CFileTree* ReadFolderList(const std::string& file);

// Writes every root's display path and a carriage return under a temporary
// name beside file and renames it over file, so that a failed write leaves the
// old list. True when the file was replaced.
bool WriteFolderList(const std::string& file, const CFileTree* first);

// The form a chosen folder takes as a root: no trailing '/' (except "/").
std::string RootPath(std::string path);

// True when folder is a listed root, inside one or above one (whole path
// components compared: "/a/b2" is not inside "/a/b").
bool OverlapsListedFolder(const CFileTree* first, const std::string& folder);

// The search-result file: the display paths of the result chain, one a line
// as in the folder list. Written after each folder search; removed at shutdown.
bool WriteSearchResultFile(const std::string& file, const CFileTree* first);

}  // namespace varda
