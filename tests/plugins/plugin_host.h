// Boots the host with the real plug-in modules of the build for one test. Every
// dialog that the scripted driver cannot answer is a test failure.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/frame_globals.h"
#include "gtest/gtest-spi.h"
#include "host/host.h"
#include "varda_sdk/messages.h"

class PluginHostTest : public ::testing::Test {
 protected:
  // before runs after the host exists and before any plug-in starts: register
  // suites, set host preferences, queue dialog answers.
  void Boot(const std::function<void(host::Host&)>& before = {}) {
    host::HostOptions o;
    o.plugin_dir = VARDA_PLUGIN_DIR;
    host_ = std::make_unique<host::Host>(o);
    host_->ui().driver().set_failure_handler(
        [](const std::string& m) { ADD_FAILURE() << "scripted driver: " << m; });
    if (before) before(*host_);
    host_->start();
  }

  void TearDown() override {
    if (!host_) return;
    host_->shutdown();
    EXPECT_EQ(host_->ui().driver().pending(), 0u) << "answers left unused";
    host_.reset();
  }

  host::Host& h() { return *host_; }
  host::LoadedPlugin& plugin(const char* name) {
    host::LoadedPlugin* p = h().plugin(name);
    if (p == nullptr) throw std::runtime_error(std::string("plug-in not loaded: ") + name);
    return *p;
  }
  // The frame's fields through the globals slot the host keeps (FrameGlobals is
  // the first base of each PluginGlobals).
  FrameGlobals& frame(const char* name) {
    return *static_cast<FrameGlobals*>(plugin(name).globals);
  }
  host::MenuItem* item(const std::string& name) { return h().menus().item(name); }

  std::unique_ptr<host::Host> host_;
};
