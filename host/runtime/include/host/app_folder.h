// The host's application folder, laid out as the design application's is:
//
//   DIR/<Name>.app/Contents/Info.plist   names the application and its version
//                                        (and its signature, by which the
//                                        installer's finder finds it)
//   DIR/Plug-ins/                        the plug-ins, in any sub-folders: a
//                                        package folder "*.aip" or a plain folder
//                                        holding modules
//
// Every program that boots the host on an application folder (varda-host,
// varda, varda serve) goes through appFolderOptions().
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/host.h"

namespace host {

struct AppFolder {
  std::filesystem::path dir;
  std::string name;     // CFBundleName
  std::string version;  // CFBundleShortVersionString, else CFBundleVersion
  std::filesystem::path plugins() const { return dir / "Plug-ins"; }
};

// Reads the application folder DIR. Returns an error text naming what is
// missing, empty on success.
std::string openAppFolder(const std::filesystem::path& dir, AppFolder* out);

// Host options that load every plug-in under the folder's Plug-ins, each with
// the resources its package carries beside its module.
HostOptions appFolderOptions(const AppFolder& app);

// Every plug-in module (*.so) under a plug-ins folder, searching sub-folders
// (not hidden ones, and not the "resources" folders beside modules), in the
// order of their file names.
std::vector<std::filesystem::path> findPluginModules(const std::filesystem::path& dir);

}  // namespace host
