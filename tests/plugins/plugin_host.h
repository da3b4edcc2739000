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
#include "host_boot.h"
#include "varda_sdk/messages.h"

class PluginHostTest : public ::testing::Test {
 protected:
  // Starts both plug-ins. before runs after the host exists and before any
  // plug-in starts: register suites, set host preferences, write preferences
  // files (SetLanguage), queue dialog answers.
  void Boot(const std::function<void(host::Host&)>& before = {}) {
    // Each boot has its own Documents folder.
    folder_ = std::make_unique<DocumentsFolder>("varda-plugins");
    documents_ = folder_->dir().string();
    host_ = std::make_unique<host::Host>(BuildPluginOptions());
    FailOnDriverFailures(*host_);
    if (before) before(*host_);
    host_->start();
  }

  void TearDown() override {
    if (!host_) return;
    host_->shutdown();
    EXPECT_EQ(host_->ui().driver().pending(), 0u) << "answers left unused";
    host_.reset();
    folder_.reset();
  }

  // The plug-ins' language, as their preferences files give it at start-up;
  // call from Boot's before.
  void SetLanguage(int language) {
    SetLanguage("VARDA.ini", language);
    SetLanguage("VARDATag.ini", language);
  }
  void SetLanguage(const char* file, int language) {
    folder_->WritePrefs(file,
                        std::string("language = ") +
                            (language == 1   ? "ENGLISH"
                             : language == 2 ? "KOREAN"
                                             : "JAPANESE") +
                            "\r\n",
                        /*append=*/true);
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

  std::unique_ptr<DocumentsFolder> folder_;
  std::unique_ptr<host::Host> host_;
  std::string documents_;
};
