/*
 * Runs plug-ins inside one process-wide host, from loading their modules to closing them. The
 * constructor fills the suite registry before any plug-in code runs; start() then loads the
 * modules, sends each its start-up message and announces that the application has started. Menu
 * choices, notifications, timers and actions all reach a plug-in through send(), which fills in
 * the common message header and keeps the plug-in's globals between calls. An unloaded plug-in is
 * brought back by the next message sent to it. Failures that do not stop the host are collected by
 * problem().
 */
#include "host/host.h"

#include <dlfcn.h>

#include <algorithm>
#include <cassert>
#include <iostream>

#include "host/app_folder.h"
#include "suites.h"
#include "varda_sdk/ai_menu.h"
#include "varda_sdk/ai_notifier.h"
#include "varda_sdk/messages.h"

namespace host {
namespace {
// Set by the constructor and cleared at the end of the destructor, so suite functions called
// during shutdown messages still find their host.
Host* gCurrent = nullptr;
}

// Shows an error made of four packed characters as text and other errors as plain numbers.
// 0x50415243 gives 'PARC' (1346458179). Small positive values have an upper half of 0 and small
// negative ones 0xffff, so -1 prints as -1. Unprintable bytes become question marks.
std::string formatError(int32_t error) {
  uint32_t u = static_cast<uint32_t>(error);
  uint32_t top = u >> 16;
  if (top != 0 && top != 0xffff) {
    std::string s = "'";
    for (int shift = 24; shift >= 0; shift -= 8) {
      char c = static_cast<char>((u >> shift) & 0xff);
      s += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return s + "' (" + std::to_string(error) + ")";
  }
  return std::to_string(error);
}

Host::Host(HostOptions options)
    : options_(std::move(options)), preferences_(options_.preferencesFile) {
  assert(gCurrent == nullptr && "one Host at a time");
  gCurrent = this;
  if (options_.realClock) {
    clock_ = std::make_unique<RealClock>();
  } else {
    auto v = std::make_unique<VirtualClock>();
    // clock_ owns the object through its general type; this second pointer keeps the virtual type
    // that advance() needs, and must be taken before the move.
    virtualClock_ = v.get();
    clock_ = std::move(v);
  }
  ui_ = std::make_unique<ui::UiModel>();
  ui_->setTickSource([this] { return clock_->ticks(); });
  std::filesystem::path res = options_.resourceDir;
  if (res.empty() && !options_.pluginDir.empty()) res = options_.pluginDir / "resources";
  if (!res.empty()) ui_->resources().load(res);
  for (const std::string& e : ui_->resources().errors()) problem("resources: " + e);

  // Real suites added next replace placeholders of the same name and version; the remaining ones
  // keep answering with an empty table.
  registry_.addImportPlaceholders();
  for (const auto& list : {spSuites(), eventSuites(), actionSuites(), ui_->suites()})
    registry_.addAll(list);

  actions_.setPlayer([this](const RegisteredAction& a, int32_t status, ActionParams* params) {
    LoadedPlugin* p = plugin(a.plugin);
    // The cast gives both returns the type ASErr, which the lambda's deduced return type requires.
    if (p == nullptr) return static_cast<ASErr>(kSPBadParameterError);
    DoActionMessage m{};
    m.actionNumber = a.number;
    m.dialogStatus = status;
    m.param = reinterpret_cast<AIActionParamValueRef>(params);
    return send(*p, kActionCaller, kDoActionSelector, &m);
  });
  if (std::string err = preferences_.load(); !err.empty()) problem("preferences: " + err);
}

Host::~Host() {
  // Shutdown sends messages into the modules, so it must come before they are closed.
  shutdown();
  for (LoadedPlugin& p : plugins_)
    if (p.module != nullptr) dlclose(p.module);
  ui_.reset();
  gCurrent = nullptr;
}

Host* Host::current() {
  return gCurrent;
}

void Host::problem(std::string text) {
  std::cerr << "varda-host: " << text << "\n";
  problems_.push_back(std::move(text));
}

bool Host::openModule(LoadedPlugin& p) {
  // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a later call;
  // RTLD_LOCAL keeps one plug-in's symbols from resolving another's.
  p.module = dlopen(p.path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (p.module == nullptr) {
    const char* e = dlerror();
    problem(p.name + ": cannot load " + p.path.string() + ": " + (e != nullptr ? e : "?"));
    return false;
  }
  p.main = reinterpret_cast<PluginMainProc>(dlsym(p.module, "PluginMain"));
  if (p.main == nullptr) {
    problem(p.name + ": " + p.path.string() + " has no PluginMain");
    dlclose(p.module);
    // A null module marks the plug-in as not mapped, which unload(), reload() and the destructor
    // rely on.
    p.module = nullptr;
    return false;
  }
  return true;
}

void Host::loadPlugins() {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(options_.pluginDir, ec))
    problem("cannot read the plug-ins folder " + options_.pluginDir.string());
  // Starts with the folder the constructor loaded, so the same resources are not read twice.
  std::vector<fs::path> loadedResources = {ui_->resources().folder()};
  for (const fs::path& f : findPluginModules(options_.pluginDir)) {
    std::string name = f.stem().string();
    // Plug-ins are found by name, so the first module with a given file stem wins. The check comes
    // before the new entry is added, or the entry would match itself.
    if (LoadedPlugin* same = plugin(name)) {
      problem(name + ": " + f.string() + " is not loaded: " + same->path.string() +
              " has the same name");
      continue;
    }
    LoadedPlugin& p = plugins_.emplace_back();
    p.name = name;
    p.path = f;
    if (!openModule(p)) {
      plugins_.pop_back();
      continue;
    }
    ui_->addPlugin(p.ref(), p.name);
    // A package carries its resources beside its module.
    fs::path res = f.parent_path() / "resources";
    if (fs::is_directory(res, ec) &&
        std::find(loadedResources.begin(), loadedResources.end(), res) == loadedResources.end()) {
      // The error list keeps growing, so only entries past the old count are reported: going from
      // 2 to 3 errors reports index 2 alone.
      size_t errors = ui_->resources().errors().size();
      ui_->resources().load(res);
      loadedResources.push_back(res);
      for (size_t i = errors; i < ui_->resources().errors().size(); ++i)
        problem("resources: " + ui_->resources().errors()[i]);
    }
  }
}

LoadedPlugin* Host::plugin(std::string_view name) {
  for (LoadedPlugin& p : plugins_)
    if (p.name == name) return &p;
  return nullptr;
}

LoadedPlugin* Host::plugin(SPPluginRef ref) {
  for (LoadedPlugin& p : plugins_)
    if (p.ref() == ref) return &p;
  return nullptr;
}

ASErr Host::send(LoadedPlugin& p, const char* caller, const char* selector, void* message) {
  // Access messages belong to unloading and reloading themselves, so they do not trigger a reload.
  if (p.unloaded && !(caller == std::string_view(kSPAccessCaller))) {
    ASErr e = reload(p);
    if (e != kNoErr) return e;
  }
  if (p.main == nullptr) return kSPBadParameterError;
  SPMessageData bare{};
  // A message must begin with its SPMessageData, because the header is written through this
  // pointer. Without a message, a bare header is sent.
  auto* d = static_cast<SPMessageData*>(message != nullptr ? message : &bare);
  d->SPCheck = kSPValidSPMessageData;
  d->self = p.ref();
  d->globals = p.globals;
  d->basic = basicSuite();
  ASErr r = p.main(caller, selector, d);
  // The plug-in may set or replace its globals during the call; keeping them here hands them back
  // with the next message, even after a reload.
  p.globals = d->globals;
  return r;
}

void Host::start() {
  if (running_) return;
  if (plugins_.empty()) loadPlugins();
  running_ = true;
  for (LoadedPlugin& p : plugins_) {
    // Set before sending, so a plug-in whose start-up fails still gets a shutdown message.
    p.started = true;
    p.startupError = send(p, kSPInterfaceCaller, kSPInterfaceStartupSelector);
    if (p.startupError != kNoErr)
      problem(p.name + ": start-up failed with error " + formatError(p.startupError));
  }
  notify(kAIApplicationStartedNotifier);
}

void Host::shutdown() {
  if (!running_) return;
  // Cleared first, so the destructor's call does nothing after an explicit shutdown. Plug-ins are
  // then stopped in reverse order, and preferences are saved last to include what they store while
  // stopping.
  running_ = false;
  for (auto it = plugins_.rbegin(); it != plugins_.rend(); ++it) {
    if (!it->started) continue;
    ASErr e = send(*it, kSPInterfaceCaller, kSPInterfaceShutdownSelector);
    it->started = false;
    if (e != kNoErr) problem(it->name + ": shutdown failed with error " + formatError(e));
  }
  if (std::string err = preferences_.save(); !err.empty()) problem("preferences: " + err);
}

ASErr Host::notify(const std::string& type, void* data) {
  ASErr first = kNoErr;
  for (NotifierRegistration& n : notifiers_) {
    if (!n.active || n.type != type) continue;
    AINotifierMessage m{};
    m.notifier = reinterpret_cast<AINotifierHandle>(&n);
    m.type = n.type.c_str();
    m.notifyData = data;
    ASErr e = send(*n.plugin, kCallerAINotifier, kSelectorAINotify, &m);
    // Keeps the first failure but still reaches the remaining notifiers.
    if (first == kNoErr) first = e;
  }
  return first;
}

ASErr Host::chooseMenuItem(MenuItem& item) {
  LoadedPlugin* p = plugin(item.plugin);
  if (p == nullptr || !item.enabled) return kSPBadParameterError;
  beforeCommand();
  AIMenuMessage m{};
  m.menuItem = reinterpret_cast<AIMenuItemHandle>(&item);
  return send(*p, kCallerAIMenu, kSelectorAIGoMenuItem, &m);
}

void Host::updateMenus() {
  for (MenuItem& item : const_cast<std::deque<MenuItem>&>(menus_.items())) {
    if ((item.options & kMenuItemWantsUpdateOption) == 0) continue;
    LoadedPlugin* p = plugin(item.plugin);
    if (p == nullptr) continue;
    AIMenuMessage m{};
    m.menuItem = reinterpret_cast<AIMenuItemHandle>(&item);
    send(*p, kCallerAIMenu, kSelectorAIUpdateMenuItem, &m);
  }
}

ASErr Host::fireTimer(TimerRegistration& t) {
  // Set before the call, so a check made during it does not fire this timer again. Missed periods
  // are not made up: period 10, last fired at 0 and checked at 35 fires once and is next due at
  // 45.
  t.lastFired = clock_->ticks();
  return sendTimer(*t.plugin, reinterpret_cast<AITimerHandle>(&t));
}

ASErr Host::sendTimer(LoadedPlugin& p, AITimerHandle timer) {
  AITimerMessage m{};
  m.timer = timer;
  return send(p, kCallerAITimer, kSelectorAIGoTimer, &m);
}

void Host::runDueTimers() {
  int64_t now = clock_->ticks();
  for (TimerRegistration& t : timers_)
    if (t.active && t.period > 0 && now - t.lastFired >= t.period) fireTimer(t);
}

void Host::advance(int64_t ticks) {
  assert(virtualClock_ != nullptr && "advance() needs the virtual clock");
  // Stepping by single ticks lets every period take effect: over 30 ticks a timer of period 10
  // fires three times, where one jump would fire it once.
  for (int64_t i = 0; i < ticks; ++i) {
    virtualClock_->advance(1);
    runDueTimers();
  }
}

TimerRegistration* Host::timer(std::string_view pluginName, std::string_view name) {
  for (TimerRegistration& t : timers_)
    if (t.plugin->name == pluginName && t.name == name) return &t;
  return nullptr;
}

ASErr Host::unload(LoadedPlugin& p) {
  if (p.module == nullptr || p.unloaded) return kNoErr;
  // Sent while the module is still mapped. Its error is returned but does not stop the unloading.
  ASErr e = send(p, kSPAccessCaller, kSPAccessUnloadSelector);
  p.unloaded = true;
  // The UI model calls a palette's procedures directly; while a palette of the
  // plug-in exists they point into its module, which therefore stays mapped.
  if (!ownsPalette(p)) {
    dlclose(p.module);
    p.module = nullptr;
    p.main = nullptr;
  }
  return e;
}

ASErr Host::reload(LoadedPlugin& p) {
  if (!p.unloaded) return kNoErr;
  // A module kept mapped for its palettes is reused as it is. If opening fails, the plug-in stays
  // marked unloaded, so the next message tries again.
  if (p.module == nullptr && !openModule(p)) return kSPBadParameterError;
  p.unloaded = false;
  return send(p, kSPAccessCaller, kSPAccessReloadSelector);
}

bool Host::ownsPalette(LoadedPlugin& p) const {
  for (const auto& palette : ui_->palettes())
    if (palette->plugin == p.ref()) return true;
  return false;
}

}  // namespace host
