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

TrackerEvent TrackerToEvent(ADMTrackerRef tracker) {
  const ADMTrackerSuite* t = sADMTracker;
  TrackerEvent e{};
  t->GetPoint(tracker, &e.point);
  e.action = t->GetAction(tracker);
  e.modifiers = t->GetModifiers(tracker);
  e.buttonDown = t->IsButtonDown(tracker);
  e.time = t->GetTime(tracker);
  e.virtualKey = t->GetVirtualKey(tracker);
  e.character = t->GetCharacter(tracker);
  return e;
}

void Press(ADMEntryRef entry, const TrackerEvent& e) {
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
  if (wasSelected && e.time - p.lastPressTime < kRepeatedPressTime) {
    p.dragArmed = 0;
    p.dragging = 0;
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
  const bool drop = p.dragArmed != 0 && p.dragging != 0;
  // A release ends the gesture whether or not it became a drag.
  p.dragArmed = 0;
  p.dragging = 0;
  if (!drop) return;
  DrawInvertRect(nullptr);
  if (p.dropTarget == nullptr) return;
  StartAnimationCursor();
  {
    LayerUnlock unlocked;
    ComposeRecord(p.dropTarget, sADMEntry->GetID(entry),
                  static_cast<varda::AIQVEditCSVRecord*>(sADMEntry->GetUserData(entry)));
  }
  RedrawDocument();
  EndAnimationCursor();
  p.dropTarget = nullptr;
}

void MoveDown(ADMEntryRef entry, const TrackerEvent& e) {
  PaletteState& p = g->palette;
  if (p.dragArmed == 0 || !DocumentIsOpen()) return;
  if (std::abs(e.point.h - p.pressPoint.h) < kDragDistance &&
      std::abs(e.point.v - p.pressPoint.v) < kDragDistance)
    return;
  p.dragging = 1;
  ASPoint screen = e.point;
  sADMItem->LocalToScreenPoint(sADMList->GetItem(sADMEntry->GetList(entry)), &screen);
  DrawInvertRect(&screen);
}

void Handle(ADMEntryRef entry, const TrackerEvent& e) {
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
  const TrackerEvent e = TrackerToEvent(tracker);
  if (p.trackingBusy != 0) {
    if (p.queuedEvents < kTrackerQueueSize) p.eventQueue[p.queuedEvents++] = e;
    return 1;
  }
  p.trackingBusy = 1;
  p.queuedEvents = 0;
  Handle(entry, e);
  while (p.queuedEvents > 0) {
    const TrackerEvent next = p.eventQueue[0];
    for (ASInt16 i = 1; i < p.queuedEvents; ++i) p.eventQueue[i - 1] = p.eventQueue[i];
    --p.queuedEvents;
    Handle(entry, next);
  }
  p.trackingBusy = 0;
  return 1;
}
