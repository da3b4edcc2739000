// The folder tree of the folder list: roots chained by next, each folder's
// children chained below it. Paths are file-system paths (UTF-8); the display
// form is Shift-JIS (path_text.h).
#pragma once

#include <cstdint>
#include <string>

#include "varda_sdk/types.h"

namespace varda {

class CFileTree {
 public:
  CFileTree(std::string path, bool folder);
  // Frees the children with their subtrees, never the next siblings.
  ~CFileTree();
  CFileTree(const CFileTree&) = delete;
  CFileTree& operator=(const CFileTree&) = delete;

  const std::string& GetPath() const { return path_; }
  // The full path in display form.
  const std::string& GetDisplayPath() const { return display_; }
  // The last component in display form.
  std::string GetDisplayName() const;
  bool IsFolder() const { return folder_ != 0; }
  bool IsOpen() const { return open_ != 0; }
  void SetOpen(bool open) { open_ = open ? 1 : 0; }
  CFileTree* GetNext() const { return next_; }
  void SetNext(CFileTree* next) { next_ = next; }
  CFileTree* GetChildlen() const { return child_; }
  CFileTree* GetParent() const { return parent_; }
  const CFileTree* GetRoot() const;
  const ASRect& GetExpanderRect() const { return expander_; }
  void SetExpanderRect(const ASRect& r) { expander_ = r; }
  bool Exists() const;

  // Appends child at the end of the children and becomes its parent.
  void AddChildlen(CFileTree* child);
  // Frees the children and reads the folder again (see file_tree.cpp for the
  // rules: hidden names, ".csv" files, links).
  void Search();
  // True when the display path of this node, of a node below it or of a node
  // after it contains text (bytes).
  bool DoFindFileName(const char* text) const;
  // The deepest level below and after this node, this node being at level.
  int32_t GetMaxIndent(int32_t level) const;
  // Path delimiters of the display path after the length of the root's.
  int32_t GetLevel() const;

  // Frees a whole chain: first, its next siblings, and all their subtrees.
  static void FreeChain(CFileTree* first);
  // The last node of the chain that starts at first (null for none).
  static CFileTree* LastOf(CFileTree* first);

 private:
  void SearchIn(const std::string& rootReal, int depth);

  std::string path_;
  std::string display_;
  uint8_t folder_;
  uint8_t open_ = 1;
  CFileTree* next_ = nullptr;
  CFileTree* child_ = nullptr;
  CFileTree* lastChild_ = nullptr;
  CFileTree* parent_ = nullptr;
  ASRect expander_{};
};

}  // namespace varda
