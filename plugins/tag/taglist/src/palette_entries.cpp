// The palette's tag list item as the commands see it. Until the palette has
// its list item these answer as a palette without entries does.
#include "taglist/palette_entries.h"

AIQVEditCSVRecord* EntryRecord(ADMEntryRef /*entry*/) {
  return nullptr;
}
void AppendSelectedEntry(ADMDialogRef /*palette*/, ASInt32 /*item*/, AIQVEditCSVRecord* /*r*/) {}
void RedrawEntry(ADMEntryRef /*entry*/) {}
ADMEntryRef SelectedTagEntry() {
  return nullptr;
}
AIQVEditCSVRecord* SelectedTag() {
  return nullptr;
}
void RebuildTagList() {}
void RefillFilePopup() {}
void ClearTagEntries() {}
void RemoveTagEntry(ADMEntryRef /*entry*/) {}
