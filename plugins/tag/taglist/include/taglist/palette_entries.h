// What the tag commands and dialogs need of the palette's tag list item: the
// record an entry carries, adding a selected entry, redrawing one.
#pragma once

#include "taglist/tag_list.h"
#include "varda_sdk/types.h"

AIQVEditCSVRecord* EntryRecord(ADMEntryRef entry);
// Deselects the first selected entry of the palette's item, appends an entry
// carrying record, selects and redraws it.
void AppendSelectedEntry(ADMDialogRef palette, ASInt32 item, AIQVEditCSVRecord* record);
void RedrawEntry(ADMEntryRef entry);
// The first selected entry of the palette's tag list, or none.
ADMEntryRef SelectedTagEntry();
// The record of the first selected entry, or none.
AIQVEditCSVRecord* SelectedTag();

// The palette's views of the current list: rebuild the entries (PrevFixEntryChanged),
// refill the file pop-up and the name text (PrevMenuSetup), and remove every
// entry after deselecting (New).
void RebuildTagList();
void RefillFilePopup();
void ClearTagEntries();
// Removes entry from the palette's tag list item.
void RemoveTagEntry(ADMEntryRef entry);
