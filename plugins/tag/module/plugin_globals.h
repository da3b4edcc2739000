// PluginGlobals of the tag plug-in: the frame's fields, the preference fields,
// and the palette state.
#pragma once

#include "frame/frame_globals.h"
#include "varda_palette/tracker_queue.h"
#include "varda_units/prefs.h"

class CCSVList;

// Every key of VARDATag.ini under its own name, with its starting value (the
// preferences record of the shared units).
using PluginPreferences = VardaTagPrefs;

// The palette's state between host calls.
struct TagPaletteState {
  ASRect lastBounds{};       // local rectangle at the last layout; all zero forces one
  char lastSeenName[256]{};  // aidbfname as the last refresh of the flyout menu saw it
  ASInt16 notifyBusy = 0;    // an item event is being handled
  ASInt16 trackingBusy = 0;  // a tracker event of the tag list is being handled
  ASInt16 eventCount = 0;
  PaletteTrackerEvent events[kTrackerQueueSize]{};  // kept while an earlier one is handled
  ASUInt32 lastPressTime = 0;                       // 0 after a double press
  CCSVList* tagList = nullptr;  // the current list; null only before the palette's first init
};

struct PluginGlobals : FrameGlobals, PluginPreferences, TagPaletteState {};
