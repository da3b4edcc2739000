/*
 * Loads a list of folders, stored as Shift-JIS paths that each end in a carriage return, into a
 * chain of searched root nodes, and writes such a chain back in the same form. Reading splits the
 * bytes, converts each line to a file system path and searches that folder before linking it. The
 * overlap test compares a chosen folder with the roots of such a chain.
 */
#include "merge_folders/folder_list.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include "merge_folders/cfile.h"
#include "merge_folders/path_text.h"
#include "varda_units/save_temp.h"
#include "varda_units/sjis_string.h"

namespace varda {

// Only a carriage return ends a line: "a\rb\r" gives "a" and "b", while bytes after the last one
// are left out. Two in a row give an empty line, which ReadFolderList skips.
std::vector<std::string> SplitFolderList(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    auto c = static_cast<unsigned char>(bytes[i]);
    if (IsSJISLeadByte(c) && i + 1 < bytes.size()) {
      ++i;  // its second byte is part of the character
      continue;
    }
    if (c == '\r') {
      lines.emplace_back(bytes.substr(start, i - start));
      start = i + 1;
    }
  }
  return lines;
}

// Keeps a lone "/" but drops other trailing slashes, so "/a//" becomes "/a".
std::string RootPath(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

CFileTree* ReadFolderList(const std::string& file) {
  CFile f(file);
  std::string bytes;
  if (!f.Open(CFile::kRead) || !f.Read(bytes)) return nullptr;
  f.Close();
  CFileTree* first = nullptr;
  CFileTree* last = nullptr;
  for (const std::string& line : SplitFolderList(bytes)) {
    if (line.empty() || line.size() >= kPathFieldBytes) continue;
    std::optional<std::string> path = FileSystemPath(line);
    if (!path || path->empty()) continue;
    auto* root = new CFileTree(RootPath(*path), true);
    root->Search();
    if (last == nullptr) {
      first = root;
    } else {
      last->SetNext(root);
    }
    last = root;
  }
  // Null means an unreadable file as well as a list without a usable line.
  return first;
}

namespace {

bool WriteLinesAtomically(const std::string& file, const CFileTree* first) {
  std::string bytes;
  for (const CFileTree* n = first; n != nullptr; n = n->GetNext()) {
    bytes += n->GetDisplayPath();
    bytes += '\r';
  }
  return varda::WriteFileAtomically(file, bytes);
}

}  // namespace

bool WriteFolderList(const std::string& file, const CFileTree* first) {
  return WriteLinesAtomically(file, first);
}

bool WriteSearchResultFile(const std::string& file, const CFileTree* first) {
  return WriteLinesAtomically(file, first);
}

bool OverlapsListedFolder(const CFileTree* first, const std::string& folder) {
  std::string chosen = RootPath(folder);
  auto inside = [](const std::string& path, const std::string& dir) {
    if (path == dir) return true;
    // "/" already ends in the slash that the test below expects after the prefix, so it needs its
    // own case.
    if (dir == "/") return true;
    // The slash after the prefix keeps siblings apart: "/a/bc" starts with "/a/b", but the next
    // character is 'c'.
    return path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 &&
           path[dir.size()] == '/';
  };
  for (const CFileTree* n = first; n != nullptr; n = n->GetNext()) {
    const std::string& root = n->GetPath();
    if (inside(chosen, root) || inside(root, chosen)) return true;
  }
  return false;
}

}  // namespace varda
