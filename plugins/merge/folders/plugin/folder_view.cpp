/*
 * Shows the folder tree and the search result as rows of an ADM list and turns mouse presses on
 * them into selecting, expanding and opening. CreateFileTree fills the list and stores a CFileTree
 * pointer in the rows that stand for a node; the draw procedure reads that pointer and records the
 * expander rectangle, which the press handling later tests. Presses come in through
 * PrevClItemTrackProc, which queues events that arrive while another is being handled. The nodes
 * belong to the trees, not to the rows, so once nodes are freed the list must be filled again
 * before its rows are used.
 */
#include "folder_view.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "folder_commands.h"
#include "frame/frame.h"
#include "frame/suites.h"
#include "merge_engine/csv_list.h"
#include "merge_folders/path_text.h"
#include "palette_link.h"
#include "plugin_globals.h"

using varda::CFileTree;

namespace {

enum {
  kIconFolderClosed = 16254,
  kIconFolderOpen = 16255,
  kIconFile = 16256,
  kIconFolder = 16260,
};
// One level of indentation, and also the width of the expander and icon columns, so a change here
// moves all three.
constexpr ASInt32 kIndent = 20;
constexpr ASInt32 kEntryWidth = 640;
constexpr ASInt32 kEntryHeight = 20;
constexpr ASUInt32 kRepeatTime = 2000;
constexpr ASInt16 kQueueSize = 10;
constexpr char kUntitled[] = "UNTITLED";

ADMListRef FolderList(ADMDialogRef dialog) {
  if (dialog == nullptr) return nullptr;
  ADMItemRef item = sADMDialog->GetItem(dialog, kFolderListItem);
  return item != nullptr ? sADMItem->GetList(item) : nullptr;
}

// Null for the "UNTITLED" and search-result entries, which are inserted without user data; callers
// use that to tell them from real nodes.
CFileTree* NodeOf(ADMEntryRef entry) {
  return static_cast<CFileTree*>(sADMEntry->GetUserData(entry));
}

// Follows the parent links upward, so a node is not below itself, and a null node (a row without
// one) is below nothing.
bool IsBelow(const CFileTree* node, const CFileTree* folder) {
  for (const CFileTree* p = node != nullptr ? node->GetParent() : nullptr; p != nullptr;
       p = p->GetParent())
    if (p == folder) return true;
  return false;
}

// The icon is fetched and destroyed on each call; an ID without a resource draws nothing.
void DrawIcon(ADMDrawerRef drawer, ASInt32 id, ASInt32 x, ASInt32 top) {
  ADMIconRef icon = sADMIcon->GetFromResource(g->pluginRef, nullptr, id, 0);
  if (icon == nullptr) return;
  ASPoint at{x, top + 2};
  sADMDrawer->DrawIcon(drawer, icon, &at);
  sADMIcon->Destroy(icon);
}

// A queued tracker event: the entry's position and what the tracker said.
struct FolderEvent {
  // The row is kept as list and index and looked up again in Handle, since an earlier event may
  // have rebuilt the list and removed the entry.
  ADMListRef list;
  ASInt32 index;
  ADMAction action;
  ASPoint point;
  ASUInt32 time;
};
// Oldest event first; g->folderQueued holds the number of used slots.
FolderEvent gQueue[kQueueSize];

void HandlePress(ADMListRef list, ADMEntryRef entry, ASPoint point, ASUInt32 time);

void Handle(const FolderEvent& e) {
  if (e.action != kADMButtonDownAction) return;
  ADMEntryRef entry = sADMList->IndexEntry(e.list, e.index);
  if (entry != nullptr) HandlePress(e.list, entry, e.point, e.time);
}

// The folder list is refilled only while browseMode is on, but the file pop-up is refreshed in
// either case.
void RebuildAll(bool records) {
  ADMDialogRef dialog = g->paletteDialog;
  if (g->browseMode != 0) CreateFileTree(dialog);
  PrevMenuSetup(dialog);
  if (records) PrevFixEntryChanged(dialog);
}

// Selects the pressed row, then acts by kind: a row without a node switches the find result, a
// vanished path triggers a new search, an expander opens or closes its folder, and a file becomes
// the current one. A repeated press on a file opens it.
void HandlePress(ADMListRef list, ADMEntryRef entry, ASPoint point, ASUInt32 time) {
  ADMEntryRef selected = sADMList->IndexSelectedEntry(list, 0);
  bool wasSelected = selected == entry;
  if (!wasSelected) {
    if (selected != nullptr) sADMEntry->Select(selected, false);
    sADMEntry->Select(entry, true);
  }
  // The time is stored only for a press that is not a repeat, so the window runs from the first
  // one. With presses on one row at 1000, 2500 and 3100, the second is a repeat (1500 < 2000),
  // while the third (2100) starts a new window.
  bool repeated = wasSelected && time - g->folderPressTime < kRepeatTime;
  if (!repeated) g->folderPressTime = time;
  ADMDialogRef dialog = g->paletteDialog;

  CFileTree* node = NodeOf(entry);
  if (node == nullptr) {
    if (repeated && LoadedCSVList() != nullptr && g->findMode != 2) {
      ADMItemRef popup = dialog != nullptr ? sADMDialog->GetItem(dialog, kFilePopupItem) : nullptr;
      ToggleResultOfFind(dialog, popup != nullptr ? sADMItem->GetList(popup) : nullptr);
    }
    return;
  }
  if (!node->Exists()) {
    // The disk changed under the list: read every listed folder again.
    for (CFileTree* root = FolderRoots(); root != nullptr; root = root->GetNext()) root->Search();
    // Search has freed the child nodes, possibly including this one, so node must not be touched
    // from here on; the rebuild replaces the rows that pointed to them.
    RebuildAll(true);
    return;
  }
  // The rectangle was set when the row was last drawn; its left and top edges count as inside, its
  // right and bottom edges do not.
  const ASRect& r = node->GetExpanderRect();
  if (node->IsFolder() && node->GetChildlen() != nullptr && point.h >= r.left &&
      point.h < r.right && point.v >= r.top && point.v < r.bottom) {
    ASInt32 at = sADMEntry->GetIndex(entry);
    if (node->IsOpen()) {
      // The visible descendants follow their folder directly, so the first row not below it ends
      // the range. A folder at 2 with three visible descendants gives end 6, and rows 3 to 5 go.
      ASInt32 end = at + 1;
      ASInt32 count = sADMList->NumberOfEntries(list);
      while (end < count && IsBelow(NodeOf(sADMList->IndexEntry(list, end)), node)) ++end;
      RmvNode(list, node, at + 1, end);
      // Only this folder's flag changes; open folders inside it keep theirs and show their
      // children again when it is reopened.
      node->SetOpen(false);
    } else {
      node->SetOpen(true);
      AddNode(list, node->GetChildlen(), at + 1);
    }
    return;
  }
  if (!node->IsFolder()) {
    const std::string& path = node->GetDisplayPath();
    // A path that would not fit with its terminator is not stored, so aidbfname never holds a
    // truncated name.
    if (path != g->aidbfname && path.size() < sizeof g->aidbfname) {
      std::snprintf(g->aidbfname, sizeof g->aidbfname, "%s", path.c_str());
      PrevMenuSetup(dialog);
    }
    if (repeated) DoOpen(path.c_str());
  } else if (repeated && sADMBasic != nullptr) {
    sADMBasic->Beep();
  }
}

}  // namespace

void FolderListChanged(bool records) {
  RebuildAll(records);
}

// An open folder A with children b and c, followed by D, inserted from 0, takes rows 0, 1, 2 and 3
// and returns 4. A failed insertion ends the chain.
ASInt32 AddNode(ADMListRef list, CFileTree* node, ASInt32 position) {
  for (CFileTree* n = node; n != nullptr; n = n->GetNext()) {
    ADMEntryRef entry = sADMList->InsertEntry(list, position++);
    if (entry == nullptr) break;
    sADMEntry->SetUserData(entry, n);
    sADMEntry->SetText(entry, n->GetDisplayPath().c_str());
    if (n->GetDisplayPath() == g->aidbfname) sADMEntry->Select(entry, true);
    if (n->IsFolder() && n->IsOpen() && n->GetChildlen() != nullptr)
      position = AddNode(list, n->GetChildlen(), position);
  }
  return position;
}

void RmvNode(ADMListRef list, CFileTree* /*node*/, ASInt32 from, ASInt32 to) {
  // Runs backwards so that removing a row does not shift the ones still to be removed.
  for (ASInt32 i = to - 1; i >= from; --i) {
    ADMEntryRef entry = sADMList->IndexEntry(list, i);
    if (entry == nullptr) continue;
    if (sADMEntry->IsSelected(entry)) sADMEntry->Select(entry, false);
    sADMList->RemoveEntry(list, i);
  }
}

void CreateFileTree(ADMDialogRef dialog) {
  ADMListRef list = FolderList(dialog);
  if (list == nullptr) return;
  sADMList->Clear(list);
  ASInt32 position = 0;
  // Order of the rows: the tree or "UNTITLED", then the search-result entry, then the nodes found,
  // each part starting where the one before ended.
  if (FolderRoots() != nullptr) {
    position = AddNode(list, FolderRoots(), 0);
  } else if (ADMEntryRef untitled = sADMList->InsertEntry(list, position++)) {
    sADMEntry->SetText(untitled, kUntitled);
  }
  std::string result = FolderResultName();
  if (ADMEntryRef entry = sADMList->InsertEntry(list, position++)) {
    sADMEntry->SetText(entry, result.c_str());
    if (result == g->aidbfname) sADMEntry->Select(entry, true);
  }
  AddNode(list, g->findResult, position);
  ClassViewSetup(dialog);
}

void SetupFolderListItem(ADMItemRef folderList) {
  ADMListRef list = folderList != nullptr ? sADMItem->GetList(folderList) : nullptr;
  if (list == nullptr) return;
  sADMList->SetDrawProc(list, PrevClItemDrawProc);
  sADMList->SetTrackProc(list, PrevClItemTrackProc);
  sADMList->SetEntryWidth(list, kEntryWidth);
  sADMList->SetEntryHeight(list, kEntryHeight);
}

void SetFolderListOffset(ASInt32 value) {
  g->folderOffset = static_cast<ASInt16>(value);
}

bool TopLevelFolderSelected() {
  return SelectedRoot() != nullptr;
}

// Descends into closed folders as well, unlike AddNode, so the pop-up offers files the folder list
// does not show. *selected stays as it was when no path matches.
void AddMenuItem(void* tree, ADMListRef list, ASInt32* number, ASInt32* selected) {
  for (auto* n = static_cast<CFileTree*>(tree); n != nullptr; n = n->GetNext()) {
    const std::string& path = n->GetDisplayPath();
    if (!n->IsFolder() && path.size() < varda::kPathFieldBytes) {
      ASInt32 at = sADMList->NumberOfEntries(list);
      if (ADMEntryRef e = sADMList->InsertEntry(list, at)) {
        sADMEntry->SetID(e, (*number)++);
        sADMEntry->SetText(e, path.c_str());
        if (path == g->aidbfname) *selected = at;
      }
    }
    AddMenuItem(n->GetChildlen(), list, number, selected);
  }
}

void ClassViewSetup(ADMDialogRef dialog) {
  ADMItemRef bar = dialog != nullptr ? sADMDialog->GetItem(dialog, kFolderScrollItem) : nullptr;
  if (bar == nullptr) return;
  // Called on the first root, GetMaxIndent covers its siblings too: a root holding a folder that
  // holds a file gives 2.
  ASInt32 depth = FolderRoots() != nullptr ? FolderRoots()->GetMaxIndent(0) : 0;
  sADMItem->SetMinIntValue(bar, 0);
  sADMItem->SetMaxIntValue(bar, depth);
  sADMItem->SetIntValue(bar, 0);
  sADMItem->Enable(bar, depth >= 4);
  // Reset together with the bar's value, so that drawing and scrollbar agree.
  g->folderOffset = 0;
}

// Paints the background first, then expander, icon and name from left to right. At level 3 with
// offset 1 the expander starts 40 to the right of the row's edge, the icon 60 and the name 80.
void PrevClItemDrawProc(ADMEntryRef entry, ADMDrawerRef drawer) {
  const ADMDrawerSuite* d = sADMDrawer;
  ASRect r{};
  d->GetBoundsRect(drawer, &r);
  bool selected = sADMEntry->IsSelected(entry) != 0;
  d->SetADMColor(drawer, kADMWhiteColor);
  d->FillRect(drawer, &r);
  ASRect inner{r.left + 1, r.top + 1, r.right - 2, r.bottom - 2};
  ADMRGBColor grey{0xCCCC, 0xCCCC, 0xCCCC};
  if (selected) {
    d->SetRGBColor(drawer, &grey);
  } else {
    d->SetADMColor(drawer, kADMWhiteColor);
  }
  d->FillRect(drawer, &inner);
  d->SetADMColor(drawer, kADMWhiteColor);
  ASPoint from{r.left, r.bottom - 1}, to{r.right - 1, r.bottom - 1};
  d->DrawLine(drawer, &from, &to);
  ADMColor textColor = selected ? kADMHiliteTextColor : kADMTextColor;

  CFileTree* node = NodeOf(entry);
  ASInt32 x = r.left;
  std::string name;
  if (node == nullptr) {
    DrawIcon(drawer, kIconFolder, x, r.top);
    char text[256] = {};
    sADMEntry->GetText(entry, text, sizeof text);
    name = text;
  } else {
    ASInt32 level = node->GetLevel();
    // A level scrolled out on the left leaves the row blank. Nodes of the search result have no
    // parent and so are at level 0, which any positive offset hides.
    if (g->folderOffset > level) return;
    x += (level - g->folderOffset) * kIndent;
    if (node->IsFolder() && node->GetChildlen() != nullptr) {
      DrawIcon(drawer, node->IsOpen() ? kIconFolderOpen : kIconFolderClosed, x, r.top);
      // Stored for HandlePress, which compares the press position with it.
      node->SetExpanderRect({x, r.top, x + kIndent, r.bottom});
    }
    x += kIndent;
    DrawIcon(drawer, node->IsFolder() ? kIconFolder : kIconFile, x, r.top);
    name = node->GetDisplayName();
  }
  d->SetADMColor(drawer, textColor);
  ASPoint at{x + kIndent, r.bottom - 5};
  d->DrawText(drawer, name.c_str(), &at);
}

ASBoolean PrevClItemTrackProc(ADMEntryRef entry, ADMTrackerRef tracker) {
  const ADMTrackerSuite* t = sADMTracker;
  FolderEvent e{sADMEntry->GetList(entry),
                sADMEntry->GetIndex(entry),
                t->GetAction(tracker),
                {},
                t->GetTime(tracker)};
  t->GetPoint(tracker, &e.point);
  if (g->folderTrackBusy != 0) {
    // One slot is left unused: nine events can wait, and further ones are dropped.
    if (g->folderQueued < kQueueSize - 1) gQueue[g->folderQueued++] = e;
    return true;
  }
  g->folderTrackBusy = 1;
  g->folderQueued = 0;
  Handle(e);
  while (g->folderQueued > 0) {
    // Copied out before the move overwrites slot 0. With three events queued the count drops to 2
    // first, and exactly those two move down.
    FolderEvent next = gQueue[0];
    std::memmove(gQueue, gQueue + 1, sizeof(FolderEvent) * static_cast<size_t>(--g->folderQueued));
    Handle(next);
  }
  g->folderTrackBusy = 0;
  return true;
}

// From mode 1 it goes back to the whole list and marks the loaded file; from another mode it goes
// to the result and marks its name. The pop-up, item 7 and the record list then follow the new
// mode.
void ToggleResultOfFind(ADMDialogRef dialog, ADMListRef popup) {
  std::string mark;
  if (g->findMode == 1) {
    g->findMode = 0;
    if (varda::CCSVList* list = LoadedCSVList()) mark = varda::DisplayPath(list->GetFilePath());
  } else {
    g->findMode = 1;
    mark = FolderResultName();
  }
  if (popup != nullptr) {
    ASInt32 count = sADMList->NumberOfEntries(popup);
    for (ASInt32 i = 0; i < count; ++i) {
      ADMEntryRef e = sADMList->IndexEntry(popup, i);
      char text[256] = {};
      sADMEntry->GetText(e, text, sizeof text);
      bool on = mark == text;
      sADMEntry->Select(e, on);
      sADMEntry->Check(e, on);
    }
  }
  if (dialog != nullptr) {
    if (ADMItemRef current = sADMDialog->GetItem(dialog, kCurrentFileItem))
      sADMItem->SetText(current, mark.c_str());
  }
  PrevFixEntryChanged(dialog);
}

// The node must be a folder without a parent and also be found in the chain of roots, because
// search-result nodes have no parent either.
CFileTree* SelectedRoot() {
  ADMListRef list = FolderList(g->paletteDialog);
  ADMEntryRef entry = list != nullptr ? sADMList->IndexSelectedEntry(list, 0) : nullptr;
  CFileTree* node = entry != nullptr ? NodeOf(entry) : nullptr;
  if (node == nullptr || node->GetParent() != nullptr || !node->IsFolder()) return nullptr;
  for (CFileTree* root = FolderRoots(); root != nullptr; root = root->GetNext())
    if (root == node) return node;
  return nullptr;  // a node of the search result
}
