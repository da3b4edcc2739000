// The frame's fields of PluginGlobals. Each plug-in's PluginGlobals derives from
// FrameGlobals first (so the host's globals slot points at these fields too), then
// from the plug-in's preference record and palette state.
#pragma once

#include "varda_sdk/types.h"

enum { kCursorCount = 15, kFirstCursorID = 16100, kBusyCursorBase = 10 };

struct FrameGlobals {
  SPPluginRef pluginRef;                 // copied from the start-up message
  ADMDialogRef paletteDialog;            // null until the host reports that it has started
  ASInt16 timerBusy;                     // set while the timer's work runs
  AINotifierHandle notifierHandle;       // "AI Application Started Notifier" registration
  AITimerHandle timerHandle;             // "AI-QV_timer"
  AIMenuItemHandle paletteMenuItem;      // Show/Hide item of the palette
  AICursorHandle cursors[kCursorCount];  // resources 16100 to 16114; null when missing
  ASInt16 cursorFrame;                   // busy cursor frame, 0 to 3
  ASUInt32 cursorTime;                   // tick count of the busy cursor's last move
  ASInt16 cursorRunning;                 // busy cursor on
  ASInt32 timerReentryCount;             // ticks that found the timer busy
  AIMenuItemHandle aboutMenuItem;        // the plug-in's item in the shared About sub-menu
};
