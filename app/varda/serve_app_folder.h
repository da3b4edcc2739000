// Where `varda serve --app DIR` finds the plug-ins: the application folder's
// "Plug-ins" folder, as the installer lays it out. One place, so that the host
// programs can share it.
#pragma once

#include <filesystem>

#include "host/host.h"

namespace varda_cli {

// Points the host at the plug-ins of the application folder dir.
void useApplicationFolder(host::HostOptions& options, const std::filesystem::path& dir);

}  // namespace varda_cli
