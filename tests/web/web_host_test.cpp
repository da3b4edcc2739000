// The browser's view of a session without a browser: a chooser opened by a
// File command runs in a nested loop on the UI thread while another thread
// sends the page's events, as the server's request threads do.
#include "host/web/web_host.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The size is in SVG pixels; at 0.75 points each, the page measures 150 x 75 points, the units the
// click test works in.
constexpr char kDoc[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">)"
    R"(<text x="10" y="40" font-family="DejaVu Sans" font-size="12">Hello</text></svg>)";

class WebHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string folder = (fs::temp_directory_path() / "varda-web-host-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    dir_ = folder;
    fs::create_directories(dir_ / "docs" / "inner");
    std::ofstream(dir_ / "docs" / "card.svg") << kDoc;
    std::ofstream(dir_ / "docs" / "notes.txt") << "not a document";
    // This file lies outside docs and has the same contents as card.svg, so a refusal to open it
    // comes from its place and not from what it holds.
    std::ofstream(dir_ / "secret.svg") << kDoc;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the UI loop here while steps() sends events from another thread.
  void Run(host::web::WebHost& web, const std::function<void()>& steps) {
    // web.run() holds the test's thread until the page thread has finished steps() and stops the
    // loop. The join comes before the return, so what steps() captured by reference outlives its
    // use, and the test may then read the session directly.
    std::thread page([&] {
      steps();
      web.loop().stop();
    });
    web.run();
    page.join();
  }
  static json Send(host::web::WebHost& web, json event) {
    // The event is handled on the UI thread while the caller blocks for the answer. Call this from
    // the page thread: on the loop's own thread it would wait for itself.
    return web.loop().post([&web, event] { return web.handle(event); }).get();
  }
  fs::path dir_;
};

TEST_F(WebHostTest, TheOpenChooserTakesOnlyNamesItOffersInTheFolderShown) {
  host::Session session;
  host::web::WebHost web(session, true);
  json opened;
  Run(web, [&] {
    // The File command waits in the chooser: its request is answered at once.
    std::future<json> open = web.loop().post([&web] {
      return web.handle({{"type", "file"}, {"op", "open"}});
    });
    // The answer has to arrive while the command is still waiting, because this same thread goes
    // on to send the events that finish it.
    EXPECT_EQ(open.get(), json({{"waiting", true}}));
    EXPECT_FALSE(Send(web, {{"type", "chooserBrowse"}, {"folder", (dir_ / "docs").string()}})
                     .contains("error"));
    json state = web.loop().post([&web] { return web.state(); }).get();
    std::vector<std::string> names;
    for (const json& e : state["chooser"]["entries"]) names.push_back(e["name"]);
    // Folders first; the filter keeps only documents.
    EXPECT_EQ(names, (std::vector<std::string>{"inner", "card.svg"}));
    struct Row {
      json event;
      const char* error;
    };
    // The first two names lead to a file that exists, so they fail for leaving the folder shown.
    // "notes.txt" is in the folder but filtered out, and "inner" is listed but is a folder. "docs"
    // is refused as a relative path, where the full path was accepted above.
    const Row rows[] = {
        {{{"type", "chooserChoose"}, {"name", "../secret.svg"}}, "not a name in the folder"},
        {{{"type", "chooserChoose"}, {"name", (dir_ / "secret.svg").string()}},
         "not a name in the folder"},
        {{{"type", "chooserChoose"}, {"name", ".."}}, "not a name in the folder"},
        {{{"type", "chooserChoose"}, {"name", "notes.txt"}}, "not offered"},
        {{{"type", "chooserChoose"}, {"name", "inner"}}, "no such file"},
        {{{"type", "chooserBrowse"}, {"folder", "docs"}}, "no such folder"},
        // While the chooser is open, nothing else reaches the host.
        {{{"type", "press"}, {"palette", 0}, {"item", 1}}, "a dialog is open"},
        {{{"type", "file"}, {"op", "save"}}, "a dialog is open"},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
      const json answer = Send(web, rows[i].event);
      // An answer without an error reads as "", so a row that is wrongly accepted fails the
      // comparison.
      EXPECT_EQ(answer.value("error", ""), rows[i].error) << "row " << i;
    }
    // The refusals above must leave the chooser open, or this valid choice would have nothing to
    // answer.
    EXPECT_EQ(Send(web, {{"type", "chooserChoose"}, {"name", "card.svg"}}), json({{"ok", true}}));
    opened = web.loop().post([&web] { return web.state(); }).get();
  });
  EXPECT_TRUE(opened["chooser"].is_null());
  ASSERT_NE(session.current(), nullptr);
  EXPECT_EQ(fs::path(session.current()->path), dir_ / "docs" / "card.svg");
}

TEST_F(WebHostTest, TypingAtTheCaretEditsTheFrameAndAnUndoTakesTheRunBack) {
  host::Session session;
  std::string error;
  ASSERT_NE(session.open((dir_ / "docs" / "card.svg").string(), &error), nullptr) << error;
  host::web::WebHost web(session, true);
  // Gives "?" unless the document has exactly one frame, so a lost or split frame fails the
  // comparison instead of being indexed. It reads the session, so while the loop runs it has to be
  // called on the loop's thread.
  const auto storyText = [&session] {
    const host::text::TextStore& store = *session.current()->textStore();
    const std::vector<host::text::FrameId> frames = store.frameIds();
    return frames.size() == 1 ? store.story(store.storyOf(frames[0]))->text() : u"?";
  };
  std::u16string typed;
  // Zoom 1 with the centre at 75, 37.5 makes window positions equal page points. The text's
  // baseline at 10, 40 in the SVG is then at 7.5, 30, and the click at 34, 28 falls just above it
  // and to the right of the word.
  Run(web, [&] {
    // The page (150 x 75 points) at 1:1 in a window of its size.
    Send(web, {{"type", "view"},
               {"zoom", 1},
               {"centerX", 75},
               {"centerY", 37.5},
               {"left", 0},
               {"top", 0},
               {"width", 150},
               {"height", 75}});
    // A click just after "Hello" with the text tool, typing and a Backspace.
    EXPECT_EQ(Send(web, {{"type", "artClick"}, {"tool", "text"}, {"x", 34}, {"y", 28}}),
              json({{"ok", true}}));
    // The text goes from "Hello" to "Hello w" and "Hello world!", and the Backspace then takes the
    // "!" away.
    for (const char* t : {" w", "orld!"})
      EXPECT_EQ(Send(web, {{"type", "textInput"}, {"text", t}}), json({{"ok", true}}));
    Send(web, {{"type", "textKey"}, {"key", "Backspace"}});
    web.loop()
        .post([&] {
          // The text leaves through typed; the empty json is just the posted function's result.
          typed = storyText();
          return json();
        })
        .get();
    // One undo has to take back both inputs and the Backspace together, as the check for "Hello"
    // after the run shows.
    EXPECT_EQ(Send(web, {{"type", "undo"}}), json({{"ok", true}}));
  });
  EXPECT_EQ(typed, u"Hello world");
  EXPECT_EQ(storyText(), u"Hello");
}

TEST_F(WebHostTest, AnExportThatLeavesAnImageOutSaysSo) {
  // The file exists but cannot be decoded, so the export meets a bad image rather than a missing
  // one.
  std::ofstream(dir_ / "docs" / "broken.png") << "not an image";
  std::ofstream(dir_ / "docs" / "photo.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
         R"(width="200" height="100"><image xlink:href="broken.png" x="10" y="10" width="50" )"
         R"(height="50"/></svg>)";
  host::Session session;
  std::string error;
  ASSERT_NE(session.open((dir_ / "docs" / "photo.svg").string(), &error), nullptr) << error;
  host::web::WebHost web(session, true);
  json state;
  Run(web, [&] {
    std::future<json> exported = web.loop().post([&web] {
      return web.handle({{"type", "file"}, {"op", "exportPdf"}});
    });
    EXPECT_EQ(exported.get(), json({{"waiting", true}}));
    // photo.pdf does not exist yet: a chooser for saving accepts a new name, whereas the one for
    // opening answers "no such file".
    EXPECT_EQ(Send(web, {{"type", "chooserChoose"}, {"name", "photo.pdf"}}), json({{"ok", true}}));
    state = web.loop().post([&web] { return web.state(); }).get();
  });
  EXPECT_TRUE(fs::exists(dir_ / "docs" / "photo.pdf"));
  // The assertion stops the test here if the count is wrong, before alerts[0] is read.
  ASSERT_EQ(state["alerts"].size(), 1u) << state["alerts"].dump();
  const std::string alert = state["alerts"][0];
  EXPECT_NE(alert.find("broken.png"), std::string::npos) << alert;
  EXPECT_NE(alert.find("left out"), std::string::npos) << alert;
}

TEST_F(WebHostTest, TheDocumentForThePageRunsNothing) {
  // The X delimiter is needed because the text contains a parenthesis followed by a quote, as in
  // the onload attribute, which would end a plain raw string early. The link's address has a
  // leading space and mixed case, so a plain match on "javascript:" at its start would miss it.
  std::ofstream(dir_ / "docs" / "active.svg") << R"X(<svg xmlns="http://www.w3.org/2000/svg"
    xmlns:xlink="http://www.w3.org/1999/xlink" width="200" height="100" onload="steal()">
  <script>steal()</script>
  <foreignObject width="10" height="10"><div>x</div></foreignObject>
  <a xlink:href=" JavaScript:steal()"><rect width="5" height="5" onclick="steal()"/></a>
  <text x="10" y="40" font-family="DejaVu Sans" font-size="12">Kept</text>
</svg>)X";
  host::Session session;
  std::string error;
  ASSERT_NE(session.open((dir_ / "docs" / "active.svg").string(), &error), nullptr) << error;
  host::web::WebHost web(session, true);
  const std::string svg = web.documentSvg();
  // The script, both handlers and the link all call steal, so that one word catches any of them
  // left behind under another spelling. The search is case-sensitive, and the other words are
  // spelled as in the input.
  for (const char* bad : {"steal", "<script", "foreignObject", "onload", "onclick", "JavaScript"})
    EXPECT_EQ(svg.find(bad), std::string::npos) << bad << " in " << svg;
  // Ordinary text has to survive, so an empty result cannot pass.
  EXPECT_NE(svg.find(">Kept<"), std::string::npos) << svg;
}

}  // namespace
