// A host session with the real modules, a copy of the fixtures in a temporary
// folder, and the merge module's test entry to drive composition as the
// palette does; the document is read back through the sdk suites.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/session/session.h"
#include "varda_sdk/ai_art.h"
#include "varda_sdk/ai_layer.h"
#include "varda_sdk/ai_tag.h"
#include "varda_sdk/ai_text_frame.h"
#include "varda_sdk/ate_char_features.h"
#include "varda_sdk/ate_font.h"
#include "varda_sdk/ate_text_range.h"

namespace compose_test {

namespace fs = std::filesystem;

using EntryProc = ASErr (*)(const char*, const char*, ASInt32, char*, ASInt32);

class ComposeHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("varda-compose-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    setenv("VARDA_DOCUMENTS_DIR", dir_.c_str(), 1);
    for (const auto& e :
         fs::directory_iterator(fs::path(VARDA_SOURCE_DIR) / "tests/compose/fixtures"))
      fs::copy_file(e.path(), dir_ / e.path().filename());
  }
  void TearDown() override {
    session_.reset();
    fs::remove_all(dir_);
  }

  // Boots the host on pluginDir (the build's plug-ins by default) with the
  // fixture open, and loads the data file.
  void Boot(const std::string& svg, const fs::path& pluginDir = VARDA_PLUGIN_DIR) {
    host::HostOptions o;
    o.plugin_dir = pluginDir;
    session_ = std::make_unique<host::Session>(o);
    std::string error;
    ASSERT_NE(session_->open((dir_ / svg).string(), &error), nullptr) << error;
    session_->start();
    host::LoadedPlugin* merge = session_->host().plugin("VARDA");
    ASSERT_NE(merge, nullptr);
    entry_ = reinterpret_cast<EntryProc>(dlsym(merge->module, "VARDATestEntry"));
    ASSERT_NE(entry_, nullptr);
    ASSERT_EQ(Run("open", (dir_ / "people.csv").string().c_str()), kNoErr);
  }

  ASErr Run(const char* command, const char* argument = nullptr, ASInt32 number = 0,
            std::string* out = nullptr) {
    char buffer[4096] = {};
    const ASErr e = entry_(command, argument, number, buffer, sizeof buffer);
    if (out != nullptr) *out = buffer;
    return e;
  }
  void Compose(ASInt32 record) { ASSERT_EQ(Run("compose", nullptr, record), kNoErr); }

  template <typename Suite>
  const Suite* S(const char* name, int32_t version) {
    return static_cast<const Suite*>(session_->host().registry().table(name, version));
  }
  const AIArtSuite* Art() { return S<AIArtSuite>(kAIArtSuite, kAIArtSuiteVersion); }
  const AITagSuite* TagSuite() { return S<AITagSuite>(kAITagSuite, kAITagSuiteVersion); }

  // Every art of every layer, depth first, in paint order from the top.
  std::vector<AIArtHandle> AllArt() {
    std::vector<AIArtHandle> out;
    const auto* layers = S<AILayerSuite>(kAILayerSuite, kAILayerSuiteVersion);
    ASInt32 n = 0;
    layers->CountLayers(&n);
    std::function<void(AIArtHandle)> walk = [&](AIArtHandle parent) {
      AIArtHandle c = nullptr;
      Art()->GetArtFirstChild(parent, &c);
      for (; c != nullptr;) {
        out.push_back(c);
        ASInt16 type = 0;
        Art()->GetArtType(c, &type);
        if (type == kGroupArt) walk(c);
        AIArtHandle next = nullptr;
        Art()->GetArtSibling(c, &next);
        c = next;
      }
    };
    for (ASInt32 i = 0; i < n; ++i) {
      AILayerHandle layer = nullptr;
      AIArtHandle group = nullptr;
      layers->GetNthLayer(i, &layer);
      Art()->GetFirstArtOfLayer(layer, &group);
      walk(group);
    }
    return out;
  }
  std::vector<AIArtHandle> OfType(ASInt16 wanted) {
    std::vector<AIArtHandle> out;
    for (AIArtHandle a : AllArt()) {
      ASInt16 type = 0;
      Art()->GetArtType(a, &type);
      if (type == wanted) out.push_back(a);
    }
    return out;
  }
  std::vector<AIArtHandle> Frames() { return OfType(kTextFrameArt); }

  // The frame's text in the platform encoding.
  std::string Text(AIArtHandle frame) {
    TextRangeRef range = nullptr;
    S<AITextFrameSuite>(kAITextFrameSuite, kAITextFrameSuiteVersion)
        ->GetATETextRange(frame, &range);
    char buffer[4096] = {};
    ASInt32 count = 0;
    Range()->GetContents_AsChar(range, buffer, sizeof buffer, &count);
    Range()->Release(range);
    return std::string(buffer, static_cast<size_t>(count));
  }
  const TextRangeSuite* Range() {
    return S<TextRangeSuite>(kTextRangeSuite, kTextRangeSuiteVersion);
  }

  // The PostScript name of the font at a position of the frame.
  std::string FontAt(AIArtHandle frame, ASInt32 position) {
    TextRangeRef range = nullptr;
    S<AITextFrameSuite>(kAITextFrameSuite, kAITextFrameSuiteVersion)
        ->GetATETextRange(frame, &range);
    Range()->SetRange(range, position, position + 1);
    CharFeaturesRef f = nullptr;
    Range()->GetUniqueCharFeatures(range, &f);
    const auto* cf = S<CharFeaturesSuite>(kCharFeaturesSuite, kCharFeaturesSuiteVersion);
    ATEBool8 assigned = 0;
    FontRef font = nullptr;
    cf->GetFont(f, &assigned, &font);
    std::string name;
    const auto* fonts = S<AIFontSuite>(kAIFontSuite, kAIFontSuiteVersion);
    AIFontKey key = nullptr;
    if (font != nullptr && fonts->FontKeyFromFont(font, &key) == kNoErr) {
      char buffer[256] = {};
      fonts->GetPostScriptFontName(key, buffer, sizeof buffer);
      name = buffer;
    }
    if (font != nullptr) S<FontSuite>(kFontSuite, kFontSuiteVersion)->Release(font);
    cf->Release(f);
    Range()->Release(range);
    return name;
  }

  std::optional<std::string> Tag(AIArtHandle art, const char* name) {
    const char* type = nullptr;
    const char* value = nullptr;
    if (TagSuite()->GetTag(art, name, &type, &value) != kNoErr) return std::nullopt;
    return std::string(value);
  }
  bool Hidden(AIArtHandle art) {
    ASInt32 attr = 0;
    Art()->GetArtUserAttr(art, kArtHidden, &attr);
    return attr != 0;
  }
  AIRealRect Bounds(AIArtHandle art) {
    AIRealRect r{};
    Art()->GetArtBounds(art, &r);
    return r;
  }
  // The frame whose text (or "QVTagData") starts with prefix.
  AIArtHandle FrameStarting(const std::string& prefix) {
    for (AIArtHandle f : Frames()) {
      if (Text(f).rfind(prefix, 0) == 0) return f;
      if (auto d = Tag(f, "QVTagData"); d && d->rfind(prefix, 0) == 0) return f;
    }
    return nullptr;
  }

  fs::path dir_;
  std::unique_ptr<host::Session> session_;
  EntryProc entry_ = nullptr;
};

}  // namespace compose_test
