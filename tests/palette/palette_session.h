// Boots the whole host (documents, text engine, choosers) with the real modules and
// an SVG document of cards, for the merge palette's tests. Every dialog or chooser
// that the script does not answer is a test failure.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/session/session.h"
#include "host/text/text_store.h"
#include "host/ui/palette_driver.h"
#include "host_boot.h"
#include "merge_engine/csv_list.h"
#include "plugin_globals.h"
#include "varda_sdk/ai_art.h"

namespace fs = std::filesystem;

constexpr char kPalette[] = "AI-QUORIN_AIPLVARDAPalette";

// One card: a group with a frame and a text whose tags name columns.
struct CardSpec {
  std::string id;
  double x, y;  // top left, SVG coordinates (y down)
  std::string text;
};

inline std::string Escape(const std::string& t) {
  std::string out;
  for (char c : t) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  char buffer[4096];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    bytes.append(buffer, static_cast<size_t>(in.gcount()));
  return bytes;
}

// Layers, first (top) first, each with its cards.
inline std::string CardsSvg(const std::vector<std::vector<CardSpec>>& layers) {
  std::string s =
      R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" width="612" height="792" viewBox="0 0 612 792">)";
  int n = 0;
  for (const auto& layer : layers) {
    s += "<g inkscape:groupmode=\"layer\" inkscape:label=\"L" + std::to_string(n++) + "\">";
    for (const CardSpec& c : layer) {
      const std::string x = std::to_string(c.x), y = std::to_string(c.y);
      s += "<g id=\"" + c.id + "\"><rect x=\"" + x + "\" y=\"" + y +
           "\" width=\"150\" height=\"90\" fill=\"#eee\"/><text x=\"" + std::to_string(c.x + 10) +
           "\" y=\"" + std::to_string(c.y + 40) +
           "\" font-family=\"DejaVu Sans\" font-size=\"12\">" + Escape(c.text) + "</text></g>";
    }
    s += "</g>";
  }
  return s + "</svg>";
}

// A grid of rows × columns cards named r<row>c<column>, 180 points apart.
inline std::vector<CardSpec> Grid(int rows, int columns, const std::string& text) {
  std::vector<CardSpec> cards;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      cards.push_back({"r" + std::to_string(r) + "c" + std::to_string(c), 40.0 + 180 * c,
                       60.0 + 120 * r, text});
  return cards;
}

class PaletteSession : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<DocumentsFolder>("varda-palette");
    dir_ = folder_->dir();
  }
  void TearDown() override {
    Stop();
    folder_.reset();
  }

  // Preference lines of VARDA.ini read at start-up (English unless told).
  void Prefs(const std::string& lines) { folder_->WritePrefs("VARDA.ini", lines); }
  std::string File(const std::string& name, const std::string& bytes) {
    return folder_->WriteFile(name, bytes);
  }

  // Starts the host with the document (none when svg is empty) and shows the palette.
  void Start(const std::string& svg, const std::string& prefs = "language = ENGLISH\r\n") {
    Prefs(prefs);
    host::HostOptions o = BuildPluginOptions();
    o.preferencesFile = dir_ / "host-prefs.json";
    session_ = std::make_unique<host::Session>(o);
    FailOnDriverFailures(session_->host());
    if (!svg.empty()) {
      std::string error;
      ASSERT_NE(session_->open(File("cards.svg", svg), &error), nullptr) << error;
    }
    if (before_start_) before_start_(*session_);
    session_->start();
    driver_ = std::make_unique<host::ui::PaletteDriver>(ui());
    palette_ = ui().palette(kPalette);
    ASSERT_NE(palette_, nullptr);
    palette_->visible = true;
    Tick();
  }
  void Stop() {
    if (!session_) return;
    session_->shutdown();
    EXPECT_EQ(ui().driver().pending(), 0u) << "dialog answers left unused";
    EXPECT_EQ(session_->chooser().pending(), 0u) << "chooser answers left unused";
    session_.reset();
  }

  host::ui::UiModel& ui() { return session_->host().ui(); }
  host::ui::PaletteDriver& pd() { return *driver_; }
  host::ui::Dialog& pal() { return *ui().palette(kPalette); }
  host::Document& doc() { return *session_->current(); }
  PluginGlobals& merge() {
    return *static_cast<PluginGlobals*>(session_->host().plugin("VARDA")->globals);
  }
  // Half a second of the host's clock: the palette refreshes.
  void Tick() { session_->host().advance(30); }

  // Opens path through the flyout's "Open..." and the file chooser.
  void Open(const std::string& path) {
    session_->chooser().chooseFile(path);
    ASSERT_TRUE(pd().choose(pal(), -5, "Open..."));
    Tick();
  }
  host::ui::List& Records() { return *pal().item(1)->list; }
  std::vector<int> RecordIDs() {
    std::vector<int> ids;
    for (const auto& e : Records().entries) ids.push_back(e->id);
    return ids;
  }

  ArtObject* Art(const std::string& id) {
    ArtObject* found = nullptr;
    doc().forEachArt([&](ArtObject* a) {
      if (a->id == id) found = a;
    });
    return found;
  }
  // The record index composition was given for a card (its text frames' "QVTagID"),
  // or -1 when it was not composed.
  int ComposedRecord(const std::string& id) {
    ArtObject* card = Art(id);
    if (card == nullptr) return -2;
    for (ArtObject* c = card->first; c != nullptr; c = c->next)
      if (const host::Tag* t = c->findTag("QVTagID")) return std::stoi(t->value);
    return -1;
  }
  // The text of a card's text frame as it now stands (ASCII; other characters as '?').
  std::string CardText(const std::string& id) {
    ArtObject* card = Art(id);
    if (card == nullptr) return "<no card>";
    host::text::TextStore& store = *doc().textStore();
    for (ArtObject* c = card->first; c != nullptr; c = c->next) {
      if (c->textFrame == 0) continue;
      std::string out;
      for (char16_t u : store.story(store.storyOf(c->textFrame))->text())
        out += u < 0x80 ? static_cast<char>(u) : '?';
      return out;
    }
    return "<no text frame>";
  }
  // The window point over the centre of a card.
  ASPoint OverCard(const std::string& id) {
    host::Rect b = doc().bounds(Art(id));
    host::PixelPoint p =
        doc().view.artworkToWindow({(b.left + b.right) / 2, (b.top + b.bottom) / 2});
    return {p.h, p.v};
  }

  std::unique_ptr<DocumentsFolder> folder_;
  fs::path dir_;
  // Runs after the host's suites are in place and before the plug-ins start.
  std::function<void(host::Session&)> before_start_;
  std::unique_ptr<host::Session> session_;
  host::ui::Dialog* palette_ = nullptr;
  std::unique_ptr<host::ui::PaletteDriver> driver_;
};
