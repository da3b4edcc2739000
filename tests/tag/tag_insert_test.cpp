// Tags written at the document's text selection, with both real modules in
// a host session that has a document open.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "host/session/session.h"
#include "host/text/text_store.h"
#include "host/ui/palette_driver.h"
#include "host/ui/ui_model.h"
#include "host_boot.h"
#include "plugin_globals.h"
#include "taglist/tag_list.h"

namespace fs = std::filesystem;

namespace {

constexpr char kPaletteName[] = "AI-QUORIN_AIPLVARDATagPalette";
constexpr char kCard[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">
  <text x="20" y="50" font-family="DejaVu Sans" font-size="12">AB</text>
</svg>)";

// Keeps one char for each UTF-16 unit, with ? for anything beyond ASCII, so the size of Text()
// equals the length of the story and can serve as the end of a replace.
std::string U8(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

class TagInsert : public ::testing::Test {
 protected:
  // The ini file and the drawing have to be on disk before the session is built and opens the
  // card. The assertions stop the set-up if the card does not open or has other than one text
  // frame, since frame_ would then mean nothing.
  void SetUp() override {
    folder_.WritePrefs("VARDATag.ini", "language = ENGLISH\r\n");
    folder_.WriteFile("card.svg", kCard);
    s_ = std::make_unique<host::Session>(BuildPluginOptions());
    FailOnDriverFailures(s_->host());
    std::string error;
    ASSERT_NE(s_->open((dir_ / "card.svg").string(), &error), nullptr) << error;
    s_->start();
    pd_ = std::make_unique<host::ui::PaletteDriver>(ui());
    pal_ = pd_->palette(kPaletteName);
    ASSERT_NE(pal_, nullptr);
    pal_->visible = true;
    auto frames = s_->current()->textStore()->frameIds();
    ASSERT_EQ(frames.size(), 1u);
    frame_ = frames[0];
  }
  void TearDown() override {
    if (s_) s_->shutdown();
    EXPECT_EQ(ui().driver().pending(), 0u);
    // The palette driver was built on the session's UI, so it goes before the session does.
    pd_.reset();
    s_.reset();
  }

  host::ui::UiModel& ui() { return s_->host().ui(); }
  void Tick(int ticks = 30) { s_->host().advance(ticks); }
  PluginGlobals& tag() {
    return *static_cast<PluginGlobals*>(s_->host().plugin("VARDATag")->globals);
  }
  void AddTag(const std::string& name) {
    // The answer is queued before the press that opens the dialog: the name goes into item 4 and
    // item 1 accepts it.
    ui().driver().answer(16057).setText(4, name).press(1);
    pd_->press(*pal_, 6);
  }
  host::text::TextStore& store() { return *s_->current()->textStore(); }
  std::string Text() { return U8(store().story(store().storyOf(frame_))->text()); }
  void Select(int32_t start, int32_t end) {
    s_->current()->textSelection = {frame_, {store().storyOf(frame_), start, end}};
  }
  const host::text::TextSelection& Selection() { return s_->current()->textSelection; }

  DocumentsFolder folder_{"varda-tag-insert"};
  const fs::path dir_ = folder_.dir();
  std::unique_ptr<host::Session> s_;
  std::unique_ptr<host::ui::PaletteDriver> pd_;
  host::ui::Dialog* pal_ = nullptr;
  host::text::FrameId frame_{};
};

TEST_F(TagInsert, TagsGoBeforeTheSelectionAndTheCaretMovesToItsEnd) {
  AddTag("Zip");
  // The caret ends at the selection's end plus the tag's length. The Zip tag is 10 characters
  // long, so an end of 1 gives 11 and an end of 2 gives 12; the image tag is 25 long, so 1 gives
  // 26.
  struct Case {
    int start, end;  // the selection in "AB"
    int button;
    const char* text;
    int caret;
  } const cases[] = {
      {1, 1, 8, "A<!--Zip-->B", 11},  // insertion point: caret before B
      {0, 2, 8, "<!--Zip-->AB", 12},  // highlighted: caret after B
      {1, 1, 9, "A<!--varda:image=[Path]-->B", 26},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    store().story(store().storyOf(frame_))->replace(0, static_cast<int32_t>(Text().size()), u"AB");
    // The buttons follow the caret on each tick; a highlight made since keeps them.
    Select(1, 1);
    Tick();
    Select(cases[i].start, cases[i].end);
    pd_->press(*pal_, cases[i].button);
    EXPECT_EQ(Text(), cases[i].text) << "i:" << i;
    EXPECT_EQ(Selection().range.start, cases[i].caret) << "i:" << i;
    EXPECT_EQ(Selection().range.end, cases[i].caret) << "i:" << i;
  }
}

TEST_F(TagInsert, WithoutACaretTheInsertButtonsAreDisabled) {
  AddTag("Zip");
  s_->current()->textSelection = {};
  Tick();
  EXPECT_FALSE(pal_->item(8)->enabled);
  EXPECT_FALSE(pal_->item(9)->enabled);
  // Editing a tag works on the list and needs no caret, so item 7 stays enabled.
  EXPECT_TRUE(pal_->item(7)->enabled);
  Select(2, 2);
  Tick();
  EXPECT_TRUE(pal_->item(8)->enabled);
  EXPECT_TRUE(pal_->item(9)->enabled);
}

TEST_F(TagInsert, BarcodeAndQRTagsWithTheStartingValues) {
  AddTag("Zip");
  Select(0, 0);
  Tick();
  // Item 1 alone accepts the dialog as it opens, which gives JAN_LONG with the selected tag Zip as
  // DATA.
  ui().driver().answer(16254).press(1);
  ASSERT_TRUE(pd_->choose(*pal_, -5, "Insert Barcode Tag"));
  EXPECT_EQ(Text(),
            "<!--varda:barcode TYPE=JAN_LONG TOJI=RIGHT ELEMENTSIZE=1 DATA=[Zip] SHOWHRTEXT=TRUE "
            "CHECKDIGIT=TRUE-->AB");
  store().story(store().storyOf(frame_))->replace(0, static_cast<int32_t>(Text().size()), u"AB");
  Select(0, 0);
  Tick();
  // Value 1 in item 4 picks QRCODE, and the answer then presses the item, as a person's choice
  // would.
  ui().driver().answer(16254).setValue(4, 1).press(4).press(1);
  ASSERT_TRUE(pd_->choose(*pal_, -5, "Insert Barcode Tag"));
  EXPECT_EQ(Text(),
            "<!--varda:barcode TYPE=QRCODE ECCLEVEL=M VERSION=AUTO ENCODEMODE=AUTO "
            "SHOWHRTEXT=TRUE CELLSIZE=0.5 DATA=[Zip]-->AB");
  // Version 5, encoding 3, then the truncated height and an option text.
  store().story(store().storyOf(frame_))->replace(0, static_cast<int32_t>(Text().size()), u"");
  Select(0, 0);
  Tick();
  // No type is set here, yet QRCODE is expected: the dialog keeps the type accepted last time.
  // Value 3 in item 25 becomes BINARY.
  ui().driver().answer(16254).setValue(23, 5).setValue(25, 3).press(1);
  pd_->choose(*pal_, -5, "Insert Barcode Tag");
  EXPECT_EQ(Text(),
            "<!--varda:barcode TYPE=QRCODE ECCLEVEL=M VERSION=5 ENCODEMODE=BINARY "
            "SHOWHRTEXT=TRUE CELLSIZE=0.5 DATA=[Zip]-->");
  store().story(store().storyOf(frame_))->replace(0, static_cast<int32_t>(Text().size()), u"");
  Select(0, 0);
  Tick();
  // The kept QRCODE has to be undone, so item 4 goes back to 0. Item 19 brings TRUNCHEIGHT=5 and
  // the text of item 16 comes out as ITEM, in quotes.
  ui().driver().answer(16254).setValue(4, 0).press(4).press(19).setText(16, "abc").press(1);
  pd_->choose(*pal_, -5, "Insert Barcode Tag");
  EXPECT_EQ(Text(),
            "<!--varda:barcode TYPE=JAN_LONG TOJI=RIGHT ELEMENTSIZE=1 DATA=[Zip] ITEM=\"abc\" "
            "SHOWHRTEXT=TRUE CHECKDIGIT=TRUE TRUNCHEIGHT=5-->");
}

TEST_F(TagInsert, BarcodeWithoutASelectedTagIsRefusedWithTheAlert) {
  Select(0, 0);
  Tick();
  // The dialog still opens and takes its answer, but an alert follows and the text stays AB. The
  // alert is expected in Japanese although the ini file asks for English.
  ui().driver().answer(16254).press(1);
  ASSERT_TRUE(pd_->choose(*pal_, -5, "Insert Barcode Tag"));
  ASSERT_EQ(ui().driver().alerts().size(), 1u);
  EXPECT_EQ(ui().driver().alerts()[0], "データフィールドに指定するデータを選択して下さい。");
  EXPECT_EQ(Text(), "AB");
}

// The tracker tells the time in milliseconds of the host clock (ticks of
// 1/60 second): 119 ticks are 1983 or 1984 ms, 120 ticks are 2000 ms.
TEST_F(TagInsert, ASecondPressWithin2000MillisecondsInsertsTheTag) {
  AddTag("Name");
  AddTag("Zip");
  struct Case {
    int row;
    int wait;  // ticks
    const char* text;
  } const cases[] = {{0, 119, "<!--Name-->AB"}, {1, 120, "AB"}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    store().story(store().storyOf(frame_))->replace(0, static_cast<int32_t>(Text().size()), u"AB");
    Select(0, 0);
    // This press must insert nothing. In the second case it comes straight after the press that
    // inserted from row 0, and a tag written here would spoil the expected AB.
    pd_->pressEntry(*pal_, 1, cases[i].row);  // selects the row
    pd_->release();
    Tick(cases[i].wait);
    Select(0, 0);
    pd_->pressEntry(*pal_, 1, cases[i].row);
    pd_->release();
    EXPECT_EQ(Text(), cases[i].text) << "i:" << i;
  }
  // After 2000 ms the second press started a new one: a third press soon after inserts.
  Tick(30);
  // The caret is still at 0 and the text still AB from the last case; 30 ticks are 500 ms, well
  // within the limit.
  pd_->pressEntry(*pal_, 1, 1);
  pd_->release();
  EXPECT_EQ(Text(), "<!--Zip-->AB");
}

}  // namespace
