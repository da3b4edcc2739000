// A template tagged with the tag palette, saved as SVG and opened again: the
// tags written by the tag plug-in are those the merge plug-in's grammar reads.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "host/session/session.h"
#include "host/text/text_store.h"
#include "host/ui/palette_driver.h"
#include "host/ui/ui_model.h"
#include "host_boot.h"
#include "merge_engine/barcode_style.h"
#include "merge_engine/tag_grammar.h"

namespace fs = std::filesystem;

namespace {

// Runs two sessions over one document: the first tags three text frames from the tag palette and
// saves them, the second opens the saved SVG, reads the tags with the merge grammar and merges a
// record into one frame. The frames are told apart by their first letter, both when the caret is
// placed and when the texts are read back, so a tag has to go in behind that letter. The test
// folder carries preferences, template, tagged file and data from step to step. Answers to dialogs
// and the file chooser are prepared before the action that asks for them.
constexpr char kPaletteName[] = "AI-QUORIN_AIPLVARDATagPalette";
// The letters are the keys of the test: they must differ and stay first in their frames, or Texts
// would let one frame replace another.
constexpr char kTemplate[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200" viewBox="0 0 300 200">
  <text x="20" y="40" font-family="DejaVu Sans" font-size="12">F</text>
  <text x="20" y="80" font-family="DejaVu Sans" font-size="12">I</text>
  <text x="20" y="120" font-family="DejaVu Sans" font-size="12">Q</text>
</svg>)";

// Works unit by unit: ASCII is kept and any other UTF-16 unit becomes a question mark, so the
// length stays the same and a surrogate pair gives two marks.
std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

class TagRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.WritePrefs("VARDATag.ini", "language = ENGLISH\r\n");
    folder_.WriteFile("template.svg", kTemplate);
  }
  // The texts of the current document's frames, by their first letter.
  static std::map<char, std::string> Texts(host::Session& s) {
    std::map<char, std::string> texts;
    host::text::TextStore& store = *s.current()->textStore();
    for (host::text::FrameId f : store.frameIds()) {
      const std::string t = Narrow(store.story(store.storyOf(f))->text());
      // An empty frame has no first letter and is left out; of two frames with the same letter the
      // later one stays.
      if (!t.empty()) texts[t[0]] = t;
    }
    return texts;
  }
  DocumentsFolder folder_{"varda-tag-road"};
  // Declared after folder_ because it is initialised from it, and members are initialised in the
  // order of their declaration.
  const fs::path dir_ = folder_.dir();
};

TEST_F(TagRoad, TagsWrittenByTheTagPaletteAreReadByTheMergeGrammar) {
  {
    // The block ends this session before the next one is built, so the second starts from the
    // saved file.
    host::Session s(BuildPluginOptions());
    FailOnDriverFailures(s.host());
    std::string error;
    ASSERT_NE(s.open((dir_ / "template.svg").string(), &error), nullptr) << error;
    s.start();
    host::ui::PaletteDriver pd(s.host().ui());
    host::ui::Dialog* pal = pd.palette(kPaletteName);
    ASSERT_NE(pal, nullptr);
    pal->visible = true;
    for (const char* n : {"Name", "Code"}) {
      // The names go in as Name, then Code, which makes them rows 0 and 1 of the list for
      // pressEntry below.
      s.host().ui().driver().answer(16057).setText(4, n).press(1);
      pd.press(*pal, 6);
    }
    host::text::TextStore& store = *s.current()->textStore();
    auto caretAtEndOf = [&](char first) {
      for (host::text::FrameId f : store.frameIds()) {
        const host::text::StoryId story = store.storyOf(f);
        const std::u16string& t = store.story(story)->text();
        if (!t.empty() && t[0] == first) {
          const auto end = static_cast<int32_t>(t.size());
          // Start and end are equal, so this is a caret and not a selection: for the one-letter
          // text F it stands at 1.
          s.current()->textSelection = {f, {story, end, end}};
        }
      }
      s.host().advance(30);  // the palette follows the caret
    };
    caretAtEndOf('F');
    pd.pressEntry(*pal, 1, 0);  // Name
    pd.release();
    pd.press(*pal, 8);
    caretAtEndOf('I');
    pd.press(*pal, 9);
    caretAtEndOf('Q');
    pd.pressEntry(*pal, 1, 1);  // Code
    pd.release();
    s.host().ui().driver().answer(16254).setValue(4, 1).press(4).press(1);
    ASSERT_TRUE(pd.choose(*pal, -5, "Insert Barcode Tag"));
    ASSERT_TRUE(s.save((dir_ / "tagged.svg").string(), &error)) << error;
    s.shutdown();
  }

  host::Session again(BuildPluginOptions());
  std::string error;
  ASSERT_NE(again.open((dir_ / "tagged.svg").string(), &error), nullptr) << error;
  const auto texts = Texts(again);
  // Asserted first, as at() below throws for a letter that is missing.
  ASSERT_EQ(texts.size(), 3u);

  const std::string& field = texts.at('F');
  EXPECT_EQ(field, "F<!--Name-->");
  EXPECT_EQ(varda::ClassifyFrameText(field), varda::FrameTagKind::Field);
  const auto tag = varda::FindFieldTag(field);
  ASSERT_TRUE(tag.has_value());
  EXPECT_TRUE(tag->inBounds);
  EXPECT_EQ(tag->name, "Name");

  const std::string& image = texts.at('I');
  EXPECT_EQ(varda::ClassifyFrameText(image), varda::FrameTagKind::Image);
  const auto desc = varda::ParseImageTag(image);
  ASSERT_TRUE(desc.has_value());
  EXPECT_FALSE(desc->fixedPath);
  EXPECT_EQ(desc->value, "varda:image");

  const std::string& qr = texts.at('Q');
  EXPECT_EQ(varda::ClassifyFrameText(qr), varda::FrameTagKind::Barcode);
  const auto params = varda::BarcodeTagParameters(qr);
  ASSERT_TRUE(params.has_value());
  const varda::BarcodeTagStyle style =
      varda::ReadBarcodeTagStyle(*params, varda::SharedTagKeyLookup());
  EXPECT_TRUE(style.isQRCode);
  EXPECT_EQ(style.qrcode.eccLevel, 1);
  EXPECT_EQ(style.qrcode.version, 0);
  EXPECT_EQ(style.qrcode.encodeMode, 0);
  EXPECT_FLOAT_EQ(style.qrcode.cellSize, 0.5f);
  EXPECT_EQ(style.data, "[Code]");
  // The data keeps its brackets and DataColumnName takes them off: [Code] gives Code, the second
  // column of people.csv below.
  EXPECT_EQ(varda::DataColumnName(style.data), "Code");

  // The merge plug-in composes the tagged frame: its first record dragged
  // from the merge palette onto the frame.
  folder_.WritePrefs("VARDA.ini", "language = ENGLISH\r\n");
  // The header repeats the tag names; that is how Aoki, under Name, reaches the frame tagged Name.
  folder_.WriteFile("people.csv", "Name,Code\r\nAoki,A1\r\n");
  FailOnDriverFailures(again.host());
  again.start();
  host::ui::PaletteDriver pd(again.host().ui());
  host::ui::Dialog* merge = pd.palette("AI-QUORIN_AIPLVARDAPalette");
  ASSERT_NE(merge, nullptr);
  merge->visible = true;
  again.chooser().chooseFile(dir_ / "people.csv");
  ASSERT_TRUE(pd.choose(*merge, -5, "Open..."));
  again.host().advance(30);
  host::Document& doc = *again.current();
  ArtObject* frameArt = nullptr;
  doc.forEachArt([&](ArtObject* a) {
    // Objects without text have textFrame 0 and are passed over; once a frame is found, later
    // objects leave it alone.
    if (a->textFrame != 0 && frameArt == nullptr) {
      const host::text::TextStore& st = *doc.textStore();
      const std::u16string& t = st.story(st.storyOf(a->textFrame))->text();
      if (!t.empty() && t[0] == u'F') frameArt = a;
    }
  });
  ASSERT_NE(frameArt, nullptr);
  const host::Rect b = doc.bounds(frameArt);
  // The drag ends in the view, so the centre of the frame is turned from artwork into window
  // coordinates.
  const host::PixelPoint over =
      doc.view.artworkToWindow({(b.left + b.right) / 2, (b.top + b.bottom) / 2});
  pd.pressEntry(*merge, 1, 0, {320, 10});
  pd.moveTo({340, 10});
  pd.dragToView({over.h, over.v});
  pd.release();
  // The record's value takes the place of the whole tag, while the F in front of it stays.
  EXPECT_EQ(Texts(again).at('F'), "FAoki");
}

}  // namespace
