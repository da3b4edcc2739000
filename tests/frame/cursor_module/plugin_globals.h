// A PluginGlobals with the frame's fields only, for testing frame code alone.
#pragma once

#include "frame/frame_globals.h"

struct PluginGlobals : FrameGlobals {
  ASInt32 language;
  char product[64];
};
