// The host: our stand-in for the design application. It owns the suite
// registry, the loaded plug-ins, the menus, notifiers, timers, actions, the
// host's preferences, the clock and the UI model, and sends the plug-ins their
// messages on the one thread that uses it.
//
// Booting it (a test, the varda-host program, the command line):
//
//   host::Host h({.pluginDir = dir});           // virtual clock, preferences in memory
//   h.registry().add({"AI Art Suite", 1013, &myArtSuite});   // extra suites: before start()
//   h.ui().driver().answer(16050).press(1);     // answers for dialogs to come
//   h.start();                                   // load, "Startup", "AI Application Started"
//   h.advance(30);                               // virtual ticks: timers fire
//   h.shutdown();                                // "Shutdown" in reverse order (also in ~Host)
//
// Only one Host may exist at a time: the suites' C functions reach it through
// Host::current().
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/actions.h"
#include "host/clock.h"
#include "host/menus.h"
#include "host/preferences.h"
#include "host/registry.h"
#include "host/ui/ui_model.h"
#include "varda_sdk/plugin.h"

namespace host {

struct LoadedPlugin {
  std::string name;  // the module's file name without ".so"
  std::filesystem::path path;
  void* module = nullptr;  // dlopen handle; null while unloaded
  PluginMainProc main = nullptr;
  void* globals = nullptr;  // the globals slot, kept across Unload and Reload
  int32_t options = 0;      // AI Plugin Suite options
  bool started = false;     // received "Startup"
  bool unloaded = false;    // received "Unload" and no "Reload" since
  ASErr startupError = 0;

  SPPluginRef ref() { return reinterpret_cast<SPPluginRef>(this); }
};

struct NotifierRegistration {
  LoadedPlugin* plugin = nullptr;
  std::string name;
  std::string type;
  bool active = true;
};

struct TimerRegistration {
  LoadedPlugin* plugin = nullptr;
  std::string name;
  int32_t period = 0;
  bool active = true;
  int64_t lastFired = 0;
};

struct HostOptions {
  std::filesystem::path pluginDir;
  // Empty: "resources" inside pluginDir.
  std::filesystem::path resourceDir;
  // Empty: the host's preferences stay in memory (tests). The programs pass
  // PreferenceStore::defaultFile().
  std::filesystem::path preferencesFile;
  bool realClock = false;
};

// "'S!Fd' (1395803748)" for a four-character code, "-43" for a number.
std::string formatError(int32_t error);

class Host {
 public:
  explicit Host(HostOptions options = {});
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  static Host* current();

  SuiteRegistry& registry() { return registry_; }
  ui::UiModel& ui() { return *ui_; }
  MenuModel& menus() { return menus_; }
  ActionManager& actions() { return actions_; }
  PreferenceStore& preferences() { return preferences_; }
  const Clock& clock() const { return *clock_; }
  const HostOptions& options() const { return options_; }

  // Loads every module of the plug-ins folder ("*.so", also in sub-folders and "*.aip"
  // packages) with the "resources" folder beside each.
  // start() calls it when nothing is loaded yet.
  void loadPlugins();
  // "Startup" to every plug-in in folder order, then "AI Application Started
  // Notifier". A plug-in that fails is reported on standard error; the others run.
  void start();
  // "Shutdown" in reverse order to every started plug-in, then closes the modules
  // and saves the host's preferences. Safe to call twice.
  void shutdown();

  std::deque<LoadedPlugin>& plugins() { return plugins_; }
  LoadedPlugin* plugin(std::string_view name);
  LoadedPlugin* plugin(SPPluginRef ref);
  // Problems of loading and start-up, as printed on standard error.
  const std::vector<std::string>& problems() const { return problems_; }

  // Sends one message. message may be null (a bare SPMessageData is sent) or a
  // record that begins with SPMessageData; the host fills that part. A plug-in
  // that is unloaded is reloaded first.
  ASErr send(LoadedPlugin& p, const char* caller, const char* selector, void* message = nullptr);
  ASErr notify(const std::string& type, void* data = nullptr);
  ASErr chooseMenuItem(MenuItem& item);
  // Called before a command the user starts reaches a plug-in (a menu choice;
  // the UI model calls it for palette commands), so that the document can
  // keep an undo point. Actions that plug-ins play for each other do not.
  void setBeforeCommand(std::function<void()> hook) { beforeCommand_ = std::move(hook); }
  void beforeCommand() {
    if (beforeCommand_) beforeCommand_();
  }
  // "AI Update" to every item that asked for it, as before a menu shows.
  void updateMenus();
  ASErr fireTimer(TimerRegistration& t);
  // A tick message with any handle (another plug-in's timer, or none).
  ASErr sendTimer(LoadedPlugin& p, AITimerHandle timer);
  // Advances the virtual clock tick by tick and fires each due timer.
  void advance(int64_t ticks);
  // Fires the timers due by the clock (the real clock's loop calls this).
  void runDueTimers();
  ASErr unload(LoadedPlugin& p);
  ASErr reload(LoadedPlugin& p);

  std::deque<NotifierRegistration>& notifiers() { return notifiers_; }
  std::deque<TimerRegistration>& timers() { return timers_; }
  TimerRegistration* timer(std::string_view plugin, std::string_view name);

 private:
  bool openModule(LoadedPlugin& p);
  bool ownsPalette(LoadedPlugin& p) const;
  void problem(std::string text);

  HostOptions options_;
  std::unique_ptr<Clock> clock_;
  VirtualClock* virtualClock_ = nullptr;
  SuiteRegistry registry_;
  std::unique_ptr<ui::UiModel> ui_;
  MenuModel menus_;
  ActionManager actions_;
  PreferenceStore preferences_;
  std::deque<LoadedPlugin> plugins_;
  std::deque<NotifierRegistration> notifiers_;
  std::deque<TimerRegistration> timers_;
  std::vector<std::string> problems_;
  bool running_ = false;
  std::function<void()> beforeCommand_;
};

}  // namespace host
