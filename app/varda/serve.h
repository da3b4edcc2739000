// varda serve: the host with the real plug-in modules behind a page on
// 127.0.0.1. It prints the page's address (with the run's token) and serves
// until it is interrupted.
#pragma once

#include <optional>
#include <string>

#include "commands.h"

namespace varda_cli {

struct ServeOptions {
  std::string docPath;          // opened at start, may be empty
  std::string dataPath;         // opened through "KVX_VARDA_Open" at start, may be empty
  int port = 0;                 // 0: a free port
  std::string webDir;           // the page's files
  std::optional<bool> english;  // --lang given: written into the plug-ins' settings
};

int runServe(const ServeOptions& options, const CommonOptions& common);

}  // namespace varda_cli
