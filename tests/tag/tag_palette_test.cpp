// The tag palette with both real modules loaded, driven as a person would.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cp932.h"
#include "host/nav/chooser.h"
#include "host/ui/palette_driver.h"
#include "host/ui/ui_model.h"
#include "plugin_globals.h"
#include "plugin_host.h"
#include "taglist/tag_list.h"

namespace {

constexpr char kPaletteName[] = "AI-QUORIN_AIPLVARDATagPalette";

class TagPalette : public PluginHostTest {
 protected:
  // Language 1 is English and 0 is Japanese. The navigation suite and the ini file are set up in
  // the callback given to Boot, so that the plug-in finds both when it starts. The palette is then
  // made visible and given a Tick before the test goes on.
  void Start(int language = 1) {
    Boot([&](host::Host& h) {
      h.registry().add(host::nav::navigationSuiteEntry());
      SetLanguage("VARDATag.ini", language);
    });
    chooser_.setFailureHandler([](const std::string& m) { ADD_FAILURE() << "chooser: " << m; });
    pal_ = driver_().palette(kPaletteName);
    ASSERT_NE(pal_, nullptr);
    pal_->visible = true;
    Tick();
  }
  // Built on first use because it needs the host's UI, so call it only after Boot.
  host::ui::PaletteDriver& driver_() {
    if (!pd_) pd_ = std::make_unique<host::ui::PaletteDriver>(h().ui());
    return *pd_;
  }
  void Tick() { h().advance(30); }
  PluginGlobals& tag() { return *static_cast<PluginGlobals*>(plugin("VARDATag").globals); }

  // The names the tag list shows, in order (UTF-8).
  std::vector<std::string> Shown() {
    // Each row's userData points at the record in the tag list, so the names come from the records
    // and not from the rows' own text. A row without a record or name shows up as ?.
    std::vector<std::string> names;
    host::ui::Item* list = pal_->item(1);
    for (const auto& e : list->list->entries) {
      auto* r = static_cast<AIQVEditCSVRecord*>(e->userData);
      names.push_back(r != nullptr && r->name != nullptr ? Utf8FromCp932(r->name) : "?");
    }
    return names;
  }
  // Gives the first selected row from the top, or -1 when none is selected.
  int SelectedRow() {
    host::ui::Item* list = pal_->item(1);
    for (size_t i = 0; i < list->list->entries.size(); ++i)
      if (list->list->entries[i]->selected()) return static_cast<int>(i);
    return -1;
  }
  void AddTag(const std::string& name) {
    h().ui().driver().answer(16057).setText(4, name).press(1);
    driver_().press(*pal_, 6);
  }
  // Item -5 is the palette's flyout menu, and the entry is picked by its text in the current
  // language.
  bool Choose(const std::string& text) { return driver_().choose(*pal_, -5, text); }
  std::string Path(const std::string& name) const { return documents_ + "/" + name; }
  std::string ReadFile(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }

  host::nav::Chooser chooser_;
  std::unique_ptr<host::ui::PaletteDriver> pd_;
  host::ui::Dialog* pal_ = nullptr;
};

TEST_F(TagPalette, TagsAreAddedEditedRemovedAndSaved) {
  Start();
  EXPECT_STREQ(tag().aidbfname, "UNTITLED");
  for (const char* n : {"Name", "Zip", "Tel"}) AddTag(n);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Name", "Zip", "Tel"}));
  EXPECT_EQ(SelectedRow(), 2);  // the new tag is selected
  // Adding the first tag to an untitled palette is enough to have a list; no New or Open comes
  // before it.
  ASSERT_NE(tag().tagList, nullptr);
  EXPECT_TRUE(tag().tagList->IsDirty());

  // Saving an untitled list proposes UNTITLED.csv.
  chooser_.saveAs(Path("tags"));
  Tick();
  ASSERT_TRUE(Choose("Save"));
  EXPECT_EQ(chooser_.shown().back().proposed, "UNTITLED.csv");
  // The person typed tags without an ending, and the saved file and the shown name both gain .csv.
  EXPECT_EQ(ReadFile("tags.csv"), "Name,Zip,Tel,\r");
  EXPECT_STREQ(tag().aidbfname, "tags.csv");
  EXPECT_FALSE(tag().tagList->IsDirty());

  // Editing without a change leaves the list clean; a new name marks it.
  driver_().pressEntry(*pal_, 1, 1);
  // Row 1, Zip, was selected above. This answer accepts the dialog with the name as it stands,
  // which must not count as a change.
  h().ui().driver().answer(16057).press(1);
  driver_().press(*pal_, 7);
  EXPECT_FALSE(tag().tagList->IsDirty());
  // The row stays selected after an edit, so it needs no new press before the next one.
  h().ui().driver().answer(16057).setText(4, "Postcode").press(1);
  driver_().press(*pal_, 7);
  EXPECT_TRUE(tag().tagList->IsDirty());
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Name", "Postcode", "Tel"}));

  // Remove: Cancel keeps the tag, OK removes it.
  h().ui().driver().answer(17151).press(2);
  driver_().press(*pal_, 10);
  EXPECT_EQ(Shown().size(), 3u);
  // Row 1 has been the selected one since the edits, so it is Postcode that goes.
  h().ui().driver().answer(17151).press(1);
  driver_().press(*pal_, 10);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Name", "Tel"}));

  Tick();
  // The list has a path by now, so Save writes straight to it and no chooser answer is queued.
  ASSERT_TRUE(Choose("Save"));
  EXPECT_EQ(ReadFile("tags.csv"), "Name,Tel,\r");
}

TEST_F(TagPalette, ImportSkipsNamesTheListHasAndTxtIsNotOffered) {
  Start();
  AddTag("b");
  // The list already holds b. From the file, a is new, b is there already, and the last a, with
  // the line end behind it, meets the a just added. The result is b, a: old tags first, new ones
  // after.
  WriteFile("more.csv", "a,b,a\r\n");
  // Put beside the .csv file, so that its absence from the offered names comes from the filter and
  // not from a missing file.
  WriteFile("more.txt", "x,y\r\n");
  chooser_.chooseFile(Path("more.csv"));
  ASSERT_TRUE(Choose("Import..."));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(std::count(chooser_.shown().back().offered.begin(),
                       chooser_.shown().back().offered.end(), "more.txt"),
            0);
}

TEST_F(TagPalette, TheListShowsCursor16050) {
  Start();
  EXPECT_EQ(pal_->item(1)->cursor, 16050);
  // The number alone would prove little, so the cursor must also be found in the plug-in's own
  // resources.
  EXPECT_NE(h().ui().resources().cursor("VARDATag", 16050), nullptr);
}

// Shutdown removes the temporary search-result file under both names, as the
// merge plug-in does.
TEST_F(TagPalette, ShutdownRemovesTheSearchResultFiles) {
  Start();
  const std::string folder = documents_ + "/Adobe/Illustrator/VARDATag";
  std::filesystem::create_directories(folder);
  // The list file is there as a check on the others: shutdown may take the two search results but
  // must leave it alone.
  for (const char* name : {"Search Result", "検索結果", "tags.csv"})
    std::ofstream(folder + "/" + name) << "x";
  // Shut down by the test itself, since the files can be judged only after that.
  h().shutdown();
  EXPECT_FALSE(std::filesystem::exists(folder + "/Search Result"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/検索結果"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/tags.csv"));
}

TEST_F(TagPalette, SortedAndUnsortedDisplayAndTheSearchView) {
  Start();
  for (const char* n : {"B", "A", "B"}) AddTag(n);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"B", "A", "B"}));
  Tick();
  // The same entry switches sorting on and off. It changes the order shown, not the list, so the
  // second choice brings back B, A, B.
  ASSERT_TRUE(Choose("Sort"));
  EXPECT_EQ(tag().sortMode, 1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B", "B"}));
  // The two B entries keep list order: the first B (index 0) comes first.
  EXPECT_EQ(pal_->item(1)->list->entries[1]->id, 0);
  // The id of a row is the index of its record. B, A, B have 0, 1 and 2, so the sorted rows carry
  // 1, 0, 2.
  EXPECT_EQ(pal_->item(1)->list->entries[2]->id, 2);
  Tick();
  // Entry 13 of the flyout is Sort, counting from 0 with the separators included.
  EXPECT_TRUE(pal_->item(-5)->list->entries[13]->checked);
  ASSERT_TRUE(Choose("Sort"));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"B", "A", "B"}));

  // Search shows only the found names; the file entry brings every name back.
  h().ui().driver().answer(17154).setText(5, "a").press(1);
  // The search ignores case: a small a finds the tag A.
  driver_().press(*pal_, 11);
  // The name in the globals follows the view, so during a search it is not the name of the list's
  // file.
  EXPECT_STREQ(tag().aidbfname, "Search Result");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(pal_->item(4)->text, "Search Result");
  ASSERT_TRUE(driver_().choose(*pal_, 3, "UNTITLED"));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"B", "A", "B"}));
  EXPECT_EQ(pal_->item(4)->text, "UNTITLED");
  // The result of the last search is kept, so going back to it needs no new dialog.
  ASSERT_TRUE(driver_().choose(*pal_, 3, "Search Result"));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A"}));
  // A flyout event without a matching entry is taken as the pop-up's choice.
  pal_->item(3)->text = "UNTITLED";
  driver_().dismiss(*pal_, -5);
  EXPECT_STREQ(tag().aidbfname, "UNTITLED");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"B", "A", "B"}));
}

// Editing rewrites the row in place and does not sort again. B at row 1 becomes 0, which sorts
// before A, yet it stays below A until the rows are built anew.
TEST_F(TagPalette, AnEditedNameKeepsItsPlaceUntilTheNextRebuild) {
  Start();
  for (const char* n : {"B", "A"}) AddTag(n);
  Tick();
  ASSERT_TRUE(Choose("Sort"));
  ASSERT_EQ(Shown(), (std::vector<std::string>{"A", "B"}));
  driver_().pressEntry(*pal_, 1, 1);  // B
  h().ui().driver().answer(16057).setText(4, "0").press(1);
  driver_().press(*pal_, 7);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "0"}));
  Tick();
  // The first choice turns sorting off and the second turns it on again; each builds the rows
  // anew, and the second puts 0 above A.
  ASSERT_TRUE(Choose("Sort"));
  ASSERT_TRUE(Choose("Sort"));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"0", "A"}));
  EXPECT_EQ(SelectedRow(), 0);  // the edited tag stays selected
}

TEST_F(TagPalette, LayoutFollowsTheSize) {
  Start();
  struct Case {
    int width, height;
  } const cases[] = {{317, 129}, {400, 129}, {400, 300}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    driver_().resize(*pal_, cases[i].width, cases[i].height);
    Tick();
    const int w = cases[i].width, hgt = cases[i].height;
    // The buttons are placed from the right edge and keep a width of 31. At 400 wide, New Tag runs
    // from 205 to 236 and Search from 355 to 386.
    EXPECT_EQ(pal_->item(6)->bounds.left, w - 195) << "i:" << i;
    EXPECT_EQ(pal_->item(6)->bounds.right, w - 164) << "i:" << i;
    EXPECT_EQ(pal_->item(11)->bounds.left, w - 45) << "i:" << i;
    EXPECT_EQ(pal_->item(11)->bounds.right, w - 14) << "i:" << i;
    // The buttons and the list are both placed from the bottom edge. At 300 high, Search starts at
    // 285 and the list ends at 286.
    EXPECT_EQ(pal_->item(11)->bounds.top, hgt - 15) << "i:" << i;
    EXPECT_EQ(pal_->item(1)->bounds.bottom, hgt - 14) << "i:" << i;
    EXPECT_EQ(pal_->item(2)->bounds.right, w) << "i:" << i;
  }
  // 317 wide: New Tag at 122 to 153, Search at 272 to 303.
  driver_().resize(*pal_, 317, 129);
  Tick();
  // Coming back from a larger size must give the same places as the first case, so the layout
  // depends on the size alone and not on the steps before it.
  EXPECT_EQ(pal_->item(6)->bounds.left, 122);
  EXPECT_EQ(pal_->item(6)->bounds.right, 153);
  EXPECT_EQ(pal_->item(11)->bounds.left, 272);
  EXPECT_EQ(pal_->item(11)->bounds.right, 303);
  EXPECT_EQ(pal_->item(6)->tip, "New Tag");
  // Pairs of a button and its picture number. The loop checks the number and also that the
  // plug-in's resources hold such a picture.
  const int pictures[][2] = {{6, 16256}, {7, 16253},  {8, 16251},
                             {9, 16261}, {10, 16252}, {11, 16259}};
  for (const auto& p : pictures) {
    EXPECT_EQ(pal_->item(p[0])->picture, p[1]) << "item " << p[0];
    EXPECT_NE(h().ui().resources().picture("VARDATag", p[1]), nullptr) << "item " << p[0];
  }
}

TEST_F(TagPalette, FlyoutAndTipsInJapanese) {
  Start(0);
  // An empty text stands for a separator. The position in this table is also the id expected of
  // the entry, so an entry added in the middle shifts those after it.
  const char* texts[] = {"新規",
                         "開く...",
                         "保存",
                         "別名で保存...",
                         "読込み...",
                         "",
                         "タグの追加...",
                         "タグの編集...",
                         "タグの挿入",
                         "画像タグの挿入",
                         "バーコードタグの挿入",
                         "タグの削除",
                         "",
                         "並替え",
                         "",
                         "検索..."};
  const auto& entries = pal_->item(-5)->list->entries;
  // Stops the test on a wrong count, because the loop below would otherwise read past the end of
  // texts.
  ASSERT_EQ(entries.size(), 16u);
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i]->text, texts[i]) << "i:" << i;
    EXPECT_EQ(entries[i]->id, static_cast<int>(i)) << "i:" << i;
    EXPECT_EQ(entries[i]->separator, texts[i][0] == '\0') << "i:" << i;
  }
  EXPECT_EQ(pal_->item(6)->tip, "タグの追加");
  EXPECT_EQ(pal_->item(11)->tip, "検索");
}

TEST_F(TagPalette, RowsDrawTheirNameAndSelection) {
  Start();
  AddTag("Name");
  AddTag("Zip");
  // Zip was added last and is therefore the selected row; row 0 is drawn for comparison.
  host::ui::Drawer selected = driver_().drawEntry(*pal_, 1, 1);
  host::ui::Drawer plain = driver_().drawEntry(*pal_, 1, 0);
  // Drops the drawing steps that carry no text, so that each row must draw its own name once and
  // no other text.
  auto texts = [](const host::ui::Drawer& d) {
    std::vector<std::string> t;
    for (const auto& op : d.ops)
      if (!op.text.empty()) t.push_back(op.text);
    return t;
  };
  EXPECT_EQ(texts(selected), (std::vector<std::string>{"Zip"}));
  EXPECT_EQ(texts(plain), (std::vector<std::string>{"Name"}));
}

TEST_F(TagPalette, GeometryIsReadAtStartAndStoredAtShutdown) {
  // Calls Boot directly and not Start, so the stored geometry is in the host's preferences before
  // the palette is made.
  Boot([&](host::Host& h) {
    h.registry().add(host::nav::navigationSuiteEntry());
    h.preferences().put(kPaletteName, "kADM_DPWrtCountStr", int32_t{4});
    h.preferences().put(kPaletteName, "kADM_DPLocationStr", ASPoint{300, 250});
    h.preferences().put(kPaletteName, "kADM_DPSizeStr", ASPoint{400, 200});
  });
  pal_ = driver_().palette(kPaletteName);
  ASSERT_NE(pal_, nullptr);
  EXPECT_EQ(pal_->bounds.left, 300);
  EXPECT_EQ(pal_->bounds.top, 250);
  EXPECT_EQ(pal_->width(), 400);
  EXPECT_EQ(pal_->height(), 200);
  // A size other than the stored one, so that the values read after shutdown can come only from
  // the palette's last state.
  driver_().resize(*pal_, 500, 150);
  h().shutdown();
  auto size = h().preferences().get(kPaletteName, "kADM_DPSizeStr");
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(std::get<ASPoint>(*size).h, 500);
  EXPECT_EQ(std::get<ASPoint>(*size).v, 150);
  auto count = h().preferences().get(kPaletteName, "kADM_DPWrtCountStr");
  ASSERT_TRUE(count.has_value());
  // Each shutdown adds one to the count read at the start: 4 becomes 5.
  EXPECT_EQ(std::get<int32_t>(*count), 5);
}

// The merge palette's rule too: the next start puts the palette back.
TEST_F(TagPalette, TheFirstShutdownStoresAWriteCountOfOne) {
  Boot([&](host::Host& h) { h.registry().add(host::nav::navigationSuiteEntry()); });
  // With no count stored beforehand, the shutdown starts it at 1.
  h().shutdown();
  auto count = h().preferences().get(kPaletteName, "kADM_DPWrtCountStr");
  ASSERT_TRUE(count.has_value());
  EXPECT_EQ(std::get<int32_t>(*count), 1);
}

TEST_F(TagPalette, AStoredHeightOf29OrLessGivesTheDefaultSize) {
  Boot([&](host::Host& h) {
    h.registry().add(host::nav::navigationSuiteEntry());
    h.preferences().put(kPaletteName, "kADM_DPWrtCountStr", int32_t{1});
    h.preferences().put(kPaletteName, "kADM_DPLocationStr", ASPoint{10, 20});
    // A height of 29 is not accepted, and the stored width of 400 is dropped with it, which gives
    // 317 by 129. The stored location is still used.
    h.preferences().put(kPaletteName, "kADM_DPSizeStr", ASPoint{400, 29});
  });
  pal_ = driver_().palette(kPaletteName);
  ASSERT_NE(pal_, nullptr);
  EXPECT_EQ(pal_->bounds.left, 10);
  EXPECT_EQ(pal_->width(), 317);
  EXPECT_EQ(pal_->height(), 129);
}

}  // namespace
