/*
 * Copies a tracker's current event into a plain value, so that TrackInOrder can queue it and
 * handle it after the nested tracker call has returned.
 */
#include "varda_palette/tracker_queue.h"

#include "frame/suites.h"
#include "varda_sdk/adm_tracker.h"

PaletteTrackerEvent ReadTrackerEvent(ADMTrackerRef tracker) {
  const ADMTrackerSuite* t = sADMTracker;
  PaletteTrackerEvent e{};
  t->GetPoint(tracker, &e.point);
  e.action = t->GetAction(tracker);
  e.modifiers = t->GetModifiers(tracker);
  e.buttonDown = t->IsButtonDown(tracker);
  e.time = t->GetTime(tracker);
  e.virtualKey = t->GetVirtualKey(tracker);
  e.character = t->GetCharacter(tracker);
  return e;
}
