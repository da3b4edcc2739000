// A list's tracker events in order. Handling one may let the host call the
// tracker again (a dialog, a redraw); such an event waits in a short queue and
// is handled when the first is done.
#pragma once

#include "varda_sdk/adm_types.h"
#include "varda_sdk/types.h"

// One mouse event on a list, as the tracker gave it.
struct PaletteTrackerEvent {
  ASPoint point;
  ADMAction action;
  ASUInt32 modifiers;
  ASBoolean buttonDown;
  ASUInt32 time;
  ASUInt32 virtualKey;
  ASUInt32 character;
};

enum { kTrackerQueueSize = 10 };

PaletteTrackerEvent ReadTrackerEvent(ADMTrackerRef tracker);

// Handles event, then whatever came meanwhile; while busy, event is queued
// (dropped when the queue is full). busy, queued and queue live in the globals.
template <class Handle>
void TrackInOrder(ASInt16& busy, ASInt16& queued, PaletteTrackerEvent (&queue)[kTrackerQueueSize],
                  const PaletteTrackerEvent& event, Handle handle) {
  if (busy != 0) {
    if (queued < kTrackerQueueSize) queue[queued++] = event;
    return;
  }
  busy = 1;
  queued = 0;
  handle(event);
  while (queued > 0) {
    const PaletteTrackerEvent next = queue[0];
    for (ASInt16 i = 1; i < queued; ++i) queue[i - 1] = queue[i];
    --queued;
    handle(next);
  }
  busy = 0;
}
