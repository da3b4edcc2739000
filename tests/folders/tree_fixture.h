// A temporary tree of folders and files for the folder tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "merge_folders/file_tree.h"
#include "temp_folder.h"

// Each node as "level name", depth first, the way the folder list shows them.
inline void Flatten(const varda::CFileTree* n, std::vector<std::string>& out) {
  for (; n != nullptr; n = n->GetNext()) {
    out.push_back(std::to_string(n->GetLevel()) + " " + n->GetDisplayName() +
                  (n->IsFolder() ? "/" : ""));
    Flatten(n->GetChildlen(), out);
  }
}

inline std::vector<std::string> Flatten(const varda::CFileTree* n) {
  std::vector<std::string> out;
  Flatten(n, out);
  return out;
}
