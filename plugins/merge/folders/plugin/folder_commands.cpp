#include "folder_commands.h"

#include <unistd.h>

#include <cstdio>
#include <optional>

#include "folder_view.h"
#include "frame/frame.h"
#include "merge_folders/folder_list.h"
#include "merge_folders/path_text.h"
#include "palette_link.h"
#include "plugin_globals.h"
#include "varda_units/common_dialogs.h"
#include "varda_units/folders.h"
#include "varda_units/text_convert.h"

using varda::CFileTree;

namespace {

enum { kMsgRemoveFolder = 1, kMsgFolderListed = 8, kMsgPathTooLong = 19 };
constexpr ASInt32 kStringList = 16051;
constexpr ASInt32 kEnglishOffset = 1000;

// String n of list 16051 (17051 in English) formatted with argument.
std::string FormatMessage(int n, const std::string& argument) {
  char format[256] = {};
  ASInt32 list = kStringList + (g->language != 0 ? kEnglishOffset : 0);
  if (sADMBasic != nullptr) sADMBasic->GetIndexString(g->pluginRef, list, n, format, sizeof format);
  std::string text;
  for (const char* p = format; *p != '\0'; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      text += argument;
      ++p;
    } else {
      text += *p;
    }
  }
  return text;
}

void Beep() {
  if (sADMBasic != nullptr) sADMBasic->Beep();
}

std::string FolderListFile() {
  std::string folder = DataFolderPath();
  return folder.empty() ? std::string() : folder + "/" + varda::kFolderListName;
}

}  // namespace

std::string FolderResultName() {
  return g->language != 0 ? std::string("Search Result") : UTF8toSJIS("検索結果");
}

std::string DataFolderPath() {
  std::string desc;
  if (GetAidbFileSpecification(g->aidbfpath, PluginKind::kMerge, desc) != kNoErr) return {};
  return desc;
}

void ReadFolderList() {
  CFileTree::FreeChain(FolderRoots());
  SetFolderRoots(nullptr);
  std::string file = FolderListFile();
  if (!file.empty()) SetFolderRoots(varda::ReadFolderList(file));
}

void WriteFolderList() {
  std::string file = FolderListFile();
  if (!file.empty()) varda::WriteFolderList(file, FolderRoots());
}

void DoUpdateFolder() {
  ReadFolderList();
}

void DoFolderAdd(const char* start, bool ask) {
  // The chooser speaks file-system paths; aidbfname names a file or a
  // pseudo-entry in display form: start in the folder that holds the file.
  std::string startPath;
  if (start != nullptr && *start != '\0') {
    std::optional<std::string> fs = varda::FileSystemPath(start);
    size_t slash = fs ? fs->rfind('/') : std::string::npos;
    if (slash != std::string::npos) startPath = fs->substr(0, slash > 0 ? slash : 1);
  }
  // Room for any path the chooser gives; the display form is checked below.
  char chosen[4096] = {};
  std::snprintf(chosen, sizeof chosen, "%s", startPath.c_str());
  if (ask && !GetDirDlg(g->pluginRef, chosen, sizeof chosen)) return;
  if (chosen[0] == '\0') {
    Beep();
    return;
  }
  std::string root = varda::RootPath(chosen);
  std::string name(varda::LastComponent(varda::DisplayPath(root)));
  // A folder without a Shift-JIS form, or too long a one, could not be stored
  // in the folder list file.
  if (!varda::HasDisplayForm(root) || varda::DisplayPath(root).size() >= varda::kPathFieldBytes) {
    Beep();
    MsgFileDlg(g->pluginRef, 0, FormatMessage(kMsgPathTooLong, name).c_str());
    return;
  }
  StartAnimationCursor();
  if (varda::OverlapsListedFolder(FolderRoots(), root)) {
    EndAnimationCursor();
    Beep();
    MsgFileDlg(g->pluginRef, 0, FormatMessage(kMsgFolderListed, name).c_str());
    return;
  }
  auto* node = new CFileTree(root, true);
  node->Search();
  if (CFileTree* last = CFileTree::LastOf(FolderRoots())) {
    last->SetNext(node);
  } else {
    SetFolderRoots(node);
  }
  WriteFolderList();
  EndAnimationCursor();
  FolderListChanged(false);
}

void RemoveFolderRoot(CFileTree* root) {
  if (root == nullptr || root->GetParent() != nullptr) return;
  Beep();
  std::string name = root->GetDisplayName();
  if (MsgFileDlg(g->pluginRef, 1, FormatMessage(kMsgRemoveFolder, name).c_str()) != 1) return;
  StartAnimationCursor();
  CFileTree* prev = nullptr;
  CFileTree* n = FolderRoots();
  while (n != nullptr && n != root) {
    prev = n;
    n = n->GetNext();
  }
  if (n == root) {
    if (prev == nullptr) {
      SetFolderRoots(root->GetNext());
    } else {
      prev->SetNext(root->GetNext());
    }
    root->SetNext(nullptr);
    delete root;
  }
  WriteFolderList();
  EndAnimationCursor();
  FolderListChanged(true);
}

void DoFolderRmv() {
  RemoveFolderRoot(SelectedRoot());
}

// The file's name on disk is the search-result name of the language, in the
// file system's own encoding.
std::string SearchResultFile(int32_t language) {
  std::string folder = DataFolderPath();
  if (folder.empty()) return {};
  return folder + "/" + (language != 0 ? "Search Result" : "検索結果");
}

void WriteSearchResult() {
  std::string file = SearchResultFile(g->language);
  if (!file.empty()) varda::WriteSearchResultFile(file, g->findResult);
}

void ShutdownDataFolder() {
  // Both names: a file left by a run in the other language goes too.
  for (int32_t language : {0, 1}) {
    std::string file = SearchResultFile(language);
    if (!file.empty()) ::unlink(file.c_str());
  }
  CFileTree::FreeChain(FolderRoots());
  SetFolderRoots(nullptr);
  CFileTree::FreeChain(g->findResult);
  g->findResult = nullptr;
}
