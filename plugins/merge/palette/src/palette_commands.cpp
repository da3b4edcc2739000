// The palette's own commands: open, save, save as, sort by a column and a column's
// width.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "action_commands.h"
#include "merge_engine/csv_list.h"
#include "merge_palette/palette_entry.h"
#include "merge_palette/palette_hooks.h"
#include "palette_internal.h"
#include "varda_units/common_dialogs.h"
#include "varda_units/data_file_access.h"

namespace {

// Opens, saves and sorts the data file behind the palette and lets the user set column widths. The
// list object reaches dialogs, encoding conversion and file access through the callbacks built
// here. An open reads into a fresh list and replaces g->palette.csvList only on success, after
// which the callers rebuild the display. Sorting works on the palette's entries and leaves the
// list object alone. The palette owns the loaded list, and AskToSaveDataFile offers to save it
// before deleting it.
varda::CSVListServices Services() {
  varda::CSVListServices s;
  s.platformToUtf8 = [](std::string_view text) { return ToUtf8(std::string(text)); };
  s.utf8ToPlatform = [](std::string_view text) { return ToPlatform(std::string(text)); };
  s.message = [](int number, const char* argument) {
    MsgFileDlg(g->pluginRef, 0, MessageText(number, argument).c_str());
  };
  s.beep = [] { sADMBasic->Beep(); };
  s.getFile = [](const std::string& start, const char* filter) -> std::optional<std::string> {
    std::string chosen;
    if (!NStandardGetFile(start, chosen, filter)) return std::nullopt;
    return chosen;
  };
  s.putFile = [](const std::string& name) -> std::optional<std::string> {
    std::string chosen;
    if (!NStandardPutFile(name, chosen)) return std::nullopt;
    return chosen;
  };
  s.warn = [](int number, const std::vector<std::string>& arguments) {
    MsgFileDlg(g->pluginRef, 0, MessageText(number, arguments).c_str());
  };
  // Only button 1 counts as yes; any other result of the dialog is a no.
  s.ask = [](int number, const std::vector<std::string>& arguments) {
    sADMBasic->Beep();
    return MsgFileDlg(g->pluginRef, 1, MessageText(number, arguments).c_str()) == 1;
  };
  // The host converts the file's encoding; without its layer the bytes are read as they are.
  if (HasDataFileSuite(sSPBasic)) {
    s.readFile = [](const std::string& path) {
      DataFileBytes r = ReadDataFile(sSPBasic, path);
      varda::DataFileRead out;
      out.bytes = std::move(r.bytes);
      out.line = r.problem.line;
      out.column = r.problem.column;
      out.character = r.problem.character;
      using Status = varda::DataFileRead::Status;
      // Any error other than the two named ones is reported as a file that cannot be opened.
      out.status = r.error == kNoErr                         ? Status::kRead
                   : r.error == kVardaDataFileNoPlatformForm ? Status::kNoPlatformForm
                   : r.error == kVardaDataFileNotUTF8        ? Status::kNotUTF8
                                                             : Status::kCannotOpen;
      return out;
    };
    s.writeFile = [](const std::string& path, const std::string& like, std::string_view bytes) {
      return WriteDataFile(sSPBasic, path, like, bytes) == kNoErr;
    };
  }
  return s;
}

// Steps 1 to 4 of an open: a new list from path (platform-encoded) or from the
// user's choice; the loaded one is replaced only when the new one was read.
bool OpenIntoPalette(const char* path) {
  // Until release() the new list belongs to this pointer, so the early return below destroys it
  // and leaves the palette untouched.
  std::unique_ptr<varda::CCSVList> list(NewCSVList());
  bool opened = path != nullptr ? list->Open(ToUtf8(path)) : list->Open();
  // A file that could not be read (its message was shown) is no open either: the
  // loaded list stays.
  if (!opened || list->GetColumns() == 0) return false;
  delete g->palette.csvList;
  g->palette.csvList = list.release();
  g->findMode = 0;
  // The list keeps its path in UTF-8, while aidbfname holds the platform encoding. A path longer
  // than the buffer is cut and still terminated.
  std::snprintf(g->aidbfname, sizeof g->aidbfname, "%s",
                ToPlatform(g->palette.csvList->GetFilePath()).c_str());
  return true;
}

// Quick sort of the record list's entries by one column: entries exchange their
// numbers and records, the list's order of entries stays.
struct ListSorter {
  ADMListRef list;
  ASInt16 column;

  ADMEntryRef At(ASInt32 i) const { return sADMList->IndexEntry(list, i); }
  // Null means no record or a column the record does not reach. The pointer leads into the record
  // itself and stays good across Exchange, which swaps only the entries' references to records.
  const std::optional<std::string>* Key(ASInt32 i) const {
    auto* r = static_cast<varda::AIQVEditCSVRecord*>(sADMEntry->GetUserData(At(i)));
    if (r == nullptr || column < 0 || static_cast<size_t>(column) >= r->values.size())
      return nullptr;
    return &r->values[static_cast<size_t>(column)];
  }
};

// Byte order of the column's texts; a record without the field after every one with it.
int CompByList(const ListSorter& s, ASInt32 a, ASInt32 b) {
  const std::optional<std::string>* ka = s.Key(a);
  const std::optional<std::string>* kb = s.Key(b);
  const bool ha = ka != nullptr && ka->has_value();
  const bool hb = kb != nullptr && kb->has_value();
  if (!ha || !hb) return ha == hb ? 0 : (ha ? -1 : 1);
  // Numbers sort as text: "10" comes before "9", and "Z" before "a".
  return std::strcmp((*ka)->c_str(), (*kb)->c_str());
}

// ID and record must move together, because composition and FindRecordID identify a record by its
// entry's ID. The selection stays with the entry, which is why DoSort restores it afterwards.
void Exchange(const ListSorter& s, ASInt32 a, ASInt32 b) {
  if (a == b) return;
  ADMEntryRef ea = s.At(a), eb = s.At(b);
  const ASInt32 id = sADMEntry->GetID(ea);
  ADMUserData data = sADMEntry->GetUserData(ea);
  sADMEntry->SetID(ea, sADMEntry->GetID(eb));
  sADMEntry->SetUserData(ea, sADMEntry->GetUserData(eb));
  sADMEntry->SetID(eb, id);
  sADMEntry->SetUserData(eb, data);
}

// The middle entry as the pivot, moved to the end.
ASInt32 PivotByList(const ListSorter& s, ASInt32 low, ASInt32 high) {
  // Taking the middle keeps a column that is already sorted from degrading to quadratic time.
  // Written this way the sum cannot overflow; 2 and 7 give 4.
  const ASInt32 middle = low + (high - low) / 2;
  Exchange(s, middle, high);
  return high;
}

// Entries from low up to store are smaller than the pivot, which waits at high until the loop
// ends. For c, a, b the pivot a goes to the end, giving c, b, a; nothing is smaller, so store
// stays 0 and the last exchange gives a, b, c. Equal keys land on the right and may change their
// order.
ASInt32 PartitionByList(const ListSorter& s, ASInt32 low, ASInt32 high) {
  const ASInt32 pivot = PivotByList(s, low, high);
  ASInt32 store = low;
  for (ASInt32 i = low; i < high; ++i)
    if (CompByList(s, i, pivot) < 0) Exchange(s, i, store++);
  Exchange(s, store, high);
  return store;
}

void QuickSortByList(const ListSorter& s, ASInt32 low, ASInt32 high) {
  // Recurse into the smaller side only, so that the depth stays logarithmic.
  while (low < high) {
    // The pivot's place p is final and is left out of both sides, so every pass shrinks the range.
    // For 0 to 9 with p at 3, the call sorts 0 to 2 and the loop goes on with 4 to 9.
    const ASInt32 p = PartitionByList(s, low, high);
    if (p - low < high - p) {
      QuickSortByList(s, low, p - 1);
      low = p + 1;
    } else {
      QuickSortByList(s, p + 1, high);
      high = p - 1;
    }
  }
}

ASErr SetColumnWidthDlgInitProc(ADMDialogRef dialog) {
  // The user data is the column number itself, cast to pointer size by SetColumnWidth; it must not
  // be dereferenced.
  const auto column =
      static_cast<ASInt32>(reinterpret_cast<intptr_t>(sADMDialog->GetUserData(dialog)));
  char text[32];
  std::snprintf(
      text, sizeof text, "%d",
      static_cast<int>(g->palette.csvList != nullptr ? g->palette.csvList->GetWidth(column) : 0));
  sADMItem->SetText(sADMDialog->GetItem(dialog, 4), text);
  return kNoErr;
}

}  // namespace

void SetColumnWidthDlgOKButtonProc(ADMItemRef item, ADMNotifierRef /*notifier*/) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  const auto column =
      static_cast<ASInt32>(reinterpret_cast<intptr_t>(sADMDialog->GetUserData(dialog)));
  // Zero filling keeps the text a valid empty string, read as width 0, should nothing be written
  // into it.
  char text[256] = {};
  sADMItem->GetText(sADMDialog->GetItem(dialog, 4), text, sizeof text);
  // Not a number: 0. Values past the 32-bit range stop at its ends.
  const long long width = std::strtoll(text, nullptr, 10);
  if (g->palette.csvList != nullptr)
    g->palette.csvList->SetWidth(column, static_cast<int32_t>(width > INT32_MAX   ? INT32_MAX
                                                              : width < INT32_MIN ? INT32_MIN
                                                                                  : width));
  // The result 1 tells SetColumnWidth to redraw; the Cancel procedure ends with 2 and leaves the
  // width alone.
  sADMDialog->EndModal(dialog, 1, 0);
}

void SetColumnWidthDlgCancelButtonProc(ADMItemRef item, ADMNotifierRef /*notifier*/) {
  sADMDialog->EndModal(sADMItem->GetDialog(item), 2, 1);
}

namespace {
ASErr ColumnWidthInit(ADMDialogRef dialog) {
  SetColumnWidthDlgInitProc(dialog);
  sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, 1), SetColumnWidthDlgOKButtonProc);
  sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, 2), SetColumnWidthDlgCancelButtonProc);
  return kNoErr;
}
}  // namespace

// The caller owns the result, which must be freed with delete.
varda::CCSVList* NewCSVList() {
  return new varda::CCSVList(Services());
}

// A cancelled or failed open also returns kNoErr, so the result does not tell whether a file was
// loaded. The action is recorded only after a successful open.
ASErr DoOpenFile(const char* path) {
  if (!OpenIntoPalette(path)) return kNoErr;
  ADMDialogRef dialog = g->paletteDialog;
  if (g->browseMode != 0) CreateFileTree(dialog);
  PrevFixEntryChanged(dialog);
  PrevMenuSetup(dialog);
  RecordAction(1002);
  return kNoErr;
}

// Unlike DoOpenFile, this refreshes neither the folder tree nor the file menu and records no
// action.
ASErr DoOpen(const char* path) {
  if (OpenIntoPalette(path)) PrevFixEntryChanged(g->paletteDialog);
  return kNoErr;
}

void DoSaveFile() {
  if (g->palette.csvList != nullptr) g->palette.csvList->Save();
}

void DoSaveAsFile() {
  varda::CCSVList* list = g->palette.csvList;
  if (list == nullptr || !list->SaveAs()) return;
  std::snprintf(g->aidbfname, sizeof g->aidbfname, "%s", ToPlatform(list->GetFilePath()).c_str());
  ADMDialogRef dialog = g->paletteDialog;
  // The folders are read again first, since the tree and the menu are rebuilt after it to take in
  // the new file.
  ReadFolderList();
  if (g->browseMode != 0) CreateFileTree(dialog);
  PrevMenuSetup(dialog);
  if (dialog != nullptr) sADMDialog->Invalidate(dialog);
  SetPgTextItem(sADMDialog->GetItem(dialog, kItemFileName), g->aidbfname);
}

void DoSort(ASInt16 column) {
  // Choosing the current sort column again does nothing; it does not reverse the order.
  if (column == g->palette.sortColumn) return;
  ADMListRef list = ItemList(g->paletteDialog, kItemRecordList);
  if (list == nullptr) return;
  StartAnimationCursor();
  ASInt32 noted = -1;
  if (ADMEntryRef selected = sADMList->IndexSelectedEntry(list, 0)) {
    // The selected record is remembered by ID, because sorting moves records between entries and
    // its row may change.
    noted = sADMEntry->GetID(selected);
    sADMEntry->Select(selected, 0);
  }
  const ListSorter sorter{list, column};
  // An empty list gives the range 0 to -1, which the sort's loop condition rejects at once.
  QuickSortByList(sorter, 0, sADMList->NumberOfEntries(list) - 1);
  if (noted >= 0) {
    const ASInt32 count = sADMList->NumberOfEntries(list);
    for (ASInt32 i = 0; i < count; ++i) {
      ADMEntryRef e = sADMList->IndexEntry(list, i);
      if (sADMEntry->GetID(e) == noted) {
        sADMEntry->Select(e, 1);
        break;
      }
    }
  }
  g->palette.sortColumn = column;
  EndAnimationCursor();
}

void SetColumnWidth(ASInt32 column) {
  if (g->palette.csvList == nullptr) return;
  // The English dialog's resource number lies 1000 above the other one.
  const ASInt32 result =
      sADMDialog->Modal(g->pluginRef, "Column Width", kColumnWidthDialog + (English() ? 1000 : 0),
                        kADMModalDialogStyle, ColumnWidthInit,
                        reinterpret_cast<ADMUserData>(static_cast<intptr_t>(column)), 0);
  if (result != 1) return;
  UpdateColumnScroll(g->paletteDialog, true);
  SetTitles(g->paletteDialog);
}

void ShowFolderInfo() {
  MsgFileDlg(g->pluginRef, -1, g->aidbfname);
}

void AskToSaveDataFile() {
  varda::CCSVList* list = g->palette.csvList;
  if (list != nullptr && list->GetDirty()) {
    const std::string name = LastComponent(ToPlatform(list->GetFilePath()));
    sADMBasic->Beep();
    switch (MsgFileDlg(g->pluginRef, 5, MessageText(11, name.c_str()).c_str())) {
      case 1:
        list->Save();
        break;
      case 2:
        list->SaveAs();
        break;
      default:
        break;
    }
  }
  // The list goes whatever the answer was, and deleting null is harmless. Clearing the pointer
  // makes the other commands see that no file is loaded.
  delete list;
  g->palette.csvList = nullptr;
}
