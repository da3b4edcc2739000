// The palette's tag list item: its entries, each carrying one record, the
// rebuild in list or sorted order, the file pop-up, the rows' drawing and the
// mouse on the rows.
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/palette_suites.h"
#include "plugin_globals.h"
#include "taglist/file_commands.h"
#include "taglist/palette_entries.h"
#include "taglist/tag_commands.h"
#include "taglist/tag_insert.h"
#include "taglist/tag_list.h"
#include "taglist/tag_palette.h"
#include "taglist/tag_texts.h"
#include "varda_palette/list_row.h"
#include "varda_palette/tracker_queue.h"

namespace {

// Null when the dialog, a suite or the item is missing, so callers need a single test.
ADMListRef ItemList(ADMDialogRef dialog, ASInt32 id) {
  if (dialog == nullptr || sADMDialog == nullptr || sADMList == nullptr) return nullptr;
  ADMItemRef item = sADMDialog->GetItem(dialog, id);
  return item != nullptr ? sADMItem->GetList(item) : nullptr;
}

ADMListRef TagListItem() {
  return ItemList(g->paletteDialog, kPaletteItemList);
}

// Both ends are included. It only enables; SegInfoDlgTimerProc is what disables these entries
// again.
void EnableFlyoutEntries(ASInt32 from, ASInt32 to) {
  ADMListRef menu = ItemList(g->paletteDialog, kADMMenuItemID);
  if (menu == nullptr) return;
  for (ASInt32 i = from; i <= to; ++i)
    if (ADMEntryRef e = sADMList->IndexEntry(menu, i)) sADMEntry->Enable(e, true);
}

// A press on an unselected row selects it and starts the timing. A second press on the same row
// within kDoublePressTime inserts the tag, provided the text has a caret; a later one starts the
// timing anew.
void HandleEvent(ADMListRef list, const PaletteTrackerEvent& event) {
  if (event.action != kADMButtonDownAction || list == nullptr) return;
  ADMEntryRef entry = sADMList->PickEntry(list, &event.point);
  if (entry == nullptr) return;
  ADMEntryRef selected = sADMList->IndexSelectedEntry(list, 0);
  if (entry != selected) {
    if (selected != nullptr) sADMEntry->Select(selected, false);
    sADMEntry->Select(entry, true);
    EnableFlyoutEntries(kFlyEditTag, kFlyRemoveTag);
    // A row's ID is its record's index, which is what Select looks for.
    if (g->tagList != nullptr) g->tagList->Select(sADMEntry->GetID(entry));
    g->lastPressTime = event.time;
    return;
  }
  if (event.time - g->lastPressTime < static_cast<ASUInt32>(kDoublePressTime)) {
    // Clearing the time ends the pair, so that a third quick press is not measured against the
    // second.
    g->lastPressTime = 0;
    if (HasTextCaret()) DoInsertTag();
  } else {
    g->lastPressTime = event.time;
  }
}

}  // namespace

// The row borrows the record from the tag list, so the pointer is valid only until the list frees
// it.
AIQVEditCSVRecord* EntryRecord(ADMEntryRef entry) {
  if (entry == nullptr || sADMEntry == nullptr) return nullptr;
  return static_cast<AIQVEditCSVRecord*>(sADMEntry->GetUserData(entry));
}

// Takes the first selected row. Code that selects a row therefore unselects the old one first.
ADMEntryRef SelectedTagEntry() {
  ADMListRef list = TagListItem();
  return list != nullptr ? sADMList->IndexSelectedEntry(list, 0) : nullptr;
}

AIQVEditCSVRecord* SelectedTag() {
  return EntryRecord(SelectedTagEntry());
}

// Adds the row at the end whatever the sort mode; DoSort is what puts it in order. User data and
// ID are both needed, the one for EntryRecord and the other for the mouse selection.
void AppendSelectedEntry(ADMDialogRef palette, ASInt32 item, AIQVEditCSVRecord* record) {
  ADMListRef list = ItemList(palette, item);
  if (list == nullptr || record == nullptr) return;
  if (ADMEntryRef old = sADMList->IndexSelectedEntry(list, 0)) sADMEntry->Select(old, false);
  ADMEntryRef e = sADMList->InsertEntry(list, sADMList->NumberOfEntries(list));
  if (e == nullptr) return;
  sADMEntry->SetUserData(e, record);
  sADMEntry->SetID(e, record->index);
  sADMEntry->Select(e, true);
  sADMEntry->Invalidate(e);
}

void RedrawEntry(ADMEntryRef entry) {
  if (entry != nullptr && sADMEntry != nullptr) sADMEntry->Invalidate(entry);
}

// Takes away the row alone; the record stays in the tag list until CCSVList::Remove frees it.
void RemoveTagEntry(ADMEntryRef entry) {
  ADMListRef list = TagListItem();
  if (list != nullptr && entry != nullptr) sADMList->RemoveEntry(list, sADMEntry->GetIndex(entry));
}

void ClearTagEntries() {
  ADMListRef list = TagListItem();
  if (list == nullptr) return;
  if (ADMEntryRef e = sADMList->IndexSelectedEntry(list, 0)) sADMEntry->Select(e, false);
  sADMList->Clear(list);
}

void RebuildTagList() {
  PrevFixEntryChanged(g->paletteDialog);
}

void RefillFilePopup() {
  PrevMenuSetup(g->paletteDialog);
}

// The dialog is only tested for null, since DoSort finds the palette through the globals.
void PrevFixEntryChanged(ADMDialogRef dialog) {
  if (dialog != nullptr && g->tagList != nullptr) DoSort();
}

// Empties the list item and fills it again from the tag list, in list order or sorted by name.
// While the current name is the search result's, only records marked as found get a row.
void DoSort() {
  ADMListRef list = TagListItem();
  CCSVList* tags = g->tagList;
  if (list == nullptr || tags == nullptr) return;
  const ADMListSuite* ls = sADMList;
  const ADMEntrySuite* es = sADMEntry;
  const bool onlyFound = IsSearchResultName(g->aidbfname);
  // Record indexes start at 0, so -1 matches none and leaves every row unselected.
  ASInt32 remembered = -1;
  if (ADMEntryRef sel = ls->IndexSelectedEntry(list, 0)) {
    // This reads the record behind the old row, so a record must not be freed while its row is
    // still selected. The index is kept because the rows themselves are about to go.
    if (const AIQVEditCSVRecord* r = EntryRecord(sel)) remembered = r->index;
    es->Select(sel, false);
  }
  ls->Clear(list);
  for (ASInt32 i = 0; i < tags->GetCount(); ++i) {
    AIQVEditCSVRecord* r = tags->at(i);
    // Removed records leave positions at the end for which at() gives null.
    if (r == nullptr || r->name == nullptr) continue;
    if (onlyFound && r->found != 1) continue;
    const ASInt32 placed = ls->NumberOfEntries(list);
    ASInt32 p = placed;
    if (g->sortMode == 1) {
      // The new row goes before the first one with a greater name: b, a, c places b at 0, a at 0
      // before it, and c at 2. Equal names keep their list order because only a greater name stops
      // the search. The comparison is by bytes, so "Z" comes before "a".
      for (ASInt32 k = 0; k < placed; ++k) {
        const AIQVEditCSVRecord* other = EntryRecord(ls->IndexEntry(list, k));
        if (other != nullptr && other->name != nullptr &&
            std::strncmp(other->name, r->name, 256) > 0) {
          p = k;
          break;
        }
      }
    }
    ADMEntryRef e = ls->InsertEntry(list, p);
    if (e == nullptr) continue;
    es->SetUserData(e, r);
    es->SetID(e, r->index);
    es->Invalidate(e);
    // A remembered record that gets no row this time, such as one outside the search result, loses
    // its selection.
    if (r->index == remembered) es->Select(e, true);
  }
  if (ADMItemRef item = sADMDialog->GetItem(g->paletteDialog, kPaletteItemList))
    sADMItem->Invalidate(item);
}

// Offers two choices, the list's file at position 0 and the search result at 1, and selects the
// one whose name is current. If both match, the file wins.
void PrevMenuSetup(ADMDialogRef dialog) {
  ADMListRef popup = ItemList(dialog, kPaletteItemFilePopup);
  if (popup == nullptr) return;
  const ADMListSuite* ls = sADMList;
  const ADMEntrySuite* es = sADMEntry;
  ls->Clear(popup);
  ADMEntryRef chosen = nullptr;
  ADMEntryRef file = ls->InsertEntry(popup, 0);
  if (file != nullptr) {
    char name[256] = {};
    if (g->tagList != nullptr && !g->tagList->IsEmpty()) {
      g->tagList->GetFileName(name, sizeof name);
      // Only a real file name can be current here; the untitled text below is shown without being
      // compared.
      if (std::strcmp(name, g->aidbfname) == 0) chosen = file;
    } else {
      std::snprintf(name, sizeof name, "%s", kTextUntitled);
    }
    es->SetText(file, name);
    es->SetID(file, 0);
  }
  ADMEntryRef result = ls->InsertEntry(popup, 1);
  if (result != nullptr) {
    es->SetText(result, SearchResultName());
    es->SetID(result, 1);
    if (chosen == nullptr && IsSearchResultName(g->aidbfname)) chosen = result;
  }
  ADMItemRef popupItem = sADMDialog->GetItem(dialog, kPaletteItemFilePopup);
  if (chosen != nullptr) {
    es->Select(chosen, true);
    char text[256] = {};
    es->GetText(chosen, text, sizeof text);
    sADMItem->SetText(popupItem, text);
  } else {
    // With neither choice current the text is cleared, so that the pop-up does not keep showing an
    // earlier name.
    sADMItem->SetText(popupItem, "");
  }
  if (ADMItemRef name = sADMDialog->GetItem(dialog, kPaletteItemListName))
    sADMItem->SetText(name, g->aidbfname);
}

void ListItemDrawProc(ADMEntryRef entry, ADMDrawerRef drawer) {
  const PaletteSuites suites;
  const ASRect r = DrawListRowBackground(entry, drawer);
  const AIQVEditCSVRecord* record = EntryRecord(entry);
  if (record == nullptr || record->name == nullptr) return;
  std::string name(record->name);
  // Cut to 255 bytes first, then shortened to the row's width.
  if (name.size() > 255) name.resize(255);
  name = ShortenToWidth(drawer, name, r.right - 1 - r.left);
  const ASPoint at{r.left + 6, r.bottom - 7};
  sADMDrawer->DrawText(drawer, name.c_str(), &at);
}

// Rows share one press time and one event queue in the globals, so a double press is recognised
// across separate calls.
ASBoolean ListItemTrackProc(ADMEntryRef entry, ADMTrackerRef tracker) {
  const PaletteSuites suites;
  ADMListRef list = sADMEntry->GetList(entry);
  TrackInOrder(g->trackingBusy, g->eventCount, g->events, ReadTrackerEvent(tracker),
               [list](const PaletteTrackerEvent& e) { HandleEvent(list, e); });
  return true;
}
