// PluginGlobals of the merge plug-in: the frame's fields, the preference fields,
// and the palette state that the palette's work adds.
#pragma once

#include "frame/frame_globals.h"

// The preference fields the frame reads. The preferences record of the shared
// units (every key of VARDA.ini under its own name) takes this struct's place;
// it holds these four among the others.
struct PluginPreferences {
  ASInt32 language;     // 0 Japanese, 1 English, 2 Korean
  char product[64];     // "VARDA"
  char aidbfname[256];  // the current file
  char aidbfpath[256];  // the data folder
};

// What the commands that later work fills were called with, so that tests of the
// frame can see that playing an action reached them.
struct PendingCommandLog {
  ASInt32 autoFormByKeyCalls;
  ASInt32 openFileCalls;
};

struct PluginGlobals : FrameGlobals, PluginPreferences {
  PendingCommandLog pending;
};
