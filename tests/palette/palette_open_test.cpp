// Opening a data file from the palette: the record list, the titles, the file
// pop-up and the flyout's column entries; sorting; the column width dialog; the
// stored geometry.
#include "palette_session.h"

namespace {

constexpr char kMembers[] =
    "Name,Code,City\r\nSato,B2,Tokyo\r\nAoki,A1,Osaka\r\nKato,C3,Nagoya\r\n";

class PaletteOpen : public PaletteSession {};

TEST_F(PaletteOpen, OpenFillsTheRecordListUnderTheColumnTitles) {
  Start("");
  const std::string path = File("members.csv", kMembers);
  Open(path);
  EXPECT_EQ(RecordIDs(), (std::vector<int>{0, 1, 2}));
  EXPECT_STREQ(merge().aidbfname, path.c_str());
  // Titles 14 + column over the list, left to right.
  ASSERT_NE(pal().item(14), nullptr);
  EXPECT_EQ(pal().item(14)->text, "Name");
  EXPECT_EQ(pal().item(15)->text, "Code");
  EXPECT_EQ(pal().item(16)->text, "City");
  EXPECT_LT(pal().item(14)->bounds.left, pal().item(15)->bounds.left);
  // The file pop-up: the file, selected, then the search result; item 7 its name.
  const host::ui::List& popup = *pal().item(6)->list;
  ASSERT_EQ(popup.entries.size(), 2u);
  EXPECT_EQ(popup.entries[0]->text, path);
  EXPECT_TRUE(popup.entries[0]->selected());
  EXPECT_EQ(popup.entries[1]->text, "Search Result");
  EXPECT_EQ(pal().item(7)->text, "members.csv");
  // The flyout: 14 fixed entries, a separator, one entry per column.
  const host::ui::List& menu = *pal().item(-5)->list;
  ASSERT_EQ(menu.entries.size(), 18u);
  EXPECT_TRUE(menu.entries[14]->separator);
  EXPECT_EQ(menu.entries[15]->text, "Name");
  EXPECT_EQ(menu.entries[17]->text, "City");
  EXPECT_EQ(menu.entries[17]->id, 17);
  // After a tick: Save As and Show Path enabled, Save not (nothing changed).
  EXPECT_TRUE(menu.entries[2]->enabled);
  EXPECT_TRUE(menu.entries[5]->enabled);
  EXPECT_FALSE(menu.entries[1]->enabled);
  ASSERT_EQ(session_->chooser().shown().size(), 1u);
}

TEST_F(PaletteOpen, NoFileGivesUntitledAndTheSearchResultUnselected) {
  Start("");
  const host::ui::List& popup = *pal().item(6)->list;
  ASSERT_EQ(popup.entries.size(), 2u);
  EXPECT_EQ(popup.entries[0]->text, "UNTITLED");
  EXPECT_EQ(popup.entries[1]->text, "Search Result");
  EXPECT_EQ(popup.selectedCount(), 0);
  EXPECT_TRUE(Records().entries.empty());
  // A cancelled open changes nothing.
  session_->chooser().cancel(host::nav::ChooserKind::kOpenFile);
  pd().choose(pal(), -5, "Open...");
  EXPECT_STREQ(merge().aidbfname, "");
  EXPECT_EQ(merge().palette.csvList, nullptr);
}

TEST_F(PaletteOpen, JapaneseFlyoutTexts) {
  Start("", "language = JAPANESE\r\n");
  const host::ui::List& menu = *pal().item(-5)->list;
  ASSERT_EQ(menu.entries.size(), 14u);
  EXPECT_EQ(menu.entries[0]->text, "開く...");
  EXPECT_EQ(menu.entries[7]->text, "自動組版（キー指定）");
  EXPECT_EQ(menu.entries[10]->text, "データに戻す...");
  EXPECT_EQ(pal().item(6)->list->entries[1]->text, "検索結果");
  EXPECT_EQ(pal().item(3)->tip, "フォルダリストを表示");
}

TEST_F(PaletteOpen, AColumnTitledSaveSavesInsteadOfSorting) {
  Start("");
  const std::string path = File("save.csv", "Name,Save\nB,2\nA,1\n");
  Open(path);
  ASSERT_TRUE(pd().choose(pal(), -5, "Save"));       // the column entry: the fixed one is disabled
  EXPECT_EQ(RecordIDs(), (std::vector<int>{0, 1}));  // not sorted
  EXPECT_EQ(merge().palette.sortColumn, -1);
  const std::string written = ReadAll(path);
  EXPECT_NE(written, "Name,Save\nB,2\nA,1\n") << "the file was saved again";
  EXPECT_NE(written.find("\"B\""), std::string::npos);
}

TEST_F(PaletteOpen, SortByAColumnKeepsTheSelectionAndIsNotRepeated) {
  Start("");
  Open(File("members.csv", kMembers));
  pd().pressEntry(pal(), 1, 2);  // Kato
  ASSERT_TRUE(pd().choose(pal(), -5, "Code"));
  EXPECT_EQ(RecordIDs(), (std::vector<int>{1, 0, 2}));  // A1, B2, C3
  EXPECT_TRUE(pal().item(-5)->list->entries[16]->checked);
  ASSERT_EQ(Records().selectedCount(), 1);
  EXPECT_EQ(Records().selected()->id, 2);
  // The sort column again, after another open: nothing happens.
  Open(File("members.csv", kMembers));
  ASSERT_TRUE(pd().choose(pal(), -5, "Code"));
  EXPECT_EQ(RecordIDs(), (std::vector<int>{0, 1, 2}));
  ASSERT_TRUE(pd().choose(pal(), -5, "City"));  // Nagoya, Osaka, Tokyo
  EXPECT_EQ(RecordIDs(), (std::vector<int>{2, 1, 0}));
  EXPECT_FALSE(pal().item(-5)->list->entries[16]->checked);
}

TEST_F(PaletteOpen, ColumnWidthDialogSetsTheWidthAndTheScrollbar) {
  Start("");
  Open(File("members.csv", kMembers));
  // 3 columns of 100 fit in the list: scrollbar 12 disabled, maximum 0.
  EXPECT_FALSE(pal().item(12)->enabled);
  EXPECT_EQ(pal().item(12)->max, 0);
  // Cancel keeps the width.
  ui().driver().answer(17162).setText(4, "7").press(2);
  pd().press(pal(), 16);
  EXPECT_EQ(merge().palette.csvList->GetWidth(2), 100);
  EXPECT_EQ(ui().driver().dialogs().back().texts.at(4), "100");
  // Not a number: 0.
  ui().driver().answer(17162).setText(4, "wide").press(1);
  pd().press(pal(), 15);
  EXPECT_EQ(merge().palette.csvList->GetWidth(1), 0);
  ui().driver().answer(17162).setText(4, "500").press(1);
  pd().press(pal(), 14);
  EXPECT_EQ(merge().palette.csvList->GetWidth(0), 500);
  const ASRect list = pal().item(1)->bounds;
  EXPECT_EQ(pal().item(12)->max, 600 - (list.right - list.left));
  EXPECT_TRUE(pal().item(12)->enabled);
  // Scrolled to its end, the titles move left by the scrollbar's value.
  const int max = pal().item(12)->max;
  pd().setScrollbar(pal(), 12, max);
  ASSERT_NE(pal().item(14), nullptr);
  EXPECT_EQ(pal().item(14)->bounds.left, list.left - max);
  ASSERT_NE(pal().item(16), nullptr);
  EXPECT_EQ(pal().item(16)->bounds.left, list.left + 500 - max);
}

TEST_F(PaletteOpen, GeometryIsStoredAtShutdownAndRestored) {
  struct Case {
    int height;
    int want_width, want_height;
  } const cases[] = {{250, 400, 250}, {29, 317, 129}, {30, 400, 129}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    Start("");
    ASRect moved{50, 60, 450, 60 + cases[i].height};
    pal().setBounds(moved);  // the limits apply: 30 high becomes 129
    pal().bounds = moved;    // but what the host stores is what the user left
    Stop();
    Start("");
    EXPECT_EQ(pal().bounds.left, 50) << "i:" << i;
    EXPECT_EQ(pal().bounds.top, 60) << "i:" << i;
    EXPECT_EQ(pal().width(), cases[i].want_width) << "i:" << i;
    EXPECT_EQ(pal().height(), cases[i].want_height) << "i:" << i;
    Stop();
    std::error_code ec;
    fs::remove(dir_ / "host-prefs.json", ec);
  }
}

TEST_F(PaletteOpen, ResizingLaysTheItemsOutAgain) {
  Start("");
  pd().resize(pal(), 640, 300);
  Tick();
  EXPECT_EQ(pal().item(1)->bounds.right, 641);
  EXPECT_EQ(pal().item(2)->bounds.top, 285);
  // Only the height changes: still laid out.
  pd().resize(pal(), 640, 200);
  Tick();
  EXPECT_EQ(pal().item(2)->bounds.top, 185);
}

TEST_F(PaletteOpen, ShutdownAsksToSaveAnEditedDataFile) {
  struct Case {
    int press;  // 1 Save, 5 Don't Save
    bool saved;
  } const cases[] = {{1, true}, {5, false}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    Start("");
    const std::string path = File("edit.csv", "Name\nA\n");
    Open(path);
    merge().palette.csvList->SetData(0, 0, "Changed");
    ASSERT_TRUE(merge().palette.csvList->GetDirty());
    ui().driver().answer(17161).press(cases[i].press);
    session_->shutdown();
    const std::string text = ReadAll(path);
    EXPECT_EQ(text.find("Changed") != std::string::npos, cases[i].saved) << "i:" << i;
    const auto& shown = ui().driver().dialogs();
    ASSERT_FALSE(shown.empty()) << "i:" << i;
    EXPECT_EQ(shown.back().id, 17161) << "i:" << i;
    Stop();
  }
}

}  // namespace
