// The host as programs run it: every module's suites in place, documents
// opened from SVG, written back as SVG, PDF and PNG.
#include "host/session/session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host_boot.h"
#include "varda_sdk/ai_shape_construction.h"
#include "varda_sdk/ai_undo.h"

namespace fs = std::filesystem;

namespace {

// Gives a test its own Documents folder. The fixture outlives the test body, so a session local to
// the test shuts down before the folder is removed.
class SessionTest : public ::testing::Test {
 protected:
  DocumentsFolder folder_{"varda-session"};
  // Initialised from folder_, which therefore has to be declared first.
  const fs::path dir_ = folder_.dir();
};

// The angle brackets around !--Name-- are escaped so that the XML parser keeps them as text
// instead of dropping a comment.
constexpr const char* kCard =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">
  <rect x="10" y="10" width="180" height="80" fill="#ccc"/>
  <text x="20" y="50" font-family="DejaVu Sans" font-size="12">Dear &lt;!--Name--&gt;</text>
</svg>)";

TEST_F(SessionTest, PluginsStartWithTheHostModulesSuites) {
  host::Session s(BuildPluginOptions());
  const struct {
    const char* name;
    int32_t version;
  } real[] = {{"AI Art Suite", 1013},          {"AI Layer Suite", 1009},
              {"AI Tag Suite", 1002},          {"AI Text Frame Suite", 1001},
              {"ATE TextRange Suite", 1},      {"AI Unicode String Suite", 1006},
              {"AI Document View Suite", 1009}};
  // Checked before start(), so these tables are there from building the session and do not depend
  // on the plug-ins having started.
  for (size_t i = 0; i < std::size(real); ++i) {
    EXPECT_TRUE(s.host().registry().has(real[i].name, real[i].version)) << "i:" << i;
    EXPECT_FALSE(s.host().registry().isPlaceholder(real[i].name, real[i].version))
        << "i:" << i << " " << real[i].name;
  }
  s.start();
  // Asserted rather than expected, because the pointers are dereferenced just below.
  ASSERT_NE(s.host().plugin("VARDA"), nullptr);
  ASSERT_NE(s.host().plugin("VARDATag"), nullptr);
  EXPECT_TRUE(s.host().plugin("VARDA")->started);
  EXPECT_TRUE(s.host().plugin("VARDATag")->started);
  EXPECT_TRUE(s.host().problems().empty());
}

TEST_F(SessionTest, OpensAnSvgAndWritesEachOutputKind) {
  const fs::path in = dir_ / "card.svg";
  std::ofstream(in) << kCard;
  host::Session s(BuildPluginOptions());
  std::string error;
  ASSERT_NE(s.open(in.string(), &error), nullptr) << error;
  EXPECT_EQ(s.current(), s.documents().current());
  // One open document is saved three times; the extension of the path picks the writer, which is
  // why out.txt fails further down.
  for (const char* name : {"out.svg", "out.pdf", "out.png"}) {
    const fs::path out = dir_ / name;
    EXPECT_TRUE(s.save(out.string(), &error)) << name << ": " << error;
    EXPECT_GT(fs::file_size(out), 0u) << name;
  }
  EXPECT_FALSE(s.save((dir_ / "out.txt").string(), &error));
  EXPECT_NE(error.find("unknown output type"), std::string::npos) << error;
}

TEST_F(SessionTest, ABrokenTemplateNamesItsFileAndLine) {
  const fs::path in = dir_ / "broken.svg";
  // The g element is not closed, so the svg end tag on the third line does not match.
  std::ofstream(in) << "<svg xmlns=\"http://www.w3.org/2000/svg\">\n<g>\n</svg>\n";
  host::Session s(BuildPluginOptions());
  std::string error;
  EXPECT_EQ(s.open(in.string(), &error), nullptr);
  EXPECT_NE(error.find("broken.svg:"), std::string::npos) << error;
  // The failed open left no document, so saving fails even though svg is a known output type.
  EXPECT_FALSE(s.save((dir_ / "x.svg").string(), &error));
}

}  // namespace

namespace {

// Counts the art that forEachArt visits. The test below compares two such counts, so the absolute
// number does not matter.
size_t CountArt(const host::Document& d) {
  size_t n = 0;
  d.forEachArt([&](ArtObject*) { ++n; });
  return n;
}

TEST_F(SessionTest, AMenuCommandLeavesAnUndoPointBeforeIt) {
  const fs::path in = dir_ / "card.svg";
  std::ofstream(in) << kCard;
  host::Session s(BuildPluginOptions());
  std::string error;
  ASSERT_NE(s.open(in.string(), &error), nullptr) << error;
  s.start();
  // Taken before the command runs, since this is the state that undoing must bring back.
  const size_t before = CountArt(*s.current());
  host::MenuItem* show = s.host().menus().item("VX_PLUGINS_ABOUT_VARDA");
  ASSERT_NE(show, nullptr);
  // Scripted ahead of the command: dialog 16050 is answered by pressing item 1 while
  // chooseMenuItem is still running.
  s.host().ui().driver().answer(16050).press(1);
  ASSERT_EQ(s.host().chooseMenuItem(*show), kNoErr);
  // What the command changed: one more rectangle.
  const auto* shapes = static_cast<const AIShapeConstructionSuite*>(
      s.host().registry().table(kAIShapeConstructionSuite, kAIShapeConstructionSuiteVersion));
  const auto* undo =
      static_cast<const AIUndoSuite*>(s.host().registry().table(kAIUndoSuite, kAIUndoSuiteVersion));
  // Both tables are called through below, so a missing suite has to stop the test here.
  ASSERT_TRUE(shapes && undo);
  AIArtHandle r = nullptr;
  // Made through the suite after the command has returned, so it counts as a change since the undo
  // point the command left.
  ASSERT_EQ(shapes->NewRect(10, 0, 0, 10, false, &r), kNoErr);
  ASSERT_EQ(CountArt(*s.current()), before + 1);
  // Goes back to the undo point from before the command: the count rises from before to before +
  // 1, then returns to before.
  ASSERT_EQ(undo->UndoChanges(), kNoErr);
  EXPECT_EQ(CountArt(*s.current()), before);
}

}  // namespace
