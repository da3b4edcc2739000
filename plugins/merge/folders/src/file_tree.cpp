#include "merge_folders/file_tree.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <string_view>

#include "merge_folders/cfile.h"
#include "merge_folders/path_text.h"

namespace varda {
namespace {

// A path no other path of this depth can hold: the 256-byte limit of display
// paths stops the walk long before.
constexpr int kMaxDepth = 128;

std::string RealPath(const std::string& path) {
  char buf[PATH_MAX];
  return ::realpath(path.c_str(), buf) != nullptr ? std::string(buf) : std::string();
}

bool IsInside(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         (folder == "/" || path[folder.size()] == '/');
}

}  // namespace

CFileTree::CFileTree(std::string path, bool folder)
    : path_(std::move(path)), display_(DisplayPath(path_)), folder_(folder ? 1 : 0) {}

CFileTree::~CFileTree() {
  FreeChain(child_);
}

void CFileTree::FreeChain(CFileTree* first) {
  while (first != nullptr) {
    CFileTree* next = first->next_;
    delete first;
    first = next;
  }
}

CFileTree* CFileTree::LastOf(CFileTree* first) {
  while (first != nullptr && first->next_ != nullptr) first = first->next_;
  return first;
}

std::string CFileTree::GetDisplayName() const {
  return std::string(LastComponent(display_));
}

const CFileTree* CFileTree::GetRoot() const {
  const CFileTree* n = this;
  while (n->parent_ != nullptr) n = n->parent_;
  return n;
}

bool CFileTree::Exists() const {
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) return false;
  return IsFolder() ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
}

void CFileTree::AddChildlen(CFileTree* child) {
  child->parent_ = this;
  child->next_ = nullptr;
  if (lastChild_ == nullptr) {
    child_ = child;
  } else {
    lastChild_->next_ = child;
  }
  lastChild_ = child;
}

void CFileTree::Search() {
  FreeChain(child_);
  child_ = lastChild_ = nullptr;
  if (!IsFolder()) return;
  std::string rootReal = RealPath(GetRoot()->path_);
  if (rootReal.empty()) return;
  int depth = 0;
  for (const CFileTree* n = this; n->parent_ != nullptr; n = n->parent_) ++depth;
  SearchIn(rootReal, depth);
}

// Names beginning with "." are hidden and skipped. A folder becomes a child and
// is searched in turn (empty ones stay); a file becomes a child only when its
// name holds ".csv" (letter case counts). A link is followed only when it
// points inside the listed folder, and a linked folder is never entered: its
// contents are listed where they really are, and a link loop cannot recur.
// Paths whose display form does not fit a 256-byte path field, or that have
// no display form, are skipped: they could not be chosen or stored.
void CFileTree::SearchIn(const std::string& rootReal, int depth) {
  if (depth >= kMaxDepth) return;
  CMacFileIterator it(path_);
  CMacFileIterator::Entry e;
  while (it.Next(e)) {
    if (e.name.empty() || e.name[0] == '.') continue;
    if (!e.isFolder && e.name.find(".csv") == std::string::npos) continue;
    std::string full = path_ == "/" ? "/" + e.name : path_ + "/" + e.name;
    if (e.isLink) {
      if (e.isFolder) continue;
      std::string target = RealPath(full);
      if (target.empty() || !IsInside(target, rootReal)) continue;
    }
    if (!HasDisplayForm(full)) continue;
    auto* node = new CFileTree(full, e.isFolder);
    if (node->display_.size() >= kPathFieldBytes) {
      delete node;
      continue;
    }
    AddChildlen(node);
    if (e.isFolder) node->SearchIn(rootReal, depth + 1);
  }
}

bool CFileTree::DoFindFileName(const char* text) const {
  if (text == nullptr) return false;
  for (const CFileTree* n = this; n != nullptr; n = n->next_) {
    if (n->display_.find(text) != std::string::npos) return true;
    if (n->child_ != nullptr && n->child_->DoFindFileName(text)) return true;
  }
  return false;
}

int32_t CFileTree::GetMaxIndent(int32_t level) const {
  int32_t deepest = level;
  for (const CFileTree* n = this; n != nullptr; n = n->next_) {
    if (n->child_ != nullptr) {
      int32_t below = n->child_->GetMaxIndent(level + 1);
      if (below > deepest) deepest = below;
    }
  }
  return deepest;
}

int32_t CFileTree::GetLevel() const {
  const std::string& root = GetRoot()->display_;
  int32_t level = 0;
  for (size_t i = root.size(); i < display_.size(); ++i)
    if (display_[i] == '/') ++level;
  return level;
}

}  // namespace varda
