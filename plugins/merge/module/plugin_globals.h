// PluginGlobals of the merge plug-in: the frame's fields, the preference fields,
// and the palette state that the palette's work adds.
#pragma once

#include "compose_entry.h"
#include "frame/frame_globals.h"
#include "varda_units/prefs.h"

// Every key of VARDA.ini under its own name, with its starting value (the
// preferences record of the shared units).
using PluginPreferences = VardaPrefs;

// What the commands that later work fills were called with, so that tests of the
// frame can see that playing an action reached them.
struct PendingCommandLog {
  ASInt32 autoFormByKeyCalls;
  ASInt32 openFileCalls;
};

struct PluginGlobals : FrameGlobals, PluginPreferences {
  PendingCommandLog pending;
  ComposeState compose;
};
