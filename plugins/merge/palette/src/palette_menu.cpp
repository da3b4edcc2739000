// The palette's flyout menu and file pop-up: their entries, enabled states and the
// dispatch of a choice.
#include <array>
#include <cstring>

#include "merge_engine/csv_list.h"
#include "merge_palette/palette_hooks.h"
#include "palette_internal.h"

namespace {

// Entries 0 to 13 made at creation: enabled or not.
constexpr std::array<bool, 14> kEnabledAtCreation = {
    true, false, false, true, true, false, false, false, false, true, true, false, false, false};

// The order in which a chosen text is compared with the fixed entries.
constexpr std::array<ASInt32, 12> kDispatchOrder = {
    kFlyOpen,         kFlySave,     kFlySaveAs,     kFlyAddFolder,
    kFlyDeleteFolder, kFlyShowPath, kFlyAutoByKeys, kFlyAutoByOrder,
    kFlyWriteBack,    kFlySetting,  kFlySearchFile, kFlySearchFolder};

// Takes a menu position, not an entry ID; separators and column entries fall through to default
// and do nothing.
void RunFlyoutCommand(ASInt32 position) {
  switch (position) {
    case kFlyOpen:
      DoOpenFile(nullptr);
      break;
    case kFlySave:
      DoSaveFile();
      break;
    case kFlySaveAs:
      DoSaveAsFile();
      break;
    case kFlyAddFolder:
      DoFolderAdd(g->aidbfname, true);
      break;
    case kFlyDeleteFolder:
      DoFolderRmv();
      break;
    case kFlyShowPath:
      ShowFolderInfo();
      break;
    case kFlyAutoByKeys:
      DoAutoFormByKey();
      RecordAction(1001);
      break;
    case kFlyAutoByOrder:
      DoAutoFormBySort();
      break;
    case kFlySetting:
      DoSetup();
      break;
    case kFlyWriteBack:
      DoWriteBack();
      break;
    case kFlySearchFile:
      DoFindFile();
      break;
    case kFlySearchFolder:
      DoFindFolder();
      break;
    default:
      break;
  }
}

// Reads into a buffer one byte larger than capacity, then cuts the string at the first NUL so that
// comparisons ignore the padding.
std::string EntryText(ADMEntryRef e, size_t capacity) {
  std::string text(capacity + 1, '\0');
  sADMEntry->GetText(e, text.data(), static_cast<ASInt32>(text.size()));
  text.resize(std::strlen(text.c_str()));
  return text;
}

ADMEntryRef AppendEntry(ADMListRef list, const std::string& text, ASInt32 id) {
  ADMEntryRef e = sADMList->InsertEntry(list, sADMList->NumberOfEntries(list));
  sADMEntry->SetText(e, text.c_str());
  sADMEntry->SetID(e, id);
  return e;
}

}  // namespace

void FillFlyoutMenu(ADMDialogRef dialog) {
  ADMListRef menu = ItemList(dialog, kItemFlyout);
  if (menu == nullptr) return;
  // The English menu lies 1000 above the Japanese one: 16055 becomes 17055.
  sADMList->SetMenuID(menu, kFlyoutMenuResource + (English() ? 1000 : 0));
  // Positions with no entry are skipped, so a shorter menu resource is tolerated.
  for (size_t i = 0; i < kEnabledAtCreation.size(); ++i)
    if (ADMEntryRef e = sADMList->IndexEntry(menu, static_cast<ASInt32>(i)))
      sADMEntry->Enable(e, kEnabledAtCreation[i]);
  if (ADMItemRef item = sADMDialog->GetItem(dialog, kItemFlyout))
    sADMItem->SetNotifyProc(item, SegInfoItemNotifyProc);
}

// Finds the command by comparing the chosen entry's text with the texts at the known positions,
// not by its ID. The fixed entries are tried first, and only then the column titles, where a match
// sorts the records.
void DoFlyoutChoice(ADMDialogRef dialog, ADMItemRef menuItem) {
  ADMListRef menu = sADMItem->GetList(menuItem);
  ADMEntryRef chosen = sADMList->GetActiveEntry(menu);
  if (chosen == nullptr) {
    // No entry was chosen: the file pop-up's text may have changed the current file.
    ADMItemRef popup = sADMDialog->GetItem(dialog, kItemFilePopup);
    if (popup == nullptr) return;
    char text[256] = {};
    sADMItem->GetText(popup, text, sizeof text);
    if (std::strcmp(text, g->aidbfname) != 0) {
      // The source buffer is zero-filled before the read, so copying the whole array also clears
      // what remained of a longer old name.
      std::memcpy(g->aidbfname, text, sizeof g->aidbfname);
      PrevFixEntryChanged(dialog);
      sADMItem->SetText(popup, g->aidbfname);
    }
    return;
  }
  const std::string text = EntryText(chosen, 79);
  for (ASInt32 position : kDispatchOrder) {
    // The entry is looked up again at each position, so the comparison uses the menu's current
    // text in either language.
    ADMEntryRef e = sADMList->IndexEntry(menu, position);
    if (e != nullptr && EntryText(e, 79) == text) {
      RunFlyoutCommand(position);
      return;
    }
  }
  const ASInt32 count = sADMList->NumberOfEntries(menu);
  ASInt32 sortBy = -1;
  // The loop runs on after a match, because each column entry's check mark must be set or cleared.
  // With equal titles only the first is checked. Choosing entry 17 gives column 17 - 15 = 2.
  for (ASInt32 i = kFlyFirstColumn; i < count; ++i) {
    ADMEntryRef e = sADMList->IndexEntry(menu, i);
    const bool equal = sortBy < 0 && EntryText(e, 79) == text;
    if (equal) sortBy = i - kFlyFirstColumn;
    sADMEntry->Check(e, equal);
  }
  if (sortBy >= 0) DoSort(static_cast<ASInt16>(sortBy));
}

// Rebuilds the file pop-up from the folder tree, the loaded list or a placeholder, always ending
// with the search result. The variable selected carries the index of the current entry through
// these steps, with -1 meaning none yet; number carries the next entry ID.
void PrevMenuSetup(ADMDialogRef dialog) {
  ADMListRef list = ItemList(dialog, kItemFilePopup);
  if (list == nullptr) return;
  sADMList->Clear(list);
  ASInt32 selected = -1;
  ASInt32 number = 0;
  varda::CCSVList* csv = g->palette.csvList;
  if (g->palette.folderTree != nullptr) {
    AddMenuItem(g->palette.folderTree, list, &number, &selected);
    // The tree gave no current entry although a list is loaded, so the list's path is put on top,
    // followed by a separator.
    if (csv != nullptr && selected < 0) {
      ADMEntryRef first = sADMList->InsertEntry(list, 0);
      sADMEntry->SetText(first, ToPlatform(csv->GetFilePath()).c_str());
      sADMEntry->SetID(first, 0);
      ADMEntryRef separator = sADMList->InsertEntry(list, 1);
      sADMEntry->MakeSeparator(separator, 1);
      sADMEntry->Enable(separator, 0);
      const ASInt32 count = sADMList->NumberOfEntries(list);
      // The two inserted entries shifted the rest, so IDs are set to positions again. Three tree
      // entries give a count of 5, IDs 2 to 4, and ID 5 for the search result appended below.
      for (ASInt32 i = 2; i < count; ++i) sADMEntry->SetID(sADMList->IndexEntry(list, i), i);
      number = count;
      if (g->findMode == 0) selected = 0;
    }
  } else if (csv != nullptr) {
    AppendEntry(list, ToPlatform(csv->GetFilePath()), number++);
    // Index 1 does not exist yet: it is the search result, which is appended after this branch,
    // behind the single file entry.
    selected = g->findMode == 0 ? 0 : 1;
  }
  if (sADMList->NumberOfEntries(list) == 0 && selected < 0) AppendEntry(list, kUntitled, number++);
  AppendEntry(list, SearchResultName(), number++);
  // Must follow the append, since the search result's index is the last one in the finished list.
  if (selected < 0 && std::strcmp(g->aidbfname, SearchResultName()) == 0)
    selected = sADMList->NumberOfEntries(list) - 1;
  if (ADMEntryRef e = sADMList->IndexEntry(list, selected)) {
    sADMEntry->Select(e, 1);
    if (ADMItemRef popup = sADMDialog->GetItem(dialog, kItemFilePopup)) {
      char text[256] = {};
      // The pop-up's own text is set from the entry as well, because DoFilePopupChoice and
      // DoFlyoutChoice read the item's text rather than the selected entry.
      sADMEntry->GetText(e, text, sizeof text);
      sADMItem->SetText(popup, text);
    }
  }
  SetPgTextItem(sADMDialog->GetItem(dialog, kItemFileName), g->aidbfname);
}

// The search result is acted on only when a list is loaded, and a file only if its name is real;
// choosing "UNTITLED" therefore does nothing.
void DoFilePopupChoice(ADMDialogRef dialog, ADMItemRef popup) {
  ADMListRef list = sADMItem->GetList(popup);
  ADMEntryRef chosen = sADMList->GetActiveEntry(list);
  if (chosen == nullptr) return;
  char text[256] = {};
  sADMItem->GetText(popup, text, sizeof text);
  if (std::strcmp(text, SearchResultName()) == 0 && g->palette.csvList != nullptr) {
    ToggleResultOfFind(dialog, list);
  } else if (IsRealFile(text)) {
    // The path is read from the matching entry into a local buffer, so DoOpenFile does not depend
    // on the entry's storage if the menu is rebuilt during the open.
    if (ADMEntryRef e = sADMList->FindEntry(list, text)) {
      char path[256] = {};
      sADMEntry->GetText(e, path, sizeof path);
      DoOpenFile(path);
    }
  }
}
