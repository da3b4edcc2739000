// PluginGlobals of the tag plug-in: the frame's fields, the preference fields,
// and the palette state.
#pragma once

#include "frame/frame_globals.h"
#include "varda_units/prefs.h"

class CCSVList;

// Every key of VARDATag.ini under its own name, with its starting value (the
// preferences record of the shared units).
using PluginPreferences = VardaTagPrefs;

// The palette's state between host calls.
struct TagPaletteState {
  CCSVList* tagList = nullptr;  // the current list; null only before the palette's first init
};

struct PluginGlobals : FrameGlobals, PluginPreferences, TagPaletteState {};
