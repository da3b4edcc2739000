// varda-host (--plugins DIR [--resources DIR] | --app DIR) --list
// Boots the host with every module of the plug-ins folder (or of an
// application folder's Plug-ins), prints what each plug-in registered (menus,
// notifiers, timers, actions) and shuts down.
#include <cstring>
#include <iostream>
#include <string>

#include "host/app_folder.h"
#include "host/host.h"

namespace {

// Gives back the exit status 2, so that main can return it directly; failures after the command
// line is accepted return 1 instead.
int usage() {
  std::cerr << "usage: varda-host (--plugins DIR [--resources DIR] | --app DIR) --list\n";
  return 2;
}

// Goes through the host's registries once per plug-in and prints the entries that plug-in owns.
// Menu items and actions name their owner by p.ref(), notifiers and timers by the address of the
// LoadedPlugin, hence the loop by reference: a copy would match none of the latter.
void list(host::Host& h) {
  for (host::LoadedPlugin& p : h.plugins()) {
    std::cout << p.name << " (" << p.path.filename().string() << ")";
    // A plug-in that failed to start is still listed, with whatever it had registered.
    if (p.startupError != 0) std::cout << " start-up error " << host::formatError(p.startupError);
    std::cout << "\n";
    for (const host::MenuItem& m : h.menus().items()) {
      if (m.plugin != p.ref()) continue;
      std::cout << "  menu     " << m.group << " / " << m.name << ": \"" << m.text << "\"";
      if (m.submenu != nullptr) std::cout << " (sub-menu " << m.submenu->name << ")";
      std::cout << "\n";
    }
    for (const host::NotifierRegistration& n : h.notifiers())
      if (n.plugin == &p) std::cout << "  notifier " << n.name << " for \"" << n.type << "\"\n";
    for (const host::TimerRegistration& t : h.timers())
      if (t.plugin == &p)
        std::cout << "  timer    " << t.name << " every " << t.period << " ticks\n";
    for (const host::RegisteredAction& a : h.actions().registered()) {
      if (a.plugin != p.ref()) continue;
      std::cout << "  action   " << a.name << " \"" << a.localizedName << "\" number " << a.number;
      // A key packs four characters, the first in the highest byte: 0x6E616D65 prints as 'name'.
      for (const host::ActionParamKey& k : a.params.keys)
        std::cout << " key '" << static_cast<char>(k.key >> 24) << static_cast<char>(k.key >> 16)
                  << static_cast<char>(k.key >> 8) << static_cast<char>(k.key) << "'";
      std::cout << "\n";
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  host::HostOptions options;
  std::filesystem::path app_dir;
  bool do_list = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option given last, without its value, falls through to the usage message.
    if (a == "--plugins" && i + 1 < argc) {
      options.pluginDir = argv[++i];
    } else if (a == "--resources" && i + 1 < argc) {
      options.resourceDir = argv[++i];
    } else if (a == "--app" && i + 1 < argc) {
      app_dir = argv[++i];
    } else if (a == "--list") {
      do_list = true;
    } else {
      return usage();
    }
  }
  if (!app_dir.empty()) {
    // Checked before the application folder's options replace the whole struct, which would
    // silently drop these two.
    if (!options.pluginDir.empty() || !options.resourceDir.empty()) return usage();
    host::AppFolder app;
    if (std::string err = host::openAppFolder(app_dir, &app); !err.empty()) {
      std::cerr << "varda-host: " << err << "\n";
      return 1;
    }
    options = host::appFolderOptions(app);
    std::cout << app.name << " " << app.version << " (" << app_dir.string() << ")\n";
  }
  if (options.pluginDir.empty() || !do_list) return usage();
  // Set only now, because the assignment from the application folder would overwrite it.
  options.preferencesFile = host::PreferenceStore::defaultFile();

  host::Host h(options);
  h.start();
  if (h.plugins().empty()) {
    std::cerr << "varda-host: no plug-in modules in " << options.pluginDir.string() << "\n";
    return 1;
  }
  list(h);
  h.shutdown();
  // Read after shutdown, so a problem recorded while shutting down also makes the status 1.
  return h.problems().empty() ? 0 : 1;
}
