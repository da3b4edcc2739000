/*
 * Runs the two modal searches, one over the records of the loaded file and one over the listed
 * folders. An init procedure fills the controls from the plug-in globals; a button handler stores
 * the controls back there, searches and ends the dialog. The opening function then rebuilds the
 * palette if the dialog ended with the find item. The folder search leaves its matches in the
 * globals as a chain that this code owns and frees.
 */
#include "find_dialogs.h"

#include <cstdio>
#include <string>

#include "folder_commands.h"
#include "folder_view.h"
#include "frame/frame.h"
#include "frame/suites.h"
#include "merge_engine/csv_list.h"
#include "merge_folders/find_record.h"
#include "palette_link.h"
#include "plugin_globals.h"
#include "varda_units/common_dialogs.h"
#include "varda_units/data_file_access.h"

using varda::CFileTree;

namespace {

// The case, width and word boxes must keep consecutive numbers, because InitCommon reaches them as
// kItemCase + i.
enum {
  kItemFind = 1,
  kItemWithin = 2,
  kItemCancel = 3,
  kItemKind = 4,
  kItemText = 5,
  kItemCase = 6,
  kItemWidth = 7,
  kItemWord = 8,
};
// Entries of the pop-ups in string list 16154 (English 17154).
enum { kStrAllFields = 1, kStrSeparator = 2, kStrFileName = 3, kStrCsvData = 5 };
// An index into string list 16051 (English 17051), not into the dialogs' own list.
enum { kMsgNoResultNode = 15 };
// Bytes without the closing NUL; StoreCommon passes one more as the buffer size.
constexpr ASInt32 kFindTextMax = 255;

ADMItemRef Item(ADMDialogRef dialog, ASInt32 id) {
  return sADMDialog->GetItem(dialog, id);
}

// The string list has the same number as the dialog, so one pair of IDs serves both. Without the
// ADM basic suite the result is an empty string.
std::string ListString(ASInt32 index) {
  char text[256] = {};
  ASInt32 list = g->language != 0 ? kFindDialogEnglishID : kFindDialogID;
  if (sADMBasic != nullptr) sADMBasic->GetIndexString(g->pluginRef, list, index, text, sizeof text);
  return text;
}

// Appends an entry whose ID is its zero-based position. A separator takes a position too, which is
// why the first column of the file search is entry 2.
void AddPopupEntry(ADMListRef list, const std::string& text, bool separator) {
  ASInt32 at = sADMList->NumberOfEntries(list);
  ADMEntryRef e = sADMList->InsertEntry(list, at);
  if (e == nullptr) return;
  sADMEntry->SetID(e, at);
  sADMEntry->SetText(e, text.c_str());
  if (separator) {
    sADMEntry->MakeSeparator(e, true);
    sADMEntry->Enable(e, false);
  }
}

// Sets the item's value as well as the selected entry, since PopupChoice reads the value.
void SelectPopup(ADMItemRef popup, ASInt32 index) {
  ADMListRef list = sADMItem->GetList(popup);
  if (list == nullptr) return;
  if (ADMEntryRef e = sADMList->IndexEntry(list, index)) sADMEntry->Select(e, true);
  sADMItem->SetIntValue(popup, index);
}

// Text, options and search settings shared by both dialogs.
void InitCommon(ADMDialogRef dialog) {
  if (ADMItemRef text = Item(dialog, kItemText)) sADMItem->SetText(text, g->flCnvFnStr);
  // In the order of the box IDs, from kItemCase on.
  const ASInt16 options[] = {g->flCnvCase, g->flCnvKanji, g->flCnvWord};
  for (ASInt32 i = 0; i < 3; ++i)
    if (ADMItemRef box = Item(dialog, kItemCase + i))
      sADMItem->SetIntValue(box, options[i] != 0 ? 1 : 0);
  sADMDialog->SetDefaultItemID(dialog, kItemFind);
  sADMDialog->SetCancelItemID(dialog, kItemCancel);
}

// Without a pop-up the choice is 0, which means any field in the file search and the file name in
// the folder search.
ASInt32 PopupChoice(ADMDialogRef dialog) {
  ADMItemRef popup = Item(dialog, kItemKind);
  return popup != nullptr ? sADMItem->GetIntValue(popup) : 0;
}

// Stores the text and the three options, and gives them back for the search.
varda::FindOptions StoreCommon(ADMDialogRef dialog) {
  // If the text item is missing, the text of the previous search stays in use; a missing option
  // box counts as off.
  if (ADMItemRef text = Item(dialog, kItemText))
    sADMItem->GetText(text, g->flCnvFnStr, kFindTextMax + 1);
  auto value = [&](ASInt32 id) {
    ADMItemRef box = Item(dialog, id);
    return static_cast<ASInt16>(box != nullptr && sADMItem->GetIntValue(box) != 0 ? 1 : 0);
  };
  g->flCnvCase = value(kItemCase);
  g->flCnvKanji = value(kItemWidth);
  g->flCnvWord = value(kItemWord);
  return {g->flCnvCase, g->flCnvKanji, g->flCnvWord};
}

void BecomeSearchResult() {
  std::snprintf(g->aidbfname, sizeof g->aidbfname, "%s", FolderResultName().c_str());
}

void FindInFile(ADMItemRef item, bool within) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  varda::CCSVList* list = LoadedCSVList();
  StartAnimationCursor();
  // A file search also drops the folder search's matches, so the folder dialog's within button
  // stays disabled until a folder search finds something again.
  ClearResult();
  ASInt32 choice = PopupChoice(dialog);
  // Kept in the list so that the next opening of the dialog selects the same field.
  if (list != nullptr) list->SetFindMode(static_cast<int16_t>(choice));
  varda::FindOptions options = StoreCommon(dialog);
  if (list != nullptr) varda::MarkRecords(*list, choice, g->flCnvFnStr, options, within);
  BecomeSearchResult();
  // Marks the last search as one in the file, which FindFileDlgInitProc requires before it enables
  // the within button.
  g->findMode = 1;
  EndAnimationCursor();
  // Both buttons end the dialog with kItemFind, so the caller's single test covers a new search
  // and a narrowed one.
  sADMDialog->EndModal(dialog, kItemFind, false);
}

// Files through the host's data-file layer, so that UTF-8 files are searched
// in the platform encoding as the text is.
std::optional<std::string> ReadConverted(const std::string& path) {
  DataFileBytes r = ReadDataFile(sSPBasic, path);
  // With no content returned, the comparison falls back to the file's bytes as they are.
  if (r.error != kNoErr) return std::nullopt;
  return std::move(r.bytes);
}

void FindInFolders(ADMItemRef item, bool within) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  StartAnimationCursor();
  g->flCnvFnMode = static_cast<ASInt16>(PopupChoice(dialog));
  varda::FindOptions options = StoreCommon(dialog);
  const char* text = g->flCnvFnStr;
  // An empty text leaves the collected result as it was when narrowing, but gives an empty result
  // for a new search.
  if (within) {
    // Narrow the result already collected.
    if (*text != '\0')
      varda::NarrowResult(g->findResult, g->flCnvFnMode, text, options, ReadConverted);
  } else {
    // FindNode appends to the chain, so the old matches must go first.
    ClearResult();
    if (*text != '\0' && !varda::FindNode(FolderRoots(), g->flCnvFnMode, text, options,
                                          g->findResult, ReadConverted)) {
      // The animated cursor is stopped while the message shows and started again for the common
      // end below. Matches found before the failure stay in the chain and are written out with the
      // rest.
      EndAnimationCursor();
      if (sADMBasic != nullptr) sADMBasic->Beep();
      char message[256] = {};
      ASInt32 list = 16051 + (g->language != 0 ? 1000 : 0);
      if (sADMBasic != nullptr)
        sADMBasic->GetIndexString(g->pluginRef, list, kMsgNoResultNode, message, sizeof message);
      MsgFileDlg(g->pluginRef, 0, message);
      StartAnimationCursor();
    }
  }
  // Must follow the search, as it writes the chain as it now stands.
  WriteSearchResult();
  BecomeSearchResult();
  EndAnimationCursor();
  sADMDialog->EndModal(dialog, kItemFind, false);
}

void RebuildAfterSearch() {
  ADMDialogRef palette = g->paletteDialog;
  // The tree is made again only in browse mode; the other two palette updates run after either
  // search.
  if (g->browseMode != 0) CreateFileTree(palette);
  PrevFixEntryChanged(palette);
  PrevMenuSetup(palette);
}

}  // namespace

void ClearResult() {
  CFileTree::FreeChain(g->findResult);
  // FreeChain gets a copy of the pointer, so without this reset the next search or the shutdown
  // would free the same nodes again.
  g->findResult = nullptr;
}

ASErr FindFileDlgInitProc(ADMDialogRef dialog) {
  varda::CCSVList* list = LoadedCSVList();
  if (ADMItemRef find = Item(dialog, kItemFind))
    sADMItem->SetNotifyProc(find, FindFileOKButtonProc);
  if (ADMItemRef within = Item(dialog, kItemWithin)) {
    sADMItem->SetNotifyProc(within, FindFileWithinButtonProc);
    // Narrowing needs a previous file search that left at least two marked records.
    sADMItem->Enable(within, g->findMode == 1 && list != nullptr && list->GetFindCount() > 1);
  }
  if (ADMItemRef popup = Item(dialog, kItemKind)) {
    if (ADMListRef entries = sADMItem->GetList(popup)) {
      // Entries must start at position 0, since their positions are the stored choices.
      sADMList->Clear(entries);
      AddPopupEntry(entries, ListString(kStrAllFields), false);
      AddPopupEntry(entries, ListString(kStrSeparator), true);
      ASInt32 columns = list != nullptr ? list->GetColumns() : 0;
      for (ASInt32 c = 0; c < columns; ++c) AddPopupEntry(entries, list->GetTitle(c), false);
      ASInt32 mode = list != nullptr ? list->GetFindMode() : 0;
      // A stored choice may come from beyond the present columns: with three columns 0 to 4 are
      // accepted, and 5 falls back to any field.
      SelectPopup(popup, mode >= 0 && mode < columns + varda::kFindFirstColumn ? mode : 0);
    }
  }
  InitCommon(dialog);
  return kNoErr;
}

void FindFileOKButtonProc(ADMItemRef item, ADMNotifierRef) {
  FindInFile(item, false);
}

void FindFileWithinButtonProc(ADMItemRef item, ADMNotifierRef) {
  FindInFile(item, true);
}

void DoFindFile() {
  // Past this point a list is loaded, but the dialog procedures fetch it again and test it
  // themselves.
  if (LoadedCSVList() == nullptr) return;
  ASInt32 id = g->language != 0 ? kFindDialogEnglishID : kFindDialogID;
  ASInt32 result = sADMDialog->Modal(g->pluginRef, "Find", id, kADMModalDialogStyle,
                                     FindFileDlgInitProc, nullptr, 0);
  if (result == kItemFind) RebuildAfterSearch();
}

ASErr FindFolderDlgInitProc(ADMDialogRef dialog) {
  if (ADMItemRef find = Item(dialog, kItemFind))
    sADMItem->SetNotifyProc(find, FindFolderOKButtonProc);
  if (ADMItemRef within = Item(dialog, kItemWithin)) {
    sADMItem->SetNotifyProc(within, FindFolderWithinButtonProc);
    sADMItem->Enable(within, g->findResult != nullptr);
  }
  if (ADMItemRef popup = Item(dialog, kItemKind)) {
    if (ADMListRef entries = sADMItem->GetList(popup)) {
      sADMList->Clear(entries);
      AddPopupEntry(entries, ListString(kStrFileName), false);
      AddPopupEntry(entries, ListString(kStrSeparator), true);
      AddPopupEntry(entries, ListString(kStrCsvData), false);
      ASInt32 mode = g->flCnvFnMode;
      SelectPopup(popup, mode >= 0 && mode <= varda::kFindCsvData ? mode : 0);
    }
  }
  InitCommon(dialog);
  return kNoErr;
}

void FindFolderOKButtonProc(ADMItemRef item, ADMNotifierRef) {
  FindInFolders(item, false);
}

void FindFolderWithinButtonProc(ADMItemRef item, ADMNotifierRef) {
  FindInFolders(item, true);
}

void DoFindFolder() {
  ASInt32 id = g->language != 0 ? kFindDialogEnglishID : kFindDialogID;
  // The mode is saved around the dialog and put back before the palette is rebuilt, so a folder
  // search does not change whether the file dialog can narrow its marks.
  ASInt16 mode = g->findMode;
  g->findMode = 2;  // while the dialog is open
  ASInt32 result = sADMDialog->Modal(g->pluginRef, "Find", id, kADMModalDialogStyle,
                                     FindFolderDlgInitProc, nullptr, 0);
  g->findMode = mode;
  if (result == kItemFind) RebuildAfterSearch();
}
