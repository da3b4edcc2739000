// The mouse on the record list: selection, the repeated press, and the drag of a
// row onto a template in the document.
#include <cstdlib>

#include "artwork.h"
#include "merge_engine/csv_list.h"
#include "merge_palette/palette_hooks.h"
#include "palette_internal.h"

namespace {

constexpr ASUInt32 kRepeatedPressTime = 2000;  // tracker time units (milliseconds)
constexpr ASInt32 kDragDistance = 9;

// Selects the row and arms a drag, or treats the press as a repeated one. Only a press on the row
// that was already selected can count as repeated, so two quick presses on different rows do not.
void Press(ADMEntryRef entry, const PaletteTrackerEvent& e) {
  PaletteState& p = g->palette;
  ADMListRef list = sADMEntry->GetList(entry);
  ADMEntryRef selected = sADMList->IndexSelectedEntry(list, 0);
  const bool wasSelected = selected == entry;
  if (!wasSelected) {
    if (selected != nullptr) sADMEntry->Select(selected, 0);
    sADMEntry->Select(entry, 1);
    if (p.csvList != nullptr) p.csvList->Select(sADMEntry->GetID(entry));
  }
  p.pressPoint = e.point;
  // Presses 1500 apart count as repeated, presses 2000 apart do not. The unsigned difference stays
  // right if the tracker time wraps around.
  if (wasSelected && e.time - p.lastPressTime < kRepeatedPressTime) {
    p.dragArmed = 0;
    p.dragging = 0;
    // Clears the start time so that the next press is not paired with this one.
    p.lastPressTime = 0;
    DoSelectPaginatedGroupOrTextPath();
  } else {
    p.dragArmed = 1;
    p.dragging = 0;
    p.lastPressTime = e.time;
  }
}

void Release(ADMEntryRef entry) {
  PaletteState& p = g->palette;
  // Must be read before the flags are cleared below.
  const bool drop = p.dragArmed != 0 && p.dragging != 0;
  // A release ends the gesture whether or not it became a drag.
  p.dragArmed = 0;
  p.dragging = 0;
  if (!drop) return;
  DrawInvertRect(nullptr);
  if (p.dropTarget == nullptr) return;
  StartAnimationCursor();
  {
    // The inner block limits the lifetime of this object to the composition; its destructor runs
    // before the document is redrawn.
    LayerUnlock unlocked;
    ComposeRecord(p.dropTarget, sADMEntry->GetID(entry),
                  static_cast<varda::AIQVEditCSVRecord*>(sADMEntry->GetUserData(entry)));
  }
  RedrawDocument();
  EndAnimationCursor();
  p.dropTarget = nullptr;
}

void MoveDown(ADMEntryRef entry, const PaletteTrackerEvent& e) {
  PaletteState& p = g->palette;
  if (p.dragArmed == 0 || !DocumentIsOpen()) return;
  // Both distances must stay below 9 for the press to remain a click: a move of (8, 8) is ignored,
  // (9, 0) starts the drag.
  if (std::abs(e.point.h - p.pressPoint.h) < kDragDistance &&
      std::abs(e.point.v - p.pressPoint.v) < kDragDistance)
    return;
  p.dragging = 1;
  // A copy is converted, since the event's point is in the list's coordinates and the press point
  // is compared in them.
  ASPoint screen = e.point;
  sADMItem->LocalToScreenPoint(sADMList->GetItem(sADMEntry->GetList(entry)), &screen);
  DrawInvertRect(&screen);
}

void Handle(ADMEntryRef entry, const PaletteTrackerEvent& e) {
  switch (e.action) {
    case kADMButtonDownAction:
      Press(entry, e);
      break;
    case kADMButtonUpAction:
      Release(entry);
      break;
    case kADMMouseMovedDownAction:
      MoveDown(entry, e);
      break;
    default:
      break;
  }
}

}  // namespace

ASBoolean ListItemTrackProc(ADMEntryRef entry, ADMTrackerRef tracker) {
  PaletteState& p = g->palette;
  // The busy flag and queue live in the palette state, so they are shared by all rows and outlast
  // a single call, which matters when an event arrives while Handle is still working on another.
  TrackInOrder(p.trackingBusy, p.queuedEvents, p.eventQueue, ReadTrackerEvent(tracker),
               [entry](const PaletteTrackerEvent& e) { Handle(entry, e); });
  return 1;
}
