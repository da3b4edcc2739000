// The frame shared by both plug-ins: entry, suite acquisition, start-up and
// shutdown, unload and reload, About, the error report, the busy cursor, and the
// handlers of menus, the notifier and the timer.
//
// The frame is compiled into each plug-in module together with the module's
// "plugin_globals.h" (its PluginGlobals) and the hooks below, which each module
// defines. Hooks that later work fills (palette, preferences file, data file)
// are plain functions that do nothing yet.
#pragma once

#include "frame/suites.h"
#include "varda_sdk/messages.h"

struct PluginGlobals;
extern PluginGlobals* g;
extern ASInt32 gAcquireCount;

// ---- suite acquisition (acquire.cpp)
ASErr acquireSuites(SPBasicSuite* basic);
ASErr releaseSuites(SPBasicSuite* basic);

// ---- entry and life cycle (plugin_main.cpp)
extern "C" VARDA_PLUGIN_EXPORT ASErr PluginMain(const char* caller, const char* selector,
                                                void* message);
ASErr StartupPlugin(SPInterfaceMessage* message);
ASErr ShutdownPlugin(SPInterfaceMessage* message);
ASErr UnloadPlugin(SPAccessMessage* message);
ASErr ReloadPlugin(SPAccessMessage* message);
ASErr AboutPlugin(SPInterfaceMessage* message);
ASErr pluginStartup(SPInterfaceMessage* message);
ASErr pluginShutdown(SPInterfaceMessage* message);
ASErr handlePluginCaller(const char* caller, const char* selector, void* message);

// ---- registrations and handlers (handlers.cpp)
ASErr addNotifiers(SPInterfaceMessage* message);
ASErr addMenu(SPInterfaceMessage* message);
ASErr addTimers(SPInterfaceMessage* message);
ASErr goNotifier(AINotifierMessage* message);
ASErr goTimer(AITimerMessage* message);
ASErr goMenuItem(AIMenuMessage* message);
ASErr updateMenuItem(AIMenuMessage* message);

// ---- error report and busy cursor
void report_error(SPMessageData* message, ASErr error);
void StartAnimationCursor();
void DoAnimationCursor();
void EndAnimationCursor();

// ---- hooks each module defines
const SuiteImportTable& PluginImportTable();
// Start-up step 2 for the fields outside the frame: product name, palette and
// preference starting values.
void InitPluginFields();
// Start-up step 4: the preferences file. Shutdown step 5: writing it.
ASErr ReadPreferences();
ASErr SavePreferences();
// After the timer at start-up: the merge plug-in registers its actions; the tag
// plug-in has none and returns 0 without being called.
bool PluginHasActions();
ASErr addAction(SPInterfaceMessage* message);
ASErr doAction(DoActionMessage* message);
// The palette: created by the notifier, refreshed by the timer while visible.
ASErr CreatePalette(AINotifierMessage* message);
void RefreshPalette();
// Shutdown step 1 (merge: the unsaved-data question), steps 3 and 4 (search-result
// file, folder tree), step 6 (the palette's closing step).
void ShutdownDataFile();
void ShutdownDataFolder();
void ClosePalette();
