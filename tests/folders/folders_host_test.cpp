// The folder list, the searches and the settings of the merge palette, driven
// through the host and its scripted driver on a temporary tree.
#include <filesystem>

#include "cp932.h"
#include "host/datafile/data_files.h"
#include "host/nav/chooser.h"
#include "host/ui/palette_driver.h"
#include "host/ui/ui_model.h"
#include "plugin_globals.h"
#include "plugin_host.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Key under which the driver finds the palette, both after a boot and after the palette has been
// replaced.
constexpr char kPalette[] = "AI-QUORIN_AIPLVARDAPalette";

// Boots the host on a temporary tree and plays the user. A test creates folders, calls
// DocumentsFolders, queues the answers for choosers and dialogs, and only then presses the item
// that opens them. Palette items used here: 1 records, 3 show or hide the folder list, 4 folder
// list, 6 file pop-up, 8 add folder, 9 remove folder, 10 search folders, 11 search records, 13
// scrollbar of the folder list. Tests that loop over cases call TearDown after each one and boot
// again, while the temporary tree stays.
class FoldersHost : public PluginHostTest {
 protected:
  // Looked up on every call, because a test may boot several times and a kept pointer would belong
  // to an earlier boot.
  PluginGlobals& merge() { return *static_cast<PluginGlobals*>(plugin("VARDA").globals); }
  // The merge plug-in's data folder with no aidbfpath set.
  fs::path DataFolder() const { return fs::path(documents_) / "Adobe/Illustrator/VARDA"; }
  fs::path PrefsFile() const { return fs::path(documents_) / "Adobe/Illustrator/Prefs/VARDA.ini"; }

  // Boots in English with the folder list shown, folderList as "FolderList.txt"
  // (none when empty) and extra lines for VARDA.ini.
  void DocumentsFolders(const std::string& folderList, const std::string& prefs = "",
                        int language = 1) {
    // Suites and files are put in place inside the boot callback, so that they are there when the
    // plug-in starts and reads its settings and folder list.
    Boot([&](host::Host& h) {
      h.registry().add(host::nav::navigationSuiteEntry());
      h.registry().add(host::datafile::dataFileSuiteEntry());
      fs::create_directories(PrefsFile().parent_path());
      // The extra lines come last, so a "browseMode = 0" passed in prefs wins over the "browseMode
      // = 1" written here.
      WriteFileBytes(PrefsFile(), std::string("browseMode = 1\r\nlanguage = ") +
                                      (language == 0   ? "JAPANESE"
                                       : language == 1 ? "ENGLISH"
                                                       : "KOREAN") +
                                      "\r\n" + prefs);
      if (!folderList.empty()) {
        fs::create_directories(DataFolder());
        WriteFileBytes(DataFolder() / "FolderList.txt", folderList);
      }
    });
    // The driver is bound to the user interface of the current host and must be made anew after
    // every boot, as must the palette pointer below.
    driver_ = std::make_unique<host::ui::PaletteDriver>(h().ui());
    h().advance(30);
    palette_ = driver_->palette(kPalette);
    ASSERT_NE(palette_, nullptr);
  }
  // A press on a palette item after the refresh that enables it.
  void Press(int item) {
    h().advance(30);
    driver_->press(*palette_, item);
  }
  // Item number -5 addresses the flyout menu; the text must be the menu entry in the language that
  // was booted.
  void Flyout(const std::string& text) {
    h().advance(30);
    driver_->choose(*palette_, -5, text);
  }
  // Returns a reference, so values and presses can be chained. They must be queued before the
  // press that opens the dialog.
  host::ui::DialogAnswer& Answer(int dialog) { return h().ui().driver().answer(dialog); }
  // Needs at least one dialog to have been shown, since it takes the last element of the list.
  const host::ui::ShownDialog& LastDialog() { return h().ui().driver().dialogs().back(); }
  // Raw bytes as stored, so non-ASCII folder names compare in Shift-JIS and not in UTF-8.
  std::string FolderListFile() { return ReadFileBytes(DataFolder() / "FolderList.txt"); }
  // Creates missing parents too and accepts a folder that already exists, which lets each case of
  // a loop call it again with the same name.
  std::string Dir(const std::string& name) {
    fs::create_directories(tree_ / name);
    return tree_ / name;
  }

  // The texts of a list item's entries (UTF-8).
  std::vector<std::string> Entries(int item) {
    // An item that is absent or has no list gives an empty vector, so the caller's comparison
    // fails instead of the test crashing.
    std::vector<std::string> out;
    host::ui::Item* it = palette_->item(item);
    if (it == nullptr || it->list == nullptr) return out;
    for (const auto& e : it->list->entries) out.push_back(e->text);
    return out;
  }
  // Returns the entry ids, which match the record numbers counted from 0. Unlike Entries it
  // expects item 1 and its list to exist.
  std::vector<int> RecordEntries() {
    std::vector<int> out;
    for (const auto& e : palette_->item(1)->list->entries) out.push_back(e->id);
    return out;
  }
  // A missing text is recorded as a failure but does not stop the test; the caller then goes on
  // with -1.
  int EntryIndex(int item, const std::string& text) {
    const auto& entries = palette_->item(item)->list->entries;
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i]->text == text) return static_cast<int>(i);
    ADD_FAILURE() << "no entry " << text << " in item " << item;
    return -1;
  }

  TempDir tree_;
  host::nav::Chooser chooser_;
  host::datafile::DataFiles dataFiles_;  // reached by the data-file suite
  std::unique_ptr<host::ui::PaletteDriver> driver_;
  // Not owned. It has to be fetched again after a press on item 3, which puts another palette in
  // its place.
  host::ui::Dialog* palette_ = nullptr;
};

TEST_F(FoldersHost, ShutdownRemovesTheSearchResultFileAndKeepsTheFolderList) {
  // Both language names of the result file are created, because shutdown has to remove either one
  // whatever the language. "/nowhere" does not exist, yet its line must survive.
  Boot([&](host::Host&) {
    fs::create_directories(DataFolder());
    WriteFileBytes(DataFolder() / "検索結果", "/x\r");
    WriteFileBytes(DataFolder() / "Search Result", "/x\r");
    WriteFileBytes(DataFolder() / "FolderList.txt", "/nowhere\r");
  });
  h().shutdown();
  EXPECT_FALSE(fs::exists(DataFolder() / "検索結果"));
  EXPECT_FALSE(fs::exists(DataFolder() / "Search Result"));
  EXPECT_EQ(ReadFileBytes(DataFolder() / "FolderList.txt"), "/nowhere\r");
}

TEST_F(FoldersHost, AddedFolderListsItsCsvFilesInTheListAndInTheFilePopup) {
  std::string root = Dir("root");
  Dir("root/sub");
  // Two of the five names must stay out: "X.CSV" because letter case counts, and ".hidden.csv"
  // because of its leading dot. "notes.csv.bak" is listed, so ".csv" need not be at the end.
  for (const char* name : {"a.csv", "notes.csv.bak", "X.CSV", ".hidden.csv", "sub/b.csv"})
    WriteFileBytes(root + "/" + name, "k\r");
  DocumentsFolders("");
  chooser_.chooseFolder(root);
  Press(8);
  EXPECT_EQ(Entries(4),
            (std::vector<std::string>{root, root + "/a.csv", root + "/notes.csv.bak", root + "/sub",
                                      root + "/sub/b.csv", "Search Result"}));
  // The pop-up holds the same files without the folder entries.
  EXPECT_EQ(Entries(6), (std::vector<std::string>{root + "/a.csv", root + "/notes.csv.bak",
                                                  root + "/sub/b.csv", "Search Result"}));
  // Only the chosen folder is stored, ended by a carriage return; "sub" is found again by
  // scanning.
  EXPECT_EQ(FolderListFile(), root + "\r");
}

TEST_F(FoldersHost, ChosenFolderIsStoredInShiftJisOrRefusedWhenItCannotBe) {
  struct Case {
    std::string name;
    bool stored;
  } cases[] = {{"データ", true}, {std::string(250, 'x'), false}};
  // A name of 250 characters is still a valid folder name, so Dir succeeds, but with the temporary
  // path in front the whole path is refused.
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string folder = Dir(cases[i].name);
    WriteFileBytes(folder + "/名簿.csv", "");
    DocumentsFolders("");
    chooser_.chooseFolder(folder);
    if (!cases[i].stored) Answer(17152).press(1);
    Press(8);
    if (cases[i].stored) {
      EXPECT_EQ(FolderListFile(), Cp932FromUtf8(folder) + "\r") << "i:" << i;
      EXPECT_EQ(Entries(4),
                (std::vector<std::string>{folder, folder + "/名簿.csv", "Search Result"}))
          << "i:" << i;
    } else {
      // A refusal must not even create the list file, since there was none before.
      EXPECT_FALSE(fs::exists(DataFolder() / "FolderList.txt")) << "i:" << i;
      EXPECT_EQ(LastDialog().texts.at(3), "The path is too long.") << "i:" << i;
    }
    TearDown();
  }
}

TEST_F(FoldersHost, FolderInsideOrAboveAListedOneIsRefusedWithMessage8) {
  struct Case {
    const char* chosen;
    bool refused;
  } cases[] = {{"root/sub", true}, {"", true}, {"root", true}, {"rootx", false}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string root = Dir("root");
    Dir("root/sub");
    Dir("rootx");
    DocumentsFolders(root + "\r");
    // The empty name stands for the temporary folder itself, the parent of "root". "rootx" merely
    // begins with the same letters and must be accepted, so comparing plain prefixes would not do.
    std::string chosen = *cases[i].chosen != '\0' ? tree_ / cases[i].chosen : tree_.path();
    chooser_.chooseFolder(chosen);
    if (cases[i].refused) Answer(17152).press(1);
    Press(8);
    EXPECT_EQ(FolderListFile(), cases[i].refused ? root + "\r" : root + "\r" + chosen + "\r")
        << "i:" << i;
    if (cases[i].refused) {
      EXPECT_EQ(LastDialog().id, 17152) << "i:" << i;
      // The alert has to name the chosen folder, so its last path component is looked for in text
      // item 3.
      EXPECT_NE(LastDialog().texts.at(3).find(fs::path(chosen).filename().string()),
                std::string::npos)
          << "i:" << i;
    }
    TearDown();
  }
}

TEST_F(FoldersHost, RemovingAFolderAsksAndRewritesTheFolderList) {
  struct Case {
    int answer;
    bool removed;
  } cases[] = {{1, true}, {2, false}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string a = Dir("a"), b = Dir("b");
    DocumentsFolders(a + "\r" + b + "\r");
    // Removal acts on the selected entry, so "b" is pressed before item 9. Each entry press is
    // completed by a release.
    driver_->pressEntry(*palette_, 4, EntryIndex(4, b));
    driver_->release();
    // Button 1 confirms and button 2 declines; the answer is queued before item 9 opens the
    // question.
    Answer(17151).press(cases[i].answer);
    Press(9);
    EXPECT_EQ(FolderListFile(), cases[i].removed ? a + "\r" : a + "\r" + b + "\r") << "i:" << i;
    // The search-result entry is counted as well: "a" plus that entry makes 2, and with "b" kept
    // it makes 3.
    EXPECT_EQ(Entries(4).size(), cases[i].removed ? 2u : 3u) << "i:" << i;
    TearDown();
  }
}

TEST_F(FoldersHost, FolderListFileLinesBecomeRootsAndALastLineWithoutCarriageReturnIsLost) {
  std::string a = Dir("a"), b = Dir("b"), jp = Dir("データ");
  // Lies beyond the accepted path length, so this line is skipped while the line after it is still
  // read.
  std::string tooLong = a + "/" + std::string(260, 'x');
  struct Case {
    std::string bytes;
    std::vector<std::string> entries;
  } cases[] = {
      {a + "\r" + b, {a, "Search Result"}},
      {Cp932FromUtf8(jp) + "\r", {jp, "Search Result"}},
      {tooLong + "\r" + b + "\r", {b, "Search Result"}},
      {"\r\r", {"UNTITLED", "Search Result"}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // In the last case both lines are empty and yield no root, so the list falls back to its
    // "UNTITLED" entry.
    DocumentsFolders(cases[i].bytes);
    EXPECT_EQ(Entries(4), cases[i].entries) << "i:" << i;
    TearDown();
  }
}

TEST_F(FoldersHost, ScrollbarOfTheFolderListIsEnabledFromDepthFour) {
  struct Case {
    const char* file;
    bool enabled;
  } cases[] = {{"r/f1/f2/a.csv", false}, {"r/f1/f2/f3/a.csv", true}};
  // Levels count from 0 at the root "r". In the first case "a.csv" is at level 3 and the scrollbar
  // stays off; one more folder puts it at level 4 and turns the scrollbar on.
  for (size_t i = 0; i < std::size(cases); ++i) {
    fs::path file = tree_ / cases[i].file;
    fs::create_directories(file.parent_path());
    WriteFileBytes(file, "");
    DocumentsFolders((tree_ / "r") + "\r");
    ASSERT_NE(palette_->item(13), nullptr);
    EXPECT_EQ(palette_->item(13)->enabled, cases[i].enabled) << "i:" << i;
    TearDown();
    fs::remove_all(tree_ / "r");
  }
}

// A loaded data file of three records in a listed folder.
class FileSearch : public FoldersHost {
 protected:
  // Choosing the file in pop-up 6 loads it. The check on three records makes sure that later
  // searches start from the full list.
  void SetUp() override {
    root_ = Dir("root");
    data_ = root_ + "/data.csv";
    WriteFileBytes(data_, "Name,Tel,Memo\rTel-No,03-1234,hotel\rtel0,x,no\rabc,TEL1,telno\r");
    DocumentsFolders(root_ + "\r");
    driver_->choose(*palette_, 6, data_);
    ASSERT_EQ(RecordEntries(), (std::vector<int>{0, 1, 2}));
  }
  // Item 4 takes the field: 0 is any field, 2 the first column, 3 the second and 4 the third.
  // Items 6 to 8 are the case, width and whole-word flags. Button 1 starts a new search and 2
  // searches within the result.
  void Find(int choice, const char* text, int caseFlag, int widthFlag, int wordFlag,
            int button = 1) {
    Answer(17154)
        .setValue(4, choice)
        .setText(5, text)
        .setValue(6, caseFlag)
        .setValue(7, widthFlag)
        .setValue(8, wordFlag)
        .press(button);
    Press(11);
  }
  std::string root_, data_;
};

TEST_F(FileSearch, EachOptionMarksTheRightRecordsAndTheListShowsOnlyThem) {
  struct Case {
    int choice;
    const char* text;
    int caseFlag, widthFlag, wordFlag;
    std::vector<int> shown;
  } cases[] = {
      {0, "tel", 0, 0, 0, {0, 1, 2}}, {2, "tel", 0, 0, 0, {0, 1}},
      {2, "tel", 1, 0, 0, {1}},       {3, "tel", 0, 0, 1, {}},  // "TEL1": 1 is a word byte
      {4, "no", 0, 0, 1, {1}},                                  // "telno" holds no word "no"
      {2, "ＡＢＣ", 0, 0, 0, {2}},    {2, "ＡＢＣ", 0, 1, 0, {}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    driver_->choose(*palette_, 6, data_);  // all records again, so that item 11 is enabled
    Find(c.choice, c.text, c.caseFlag, c.widthFlag, c.wordFlag);
    // With the case flag set, "tel" in the first column fits "tel0" but not "Tel-No", leaving
    // record 1. The full-width text finds "abc" until the width flag is set.
    EXPECT_EQ(RecordEntries(), c.shown) << "i:" << i;
    // A findMode of 1 means that the list shows the marked records, and the current file name
    // changes to that of the result entry.
    EXPECT_EQ(merge().findMode, 1) << "i:" << i;
    EXPECT_STREQ(merge().aidbfname, "Search Result") << "i:" << i;
  }
}

TEST_F(FileSearch, FindWithinTheResultNarrowsAndTheLoadedFileShowsAllAgain) {
  Find(0, "tel", 0, 0, 0);
  EXPECT_EQ(RecordEntries(), (std::vector<int>{0, 1, 2}));
  Find(2, "tel", 0, 0, 0, 2);
  EXPECT_EQ(RecordEntries(), (std::vector<int>{0, 1}));
  // "hotel" and "no" both contain "o", so records 0 and 1 stay. Record 2 has "telno" and would
  // match too, but the step before dropped it and a search within the result cannot bring it back.
  Find(4, "o", 0, 0, 0, 2);
  EXPECT_EQ(RecordEntries(), (std::vector<int>{0, 1}));
  Find(4, "no", 0, 0, 0, 2);
  EXPECT_EQ(RecordEntries(), (std::vector<int>{1}));
  // Choosing the loaded file again leaves the result view and lists all records.
  driver_->choose(*palette_, 6, data_);
  EXPECT_EQ(RecordEntries(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(merge().findMode, 0);
}

TEST_F(FileSearch, SearchResultEntriesSwitchBetweenTheResultAndAllRecords) {
  Find(2, "tel", 1, 0, 0);
  ASSERT_EQ(RecordEntries(), (std::vector<int>{1}));
  // "Find within the result" needs more than one marked record: its press is
  // ignored and Cancel ends the dialog without a change.
  Answer(17154).setText(5, "x").press(2).press(3);
  Press(11);
  EXPECT_EQ(LastDialog().result, 3);
  EXPECT_EQ(RecordEntries(), (std::vector<int>{1}));
  // The text typed before Cancel is not kept; the stored search text is still that of the last
  // completed search.
  EXPECT_STREQ(merge().flCnvFnStr, "tel");

  // The entry works as a switch: the first choice goes from the result to all records, the second
  // returns to the same marks, which are kept in between.
  driver_->choose(*palette_, 6, "Search Result");  // the file pop-up's entry
  EXPECT_EQ(merge().findMode, 0);
  EXPECT_EQ(RecordEntries(), (std::vector<int>{0, 1, 2}));
  driver_->choose(*palette_, 6, "Search Result");
  EXPECT_EQ(merge().findMode, 1);
  EXPECT_EQ(RecordEntries(), (std::vector<int>{1}));

  // A repeated press on the folder list's search-result entry does the same.
  int entry = EntryIndex(4, "Search Result");
  // The long wait keeps the next press from counting as a repeat of an earlier one; the 10 ticks
  // between the two presses below are short enough to make a repeat.
  h().advance(3000);
  driver_->pressEntry(*palette_, 4, entry);
  driver_->release();
  h().advance(10);
  driver_->pressEntry(*palette_, 4, entry);
  driver_->release();
  EXPECT_EQ(merge().findMode, 0);
  EXPECT_EQ(RecordEntries(), (std::vector<int>{0, 1, 2}));
}

TEST_F(FileSearch, AddingAFolderStartsBesideTheCurrentFileAndACancelChangesNothing) {
  // The cancel is queued before item 8 opens the chooser. The start folder is then read from what
  // the chooser was shown with, which is the folder holding the loaded "data.csv".
  chooser_.cancel(host::nav::ChooserKind::kFolder);
  Press(8);
  ASSERT_FALSE(chooser_.shown().empty());
  EXPECT_EQ(chooser_.shown().back().start, root_);
  EXPECT_EQ(FolderListFile(), root_ + "\r");
  EXPECT_EQ(h().ui().driver().beeps(), 0);
}

TEST_F(FoldersHost, FolderSearchCollectsFilesByNameAndByContent) {
  struct Case {
    int kind;
    const char* text;
    std::vector<std::string> found;
  } cases[] = {
      {0, "shop", {"a/b/shop.csv"}},
      {0, ".csv", {"a/b/shop.csv", "a/people.csv", "c.csv"}},
      {2, "Taro", {"a/people.csv"}},
      {2, "taro", {"a/people.csv"}},
      {2, "Name", {"a/b/shop.csv", "a/people.csv"}},
      {2, "nothing at all", {}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string root = Dir("r");
    Dir("r/a/b");
    WriteFileBytes(root + "/a/people.csv", "Name\rTaro\r");
    WriteFileBytes(root + "/a/b/shop.csv", "Name\rshop\r");
    WriteFileBytes(root + "/c.csv", "Memo\rx\r");
    DocumentsFolders(root + "\r");
    // In this dialog item 4 picks the kind of search: 0 looks at file names and 2 at file
    // contents.
    Answer(17154).setValue(4, cases[i].kind).setText(5, cases[i].text).press(1);
    Press(10);
    std::vector<std::string> entries = Entries(4);
    int result = EntryIndex(4, "Search Result");
    // Files found are listed after the search-result entry, so everything behind it is the result.
    // With no match that range is empty, as the last case expects.
    std::vector<std::string> found(entries.begin() + result + 1, entries.end());
    std::vector<std::string> expected;
    for (const std::string& f : cases[i].found) expected.push_back(root + "/" + f);
    EXPECT_EQ(found, expected) << "i:" << i;
    // The result becomes the current file name even when nothing was found.
    EXPECT_STREQ(merge().aidbfname, "Search Result") << "i:" << i;
    TearDown();
  }
}

// A UTF-8 file, as spreadsheets save it, is searched as the host hands it over
// (Shift-JIS), like a Shift-JIS file.
TEST_F(FoldersHost, FolderSearchFindsJapaneseTextInUtf8AndShiftJisFiles) {
  std::string root = Dir("r");
  WriteFileBytes(root + "/s.csv", Cp932FromUtf8("Name\r山田\r"));
  // Starts with a UTF-8 byte order mark and ends its lines with CR and LF, unlike the Shift-JIS
  // file above, so both encoding and line ends differ while the searched name is the same.
  WriteFileBytes(root + "/u.csv", "\xEF\xBB\xBFName\r\n山田\r\n");
  WriteFileBytes(root + "/v.csv", "Name\r\n鈴木\r\n");
  DocumentsFolders(root + "\r");
  Answer(17154).setValue(4, 2).setText(5, "山田").press(1);
  Press(10);
  std::vector<std::string> entries = Entries(4);
  const int result = EntryIndex(4, "Search Result");
  // "v.csv" is UTF-8 as well but holds another name, which shows that the match comes from the
  // text and not from the encoding.
  EXPECT_EQ(std::vector<std::string>(entries.begin() + result + 1, entries.end()),
            (std::vector<std::string>{root + "/s.csv", root + "/u.csv"}));
}

// What a draw of a folder-list entry put down: icons and texts with their left edges.
std::vector<std::string> Drawn(const host::ui::Drawer& d) {
  // Text also gets its distance up from the bottom of the entry, so the expected strings do not
  // depend on which row was drawn. Other kinds of drawing are ignored.
  std::vector<std::string> out;
  for (const host::ui::DrawOp& op : d.ops) {
    if (op.kind == host::ui::DrawOp::Kind::kIcon)
      out.push_back("icon " + std::to_string(op.icon) + " @" + std::to_string(op.from.h));
    if (op.kind == host::ui::DrawOp::Kind::kText)
      out.push_back("text " + op.text + " @" + std::to_string(op.from.h) + "," +
                    std::to_string(d.bounds.bottom - op.from.v));
  }
  return out;
}

TEST_F(FoldersHost, FolderSearchWithinTheResultNarrowsItAndTheResultFileFollows) {
  std::string root = Dir("r");
  WriteFileBytes(root + "/people.csv", "Name\rTaro\r");
  WriteFileBytes(root + "/shop.csv", "Name\rshop\r");
  DocumentsFolders(root + "\r");
  Answer(17154).setValue(4, 0).setText(5, ".csv").press(1);
  Press(10);
  std::string resultFile = DataFolder() / "Search Result";
  // The result file has the same form as the folder list: one path per line, each ended by a
  // carriage return.
  EXPECT_EQ(ReadFileBytes(resultFile), root + "/people.csv\r" + root + "/shop.csv\r");
  // Button 2 searches within the two files found before; only "people.csv" contains the text, and
  // the result file must shrink with the list.
  Answer(17154).setValue(4, 2).setText(5, "taro").press(2);
  Press(10);
  std::vector<std::string> entries = Entries(4);
  EXPECT_EQ(entries.back(), root + "/people.csv");
  // The result entry directly before the last entry proves that exactly one file is left.
  EXPECT_EQ(entries[entries.size() - 2], "Search Result");
  EXPECT_EQ(ReadFileBytes(resultFile), root + "/people.csv\r");
  EXPECT_EQ(merge().flCnvFnMode, 2);
  h().shutdown();
  EXPECT_FALSE(fs::exists(resultFile));
}

TEST_F(FoldersHost, EntriesAreDrawnByLevelWithExpandersAndTheOffsetOfScrollbar13) {
  std::string r = Dir("r");
  Dir("r/f1/f2/f3");
  WriteFileBytes(r + "/b.csv", "");
  WriteFileBytes(r + "/f1/f2/f3/a.csv", "");
  DocumentsFolders(r + "\r");
  ASSERT_EQ(Entries(4),
            (std::vector<std::string>{r, r + "/b.csv", r + "/f1", r + "/f1/f2", r + "/f1/f2/f3",
                                      r + "/f1/f2/f3/a.csv", "Search Result"}));
  // Each level indents by 20 pixels. A folder at level L has its expander at 20 * L, its icon 20
  // further and its text 40 further; a file has no expander but keeps the gap. "f3" at level 3
  // gives 60, 80 and 100. Scrolling by 2 levels takes off 40, giving 20, 40 and 60, while the
  // search-result entry does not move.
  struct Case {
    int offset;
    int entry;
    std::vector<std::string> drawn;
  } cases[] = {
      {0, 0, {"icon 16255 @0", "icon 16260 @20", "text r @40,5"}},
      {0, 1, {"icon 16256 @40", "text b.csv @60,5"}},
      {0, 4, {"icon 16255 @60", "icon 16260 @80", "text f3 @100,5"}},
      {0, 5, {"icon 16256 @100", "text a.csv @120,5"}},
      {0, 6, {"icon 16260 @0", "text Search Result @20,5"}},
      {2, 1, {}},  // level 1 is hidden
      {2, 4, {"icon 16255 @20", "icon 16260 @40", "text f3 @60,5"}},
      {2, 6, {"icon 16260 @0", "text Search Result @20,5"}},
  };
  ASSERT_TRUE(palette_->item(13)->enabled);
  // The deepest entry, "a.csv" below "f3", is at level 4, and that is the scrollbar's maximum.
  EXPECT_EQ(palette_->item(13)->max, 4);
  for (size_t i = 0; i < std::size(cases); ++i) {
    driver_->setScrollbar(*palette_, 13, cases[i].offset);
    EXPECT_EQ(Drawn(driver_->drawEntry(*palette_, 4, cases[i].entry)), cases[i].drawn) << "i:" << i;
  }
}

TEST_F(FoldersHost, PressesOnTheFolderListOpenFoldersChooseAndOpenFiles) {
  std::string r = Dir("r");
  Dir("r/sub");
  WriteFileBytes(r + "/b.csv", "Name\rTaro\rHana\r");
  WriteFileBytes(r + "/sub/a.csv", "Name\rx\r");
  DocumentsFolders(r + "\r");
  std::vector<std::string> all = {r, r + "/b.csv", r + "/sub", r + "/sub/a.csv", "Search Result"};
  ASSERT_EQ(Entries(4), all);
  // The expander of "sub" as drawn: level 1, 20 pixels from the left.
  driver_->drawEntry(*palette_, 4, 2);
  // Rows are 20 pixels high, so 2 * 20 + 10 is the middle of the third row, and 25 falls on the
  // expander that begins at 20.
  ASSERT_TRUE(driver_->pressEntry(*palette_, 4, 2, {25, 2 * 20 + 10}));
  driver_->release();
  EXPECT_EQ(Entries(4), (std::vector<std::string>{r, r + "/b.csv", r + "/sub", "Search Result"}));
  // Without the wait this press could count as a repeat of the previous one instead of a second
  // single press that opens the folder again.
  h().advance(3000);
  driver_->pressEntry(*palette_, 4, 2, {25, 2 * 20 + 10});
  driver_->release();
  EXPECT_EQ(Entries(4), all);

  // A file becomes the current file; a repeated press opens it.
  h().advance(3000);
  driver_->pressEntry(*palette_, 4, 1);
  driver_->release();
  EXPECT_EQ(merge().aidbfname, r + "/b.csv");
  // A single press only sets the current file name; no records are loaded until the repeated
  // press.
  EXPECT_EQ(merge().palette.csvList, nullptr);
  h().advance(10);
  driver_->pressEntry(*palette_, 4, 1);
  driver_->release();
  ASSERT_NE(merge().palette.csvList, nullptr);
  EXPECT_EQ(RecordEntries(), (std::vector<int>{0, 1}));

  // A file that vanished: every folder is read again.
  fs::remove(r + "/sub/a.csv");
  h().advance(3000);
  // The tree has not been scanned since the file was deleted, so entry 3 is still "a.csv". The
  // press on it triggers the new scan, after which "sub" remains without children.
  driver_->pressEntry(*palette_, 4, 3);
  driver_->release();
  EXPECT_EQ(Entries(4), (std::vector<std::string>{r, r + "/b.csv", r + "/sub", "Search Result"}));
}

TEST_F(FoldersHost, RepeatedPressOnUntitledWithNoFileLoadedDoesNothing) {
  struct Case {
    int language;
    const char* resultName;
  } cases[] = {{1, "Search Result"}, {0, "検索結果"}, {2, "Search Result"}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    DocumentsFolders("", "", cases[i].language);
    // Only the result entry changes with the language, and Korean shows the English text.
    std::vector<std::string> expected = {"UNTITLED", cases[i].resultName};
    ASSERT_EQ(Entries(4), expected) << "i:" << i;
    // The second press follows 10 ticks after the first and so counts as a repeat, which for a
    // real file would open it.
    for (int press = 0; press < 2; ++press) {
      driver_->pressEntry(*palette_, 4, 0);
      driver_->release();
      h().advance(10);
    }
    EXPECT_EQ(merge().findMode, 0) << "i:" << i;
    EXPECT_EQ(Entries(4), expected) << "i:" << i;
    TearDown();
  }
}

TEST_F(FoldersHost, ShowingTheFolderListReplacesThePaletteWithOneThatListsTheFolders) {
  std::string r = Dir("r");
  WriteFileBytes(r + "/b.csv", "");
  DocumentsFolders(r + "\r", "browseMode = 0\r\n");
  // While the folder list is hidden, item 4 does not exist at all, so a null item is the sign of
  // that state.
  ASSERT_EQ(palette_->item(4), nullptr);
  Press(3);
  host::ui::Dialog* shown = driver_->palette(kPalette);
  ASSERT_NE(shown, nullptr);
  // After the switch the old pointer is only compared, never followed; palette_ is set to the new
  // palette before the next press.
  ASSERT_NE(shown, palette_);
  palette_ = shown;
  EXPECT_EQ(merge().browseMode, 1);
  EXPECT_EQ(Entries(4), (std::vector<std::string>{r, r + "/b.csv", "Search Result"}));
  Press(3);
  palette_ = driver_->palette(kPalette);
  EXPECT_EQ(palette_->item(4), nullptr);
}

TEST_F(FoldersHost, SettingsDialogChangesTheFourSettingsAndCancelChangesNone) {
  struct Case {
    int language;
    const char* prefs;
    std::vector<int> presses;  // then OK (1) or Cancel (2)
    int button;
    int textOnly, direction, start, overflow;
    const char* checkBoxText;
  } cases[] = {
      {1, "", {5, 11, 16, 18}, 1, 1, 3, 0, 1, "Texts overflow adjustment(Horizontal Scale)"},
      {1, "", {5, 11, 16, 18}, 2, 0, 0, 1, 0, "Texts overflow adjustment(Horizontal Scale)"},
      {0,
       "textOnly = 1\r\noverflowProcess = 1\r\n",
       {4, 13, 18},
       1,
       0,
       5,
       1,
       0,
       "あふれ処理（長体）"},
      {2, "", {18}, 1, 0, 0, 1, 1, ""},
      {1,
       "directionOfLayout = 7\r\n",
       {},
       1,
       0,
       7,
       1,
       0,
       "Texts overflow adjustment(Horizontal Scale)"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    DocumentsFolders("", c.prefs, c.language);
    int dialog = c.language != 0 ? 17163 : 16163;
    host::ui::DialogAnswer& a = Answer(dialog);
    for (int item : c.presses) a.press(item);
    a.press(c.button);
    Flyout(c.language != 0 ? "Setting..." : "設定...");
    EXPECT_EQ(LastDialog().id, dialog) << "i:" << i;
    EXPECT_EQ(LastDialog().texts.at(18), c.checkBoxText) << "i:" << i;
    EXPECT_EQ(merge().textOnly, c.textOnly) << "i:" << i;
    EXPECT_EQ(merge().directionOfLayout, c.direction) << "i:" << i;
    EXPECT_EQ(merge().startingPositionFromCSVFile, c.start) << "i:" << i;
    EXPECT_EQ(merge().overflowProcess, c.overflow) << "i:" << i;
    TearDown();
  }
}

TEST_F(FoldersHost, SettingsReachThePreferencesFileAtShutdown) {
  DocumentsFolders("");
  Answer(17163).press(5).press(10).press(16).press(18).press(1);
  Flyout("Setting...");
  h().shutdown();
  std::string prefs = ReadFileBytes(PrefsFile());
  for (const char* line :
       {"textOnly = 1\r\n", "overflowProcess = \"1\"\r\n", "directionOfLayout = \"2\"\r\n",
        "startingPositionFromCSVFile = \"0\"\r\n"})
    EXPECT_NE(prefs.find(line), std::string::npos) << line;
}

}  // namespace
