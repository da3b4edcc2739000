// Entry and life cycle of a plug-in.
#include <cstring>
#include <new>

#include "frame/error_codes.h"
#include "frame/frame.h"
#include "plugin_globals.h"

// The plug-in's one record: set by StartupPlugin, cleared by ShutdownPlugin and carried over an
// unload by the host. Null means there is nothing to work on.
PluginGlobals* g = nullptr;

namespace {

bool is(const char* a, const char* b) {
  return a != nullptr && std::strcmp(a, b) == 0;
}

}  // namespace

// Routes each message by caller and selector. Access messages return before any suite is acquired;
// the rest run between acquireSuites and releaseSuites, and no path past the acquire leaves out
// the release.
extern "C" VARDA_PLUGIN_EXPORT ASErr PluginMain(const char* caller, const char* selector,
                                                void* message) {
  auto* msg = static_cast<SPMessageData*>(message);
  if (msg == nullptr) return kSPBadParameterError;
  sSPBasic = msg->basic;

  if (is(caller, kSPAccessCaller)) {
    if (is(selector, kSPAccessUnloadSelector)) return UnloadPlugin(msg);
    if (is(selector, kSPAccessReloadSelector)) return ReloadPlugin(msg);
    return kNoErr;
  }

  ASErr error = acquireSuites(msg->basic);
  if (error == kNoErr) {
    if (is(caller, kSPInterfaceCaller)) {
      if (is(selector, kSPInterfaceStartupSelector)) {
        error = StartupPlugin(msg);
      } else if (is(selector, kSPInterfaceAboutSelector)) {
        error = AboutPlugin(msg);
      } else if (is(selector, kSPInterfaceShutdownSelector)) {
        error = ShutdownPlugin(msg);
      }
    } else {
      error = handlePluginCaller(caller, selector, message);
    }
  }
  // Must come before releaseSuites, because the error dialog is shown through the ADM suites.
  if (IsReportedResult(error)) report_error(msg, error);
  releaseSuites(msg->basic);
  return error;
}

ASErr handlePluginCaller(const char* caller, const char* selector, void* message) {
  // Every handler works on g; a message that comes before start-up (or after
  // shutdown) has nothing to act on.
  if (g == nullptr) return kNoErr;
  if (is(caller, kCallerAIMenu)) {
    if (is(selector, kSelectorAIGoMenuItem))
      return goMenuItem(static_cast<AIMenuMessage*>(message));
    if (is(selector, kSelectorAIUpdateMenuItem))
      return updateMenuItem(static_cast<AIMenuMessage*>(message));
  } else if (is(caller, kCallerAITimer)) {
    if (is(selector, kSelectorAIGoTimer)) return goTimer(static_cast<AITimerMessage*>(message));
  } else if (is(caller, kCallerAINotifier)) {
    if (is(selector, kSelectorAINotify))
      return goNotifier(static_cast<AINotifierMessage*>(message));
  } else if (is(caller, kActionCaller)) {
    if (is(selector, kDoActionSelector) && PluginHasActions())
      return doAction(static_cast<DoActionMessage*>(message));
  }
  // An unknown caller or selector counts as success.
  return kNoErr;
}

// The block comes raw from the host, so the record is built in it by placement new. g is set
// before pluginStartup, which works on it.
ASErr StartupPlugin(SPInterfaceMessage* message) {
  void* block = nullptr;
  ASErr error = message->basic->AllocateBlock(sizeof(PluginGlobals), &block);
  if (error != kNoErr) return error;
  if (block == nullptr) return kSPOutOfMemoryError;
  g = new (block) PluginGlobals();
  message->globals = g;
  return pluginStartup(message);
}

// Registers with the host step by step, each only if the one before succeeded; the first error
// goes back to PluginMain.
ASErr pluginStartup(SPInterfaceMessage* message) {
  FrameGlobals& f = *g;
  f.pluginRef = message->self;

  ASInt32 options = 0;
  if (sPlugin != nullptr && sPlugin->GetPluginOptions(message->self, &options) == kNoErr)
    sPlugin->SetPluginOptions(message->self, options | kPluginWantsResultsAutoSelectedOption);

  // Every frame field starts null or 0 (value-initialised above); the rest of the
  // record is the plug-in's.
  InitPluginFields();

  for (int i = 0; i < kCursorCount; ++i) {
    // Null first, so that without sUser the slot stays empty and DoAnimationCursor skips it.
    f.cursors[i] = nullptr;
    if (sUser != nullptr) sUser->LoadCursor(message->self, kFirstCursorID + i, &f.cursors[i]);
  }

  ReadPreferences();

  ASErr error = addNotifiers(message);
  if (error == kNoErr) error = addMenu(message);
  if (error == kNoErr) error = addTimers(message);
  if (error == kNoErr && PluginHasActions()) error = addAction(message);
  return error;
}

ASErr ShutdownPlugin(SPInterfaceMessage* message) {
  if (g == nullptr) return kNoErr;
  // pluginShutdown still reads g, so the record is destroyed after it. Placement new calls for an
  // explicit destructor call before the block is freed.
  ASErr error = pluginShutdown(message);
  g->~PluginGlobals();
  message->basic->FreeBlock(g);
  // With g null, a later message falls out at the top of handlePluginCaller.
  g = nullptr;
  message->globals = nullptr;
  return error;
}

// Takes g as non-null; ShutdownPlugin has checked it.
ASErr pluginShutdown(SPInterfaceMessage* /*message*/) {
  ShutdownDataFile();
  for (AICursorHandle& c : g->cursors) {
    if (c != nullptr && sUser != nullptr) sUser->DisposeCursor(c);
    c = nullptr;
  }
  ShutdownDataFolder();
  SavePreferences();
  if (g->paletteDialog != nullptr) ClosePalette();
  return kNoErr;
}

// The module's own variables don't survive an unload, so g is left in message->globals for
// ReloadPlugin to take back.
ASErr UnloadPlugin(SPAccessMessage* message) {
  message->globals = g;
  return kNoErr;
}

ASErr ReloadPlugin(SPAccessMessage* message) {
  g = static_cast<PluginGlobals*>(message->globals);
  // Starts the count over, so the next message acquires its suites afresh.
  gAcquireCount = 0;
  return kNoErr;
}

// Serves both the host's About message and the plug-in's own About menu item. Language 0 gets
// dialog 16050, any other 17050.
ASErr AboutPlugin(SPInterfaceMessage* message) {
  if (sADMDialog == nullptr || g == nullptr) return kNoErr;
  sADMDialog->Modal(message->self, "About", g->language != 0 ? 17050 : 16050, kADMModalDialogStyle,
                    nullptr, nullptr, 0);
  return kNoErr;
}
