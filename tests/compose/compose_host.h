// A host session with the real modules, a copy of the fixtures in a temporary
// folder, and the merge palette driven as a user does: preferences written
// before start, the data file opened through the flyout, records dragged onto
// the art. The document is read back through the sdk suites.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/session/session.h"
#include "host/ui/palette_driver.h"
#include "host_boot.h"
#include "merge_engine/csv_list.h"
#include "varda_sdk/ai_art.h"
#include "varda_sdk/ai_layer.h"
#include "varda_sdk/ai_tag.h"
#include "varda_sdk/ai_text_frame.h"
#include "varda_sdk/ate_char_features.h"
#include "varda_sdk/ate_font.h"
#include "varda_sdk/ate_text_range.h"

namespace compose_test {

namespace fs = std::filesystem;

inline constexpr char kPalette[] = "AI-QUORIN_AIPLVARDAPalette";
// Flyout entries by their English text.
inline constexpr char kFlyOpen[] = "Open...";
inline constexpr char kFlySave[] = "Save";
inline constexpr char kFlyWriteBack[] = "Save changes to CSV data in VARDA....";
constexpr int kFlyout = -5;
constexpr int kRecordList = 1;
constexpr size_t kFlySaveEntry = 1;

class ComposeHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<DocumentsFolder>("varda-compose");
    dir_ = folder_->dir();
    for (const auto& e :
         fs::directory_iterator(fs::path(VARDA_SOURCE_DIR) / "tests/compose/fixtures"))
      fs::copy_file(e.path(), dir_ / e.path().filename());
  }
  void TearDown() override {
    Stop();
    folder_.reset();
  }
  void Stop() {
    if (!session_) return;
    session_->shutdown();
    driver_.reset();
    session_.reset();
  }

  // Boots the host on pluginDir (the build's plug-ins by default) with the
  // fixture open and prefs (lines of "VARDA.ini") read at start-up, and opens
  // the data file through the palette.
  void Boot(const std::string& svg, const std::string& prefs = "",
            const fs::path& pluginDir = VARDA_PLUGIN_DIR) {
    Stop();
    folder_->WritePrefs("VARDA.ini", "language = ENGLISH\r\n" + prefs);
    host::HostOptions o = BuildPluginOptions();
    o.pluginDir = pluginDir;
    o.preferencesFile = dir_ / "host-prefs.json";
    session_ = std::make_unique<host::Session>(o);
    FailOnDriverFailures(session_->host());
    std::string error;
    ASSERT_NE(session_->open((dir_ / svg).string(), &error), nullptr) << error;
    session_->start();
    driver_ = std::make_unique<host::ui::PaletteDriver>(session_->host().ui());
    host::ui::Dialog* palette = session_->host().ui().palette(kPalette);
    ASSERT_NE(palette, nullptr);
    palette->visible = true;
    Tick();
    session_->chooser().chooseFile((dir_ / "people.csv").string());
    ASSERT_TRUE(driver_->choose(Pal(), kFlyout, kFlyOpen));
    Tick();
    ASSERT_FALSE(Pal().item(kRecordList)->list->entries.empty());
  }

  host::ui::Dialog& Pal() { return *session_->host().ui().palette(kPalette); }
  // Half a second of the host's clock: the palette refreshes.
  void Tick() { session_->host().advance(30); }
  bool Choose(const char* text) {
    const bool chosen = driver_->choose(Pal(), kFlyout, text);
    Tick();
    return chosen;
  }

  // Every top-level art of every layer.
  std::vector<AIArtHandle> TopLevelArt() {
    std::vector<AIArtHandle> out;
    const auto* layers = S<AILayerSuite>(kAILayerSuite, kAILayerSuiteVersion);
    ASInt32 n = 0;
    layers->CountLayers(&n);
    for (ASInt32 i = 0; i < n; ++i) {
      AILayerHandle layer = nullptr;
      AIArtHandle group = nullptr, c = nullptr;
      layers->GetNthLayer(i, &layer);
      Art()->GetFirstArtOfLayer(layer, &group);
      Art()->GetArtFirstChild(group, &c);
      for (; c != nullptr; Art()->GetArtSibling(c, &c)) out.push_back(c);
    }
    return out;
  }

  // Drags the record's list entry onto every top-level art of every layer (as
  // they stood before the first drop), where the palette outlines that art:
  // a point of the art not covered by another template. An art the palette
  // never outlines (no template) is left alone.
  void Compose(ASInt32 record) {
    const auto& entries = Pal().item(kRecordList)->list->entries;
    int index = -1;
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i]->id == record) index = static_cast<int>(i);
    ASSERT_GE(index, 0) << "no list entry for record " << record;
    const ASPoint press{320, 10 + 20 * index};
    for (AIArtHandle art : TopLevelArt()) {
      if (!Art()->ValidArt(art)) continue;  // replaced by an earlier drop
      ASSERT_TRUE(driver_->pressEntry(Pal(), kRecordList, index, press));
      driver_->moveTo({press.h + 20, press.v});
      const AIRealRect b = Bounds(art);
      const host::Document& doc = *session_->current();
      const host::PixelPoint a = doc.view.artworkToWindow({b.left, b.top});
      const host::PixelPoint z = doc.view.artworkToWindow({b.right, b.bottom});
      const host::PixelRect outline{a.h - 1, a.v - 1, z.h + 1, z.v + 1};
      bool over = false;
      // The centre first, then a grid across the art.
      std::vector<host::PixelPoint> points{{(a.h + z.h) / 2, (a.v + z.v) / 2}};
      for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 8; ++j)
          points.push_back({a.h + (z.h - a.h) * i / 8, a.v + (z.v - a.v) * j / 8});
      for (const host::PixelPoint& p : points) {
        driver_->dragToView({p.h, p.v});
        const auto& shown = doc.view.overlay();
        if (shown.size() == 1 && shown[0].rect == outline) {
          over = true;
          break;
        }
      }
      if (!over) driver_->dragToView({-10000, -10000});  // off every template
      driver_->release();
      session_->host().advance(200);  // the next press is not a repeated one
    }
  }

  // The composed frames' edits back into the loaded data.
  void WriteBackEdits() { ASSERT_TRUE(Choose(kFlyWriteBack)); }
  // Whether the loaded data holds changes not saved: the flyout's "Save" is enabled.
  bool Dirty() {
    Tick();
    return Pal().item(kFlyout)->list->entries.at(kFlySaveEntry)->enabled;
  }
  // A value of the data as saved: the data file saved through the flyout when
  // changed, then read back.
  std::string Value(int32_t record, const char* column) {
    if (Dirty()) {
      EXPECT_TRUE(Choose(kFlySave));
    }
    varda::CSVListServices s;
    s.platformToUtf8 = [](std::string_view t) { return std::string(t); };
    s.utf8ToPlatform = [](std::string_view t) { return std::string(t); };
    s.message = [](int, const char*) {};
    s.beep = [] {};
    s.getFile = [](const std::string&, const char*) { return std::optional<std::string>(); };
    s.putFile = [](const std::string&) { return std::optional<std::string>(); };
    varda::CCSVList saved(s);
    EXPECT_TRUE(saved.Open((dir_ / "people.csv").string()));
    const int32_t c = saved.Find(column);
    EXPECT_GE(c, 0) << column;
    if (c < 0 || saved.at(record) == nullptr) return "<none>";
    const char* v = saved.GetData(record, c);
    return v != nullptr ? v : "";
  }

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

  std::unique_ptr<DocumentsFolder> folder_;
  fs::path dir_;
  std::unique_ptr<host::Session> session_;
  std::unique_ptr<host::ui::PaletteDriver> driver_;
};

}  // namespace compose_test
