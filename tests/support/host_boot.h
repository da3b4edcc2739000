// What every test that boots the host with the build's plug-in modules sets up,
// besides its DocumentsFolder (temp_folder.h): the options that load the
// modules, and the scripted driver's failures as test failures.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "host/host.h"
#include "host/ui/ui_model.h"
#include "temp_folder.h"

// Options that load the modules of this build.
inline host::HostOptions BuildPluginOptions() {
  host::HostOptions o;
  o.pluginDir = VARDA_PLUGIN_DIR;
  return o;
}

// Every dialog the scripted driver cannot answer is a test failure.
inline void FailOnDriverFailures(host::Host& host) {
  host.ui().driver().setFailureHandler(
      [](const std::string& m) { ADD_FAILURE() << "scripted driver: " << m; });
}
