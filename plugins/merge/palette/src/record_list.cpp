// The record list: its entries, the column titles and the drawing of a row.
#include <cmath>
#include <cstring>

#include "merge_engine/csv_list.h"
#include "palette_internal.h"
#include "varda_palette/list_row.h"
#include "varda_units/sjis_string.h"

namespace {

ASInt32 ScrollValue(ADMDialogRef dialog) {
  ADMItemRef bar = sADMDialog->GetItem(dialog, kItemColumnScroll);
  return bar != nullptr ? sADMItem->GetIntValue(bar) : 0;
}

// The rectangle starts at zero, so a missing list item yields width 0.
ASInt32 ListWidth(ADMDialogRef dialog) {
  ASRect r{};
  if (ADMItemRef list = sADMDialog->GetItem(dialog, kItemRecordList))
    sADMItem->GetBoundsRect(list, &r);
  return r.right - r.left;
}

// Cuts text to at most limit bytes without splitting a double-byte character.
std::string CutBytes(const std::string& text, size_t limit) {
  size_t end = 0;
  while (end < text.size()) {
    const size_t step = IsSJISLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
    // Stops before a character that would cross the limit. With limit 255, a double-byte character
    // starting at offset 254 would end at 256, so the cut is at 254. A lead byte with nothing
    // after it is dropped too.
    if (end + step > limit || end + step > text.size()) break;
    end += step;
  }
  return text.substr(0, end);
}

}  // namespace

void UpdateColumnScroll(ADMDialogRef dialog, bool keepProportion) {
  ADMItemRef bar = dialog != nullptr ? sADMDialog->GetItem(dialog, kItemColumnScroll) : nullptr;
  if (bar == nullptr || g->palette.csvList == nullptr) return;
  const ASInt32 visible = ListWidth(dialog);
  const ASInt32 total = g->palette.csvList->GetWidth();
  // The old value and maximum must be read before the new range is set, or the proportion would be
  // lost.
  const ASInt32 oldValue = sADMItem->GetIntValue(bar);
  const ASInt32 oldMax = sADMItem->GetMaxIntValue(bar);
  // The range is the part that does not fit: columns of 500 in a list of 300 give 200, and a table
  // that fits gives 0 and disables the bar.
  const ASInt32 newMax = visible >= total ? 0 : total - visible;
  sADMItem->SetMinIntValue(bar, 0);
  sADMItem->SetMaxIntValue(bar, newMax);
  sADMItem->Enable(bar, newMax > 0);
  ASInt32 value = 0;
  // An old maximum of 0 has no proportion and would divide by zero, so the value becomes 0.
  // Otherwise 50 of 100 becomes 100 of 200.
  if (keepProportion && oldMax != 0)
    value = static_cast<ASInt32>(std::lround(static_cast<double>(newMax) * oldValue / oldMax));
  sADMItem->SetIntValue(bar, value);
}

// Rebuilds all that depends on the loaded records and columns: the list entries, the scroll range,
// the flyout's column entries and the titles. With no list loaded it returns at once and leaves
// the old contents standing.
void PrevFixEntryChanged(ADMDialogRef dialog) {
  varda::CCSVList* csv = g->palette.csvList;
  if (dialog == nullptr || csv == nullptr) return;
  ADMListRef list = ItemList(dialog, kItemRecordList);
  if (list == nullptr) return;
  if (ADMEntryRef selected = sADMList->IndexSelectedEntry(list, 0)) sADMEntry->Select(selected, 0);
  sADMList->Clear(list);
  for (varda::AIQVEditCSVRecord* r = csv->First(); r != nullptr; r = r->next) {
    // While a search result is shown, only the records marked as found get an entry.
    if (g->findMode == 1 && r->found != 1) continue;
    ADMEntryRef e = sADMList->InsertEntry(list, sADMList->NumberOfEntries(list));
    sADMEntry->SetID(e, r->index);
    // The entry keeps a bare pointer that drawing and dropping read back, so the record must
    // outlive its entry. The ID is the record's index, not the row, and the two differ once
    // records are filtered out.
    sADMEntry->SetUserData(e, r);
  }
  sADMItem->Invalidate(sADMDialog->GetItem(dialog, kItemRecordList));
  // Resets the scroll value to 0 and must come before SetTitles, which positions the titles by
  // that value.
  UpdateColumnScroll(dialog, false);

  ADMListRef menu = ItemList(dialog, kItemFlyout);
  // Removing at position 14 until 14 entries remain drops the old separator and columns and keeps
  // entries 0 to 13.
  while (sADMList->NumberOfEntries(menu) > kFlyColumnSeparator)
    sADMList->RemoveEntry(menu, kFlyColumnSeparator);
  ADMEntryRef separator = sADMList->InsertEntry(menu, kFlyColumnSeparator);
  sADMEntry->MakeSeparator(separator, 1);
  sADMEntry->Enable(separator, 0);
  for (ASInt32 c = 0; c < csv->GetColumns(); ++c) {
    // Column c sits at position 15 + c, which DoFlyoutChoice turns back into the column by
    // subtracting 15.
    ADMEntryRef e = sADMList->InsertEntry(menu, kFlyFirstColumn + c);
    sADMEntry->SetID(e, kFlyFirstColumn + c);
    sADMEntry->SetText(e, csv->GetTitle(c));
    sADMEntry->Enable(e, 1);
  }
  SetTitles(dialog);
}

void SetTitles(ADMDialogRef dialog) {
  varda::CCSVList* csv = g->palette.csvList;
  if (dialog == nullptr || csv == nullptr) return;
  // titleCount is one past the last column that had a title, not the number of titles. Columns
  // scrolled off to the left have no item, hence the null check.
  for (ASInt32 i = 0; i < g->palette.titleCount; ++i) {
    if (ADMItemRef title = sADMDialog->GetItem(dialog, kItemFirstTitle + i)) {
      sADMItem->Show(title, 0);
      sADMDialog->DestroyItem(dialog, title);
    }
  }
  g->palette.titleCount = 0;
  ASRect list{};
  if (ADMItemRef item = sADMDialog->GetItem(dialog, kItemRecordList))
    sADMItem->GetBoundsRect(item, &list);
  const ASInt32 left = list.left;
  const ASInt32 right = list.right - 15;  // the vertical scrollbar
  const ASInt32 scroll = ScrollValue(dialog);
  ASInt32 x = left;
  for (ASInt32 c = 0; c < csv->GetColumns(); ++c) {
    ASInt32 columnLeft = x;
    ASInt32 columnRight = x + csv->GetWidth(c);
    x = columnRight;
    // Entirely left of the view. x has already moved on, so later columns keep their place: with
    // left 0, scroll 150 and widths of 100, column 0 is skipped and column 1 spans -50 to 50.
    if (columnRight < left + scroll) continue;
    columnLeft -= scroll;
    columnRight -= scroll;
    if (columnLeft > right) break;
    const ASRect r{columnLeft, 0, columnRight, 10};
    SetTextButtonItem(dialog, r, kItemFirstTitle + c, csv->GetTitle(c));
    g->palette.titleCount = c + 1;
  }
}

std::string trunc(ADMDrawerRef drawer, ASInt32 width, const std::string& text) {
  return ShortenToWidth(drawer, text, width);
}

// Draws one row, walking the columns with the same widths and scroll offset as SetTitles so that
// values stand under their titles. The background comes first, so it is painted even for an entry
// without a record.
void ListItemDrawProc(ADMEntryRef entry, ADMDrawerRef drawer) {
  const ASRect r = DrawListRowBackground(entry, drawer);
  const ADMDrawerSuite* d = sADMDrawer;

  auto* record = static_cast<varda::AIQVEditCSVRecord*>(sADMEntry->GetUserData(entry));
  varda::CCSVList* csv = g->palette.csvList;
  if (record == nullptr || csv == nullptr) return;
  const ASInt32 scroll = ScrollValue(g->paletteDialog);
  ASInt32 x = r.left;
  const auto columns = static_cast<ASInt32>(record->values.size());
  // Both bounds are needed, as a record may hold fewer or more values than the list has columns.
  for (ASInt32 c = 0; c < columns && c < csv->GetColumns(); ++c) {
    const ASInt32 columnLeft = x;
    const ASInt32 width = csv->GetWidth(c);
    x += width;
    if (columnLeft - scroll > r.right) break;
    if (x < r.left + scroll) continue;
    const std::optional<std::string>& value = record->values[static_cast<size_t>(c)];
    // An absent value draws nothing, but its width is already added to x, so the next columns stay
    // aligned.
    if (!value) continue;
    // Converted first, because the byte limit applies to platform text; CutBytes then keeps
    // double-byte characters whole before the text is fitted to the column.
    const std::string shown = trunc(drawer, width, CutBytes(ToPlatform(*value), 255));
    const ASPoint at{columnLeft - scroll, r.bottom - 7};
    d->DrawText(drawer, shown.c_str(), &at);
  }
}
