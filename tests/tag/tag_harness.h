// The tag plug-in's code on the host's dialog core and choosers, without the
// module: the test owns PluginGlobals and the suite globals point at the UI
// model's tables.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cp932.h"
#include "frame/frame.h"
#include "host/nav/chooser.h"
#include "host/ui/ui_model.h"
#include "plugin_globals.h"
#include "temp_folder.h"

class TagHarness : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  void WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Shift-JIS of a UTF-8 text, as the plug-in holds it.
  static std::string SJ(const std::string& utf8) { return Cp932FromUtf8(utf8); }

  host::ui::UiModel ui_;
  host::nav::Chooser chooser_;
  PluginGlobals globals_{};
  std::unique_ptr<DocumentsFolder> documents_;  // VARDA_DOCUMENTS_DIR while the test runs
  std::filesystem::path folder_;
  std::vector<std::string> failures_;
};
