// Boots the host with the real plug-in modules of the build for one test. Every
// dialog that the scripted driver cannot answer is a test failure.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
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
    // Each boot has its own Documents folder, so that the preferences files the
    // plug-ins write at shutdown never reach another test (or the user's own).
    std::string folder = (std::filesystem::temp_directory_path() / "varda-plugins-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    documents_ = folder;
    setenv("VARDA_DOCUMENTS_DIR", documents_.c_str(), 1);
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
    std::error_code ec;
    std::filesystem::remove_all(documents_, ec);
    unsetenv("VARDA_DOCUMENTS_DIR");
  }

  // The language key of a plug-in's preferences file ("VARDA.ini" or
  // "VARDATag.ini"), read at its start-up; call from Boot's before.
  void SetLanguage(const char* file, int language) {
    const auto prefs = std::filesystem::path(documents_) / "Adobe/Illustrator/Prefs";
    std::filesystem::create_directories(prefs);
    std::ofstream(prefs / file, std::ios::binary | std::ios::app) << "language = "
                                                                  << (language == 1   ? "ENGLISH"
                                                                      : language == 2 ? "KOREAN"
                                                                                      : "JAPANESE")
                                                                  << "\r\n";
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
  std::string documents_;
};
