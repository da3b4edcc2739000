/*
 * Joins a fixed subfolder name onto dir without checking that it exists.
 */
#include "serve_app_folder.h"

namespace varda_cli {

void useApplicationFolder(host::HostOptions& options, const std::filesystem::path& dir) {
  options.plugin_dir = dir / "Plug-ins";
}

}  // namespace varda_cli
