// PluginGlobals of the tag plug-in: the frame's fields, the preference fields,
// and the palette state that the tag palette's work adds.
#pragma once

#include "frame/frame_globals.h"
#include "varda_units/prefs.h"

// Every key of VARDATag.ini under its own name, with its starting value (the
// preferences record of the shared units).
using PluginPreferences = VardaTagPrefs;

struct PluginGlobals : FrameGlobals, PluginPreferences {};
