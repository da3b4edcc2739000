// The palette's side of composition, revert and write-back: the commands hand
// the art and the record to the composition engine and redraw what changed.
#include "frame/suites.h"
#include "merge_compose/compose.h"
#include "merge_palette/palette_hooks.h"
#include "palette_internal.h"

namespace {

// Redraws the row of the record whose index write-back changed.
void RedrawRecord(ASInt32 index) {
  if (g == nullptr || g->paletteDialog == nullptr) return;
  ADMListRef list = ItemList(g->paletteDialog, 1);
  if (list == nullptr || sADMList == nullptr || sADMEntry == nullptr) return;
  const ASInt32 n = sADMList->NumberOfEntries(list);
  for (ASInt32 i = 0; i < n; ++i) {
    ADMEntryRef entry = sADMList->IndexEntry(list, i);
    if (entry != nullptr && sADMEntry->GetID(entry) == index) {
      sADMEntry->Invalidate(entry);
      return;
    }
  }
}

}  // namespace

void DoWriteBack() {
  if (g == nullptr || g->palette.csvList == nullptr) return;
  DoReturnToCSVFile(*g->palette.csvList, RedrawRecord);
}

void RevertFrame(AIArtHandle frame) {
  RevertTextFrame(frame);
}

ASErr ComposeRecord(AIArtHandle art, ASInt32 index, varda::AIQVEditCSVRecord* record) {
  VARDAKumihan(art, index, record);
  return kNoErr;
}
