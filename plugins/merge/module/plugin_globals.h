// PluginGlobals of the merge plug-in: the frame's fields, the preference fields,
// and the palette's state.
#pragma once

#include "compose_state.h"
#include "frame/frame_globals.h"
#include "merge_folders/folder_globals.h"
#include "varda_palette/tracker_queue.h"
#include "varda_sdk/adm_types.h"
#include "varda_units/prefs.h"

namespace varda {
class CCSVList;
}

// Every key of VARDA.ini under its own name, with its starting value (the
// preferences record of the shared units).
using PluginPreferences = VardaPrefs;

// The palette and its record list.
struct PaletteState {
  ADMDialogRef retiredPalette = nullptr;  // destroyed at the next timer tick
  ASRect lastBounds{};                    // local rect at the last layout; zero forces one
  char lastSeenFile[256] = {};            // aidbfname as the last refresh saw it
  ASInt16 notifyBusy = 0;
  varda::CCSVList* csvList = nullptr;  // the loaded data file; null when none
  void* folderTree = nullptr;          // first root of the folder list; null when empty
  ASInt16 sortColumn = -1;
  ASInt32 titleCount = 0;  // column-title items made: 14 to 14 + titleCount - 1
  // Record list tracking.
  ASInt16 trackingBusy = 0;
  ASInt16 queuedEvents = 0;
  PaletteTrackerEvent eventQueue[kTrackerQueueSize] = {};
  ASUInt32 lastPressTime = 0;
  ASPoint pressPoint{};
  ASInt16 dragging = 0;
  ASInt16 dragArmed = 0;
  AIArtHandle dropTarget = nullptr;
  ASRect lastOutline{};  // window coordinates; empty when none is drawn
  // Pagination: the art composed for the current unit.
  AIArtHandle target = nullptr;
};

struct PluginGlobals : FrameGlobals, PluginPreferences, FolderGlobals {
  PaletteState palette;
  ComposeState compose;
};
