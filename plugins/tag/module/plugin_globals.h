// PluginGlobals of the tag plug-in: the frame's fields, the preference fields,
// and the palette state that the tag palette's work adds.
#pragma once

#include "frame/frame_globals.h"

// The preference fields the frame reads. The preferences record of the shared
// units (every key of VARDATag.ini under its own name) takes this struct's place.
struct PluginPreferences {
  ASInt32 language;     // 0 Japanese, 1 English, 2 Korean
  char product[64];     // "VARDA Tag"
  char aidbfname[256];  // the current tag list
  char aidbfpath[256];  // the data folder
};

struct PluginGlobals : FrameGlobals, PluginPreferences {};
