// The tag list and its one-line file.
#include "taglist/tag_list.h"

#include <cstring>

#include "tag_harness.h"

namespace {

using TagList = TagHarness;

// Walks by position up to GetCount, which can be larger than the number of records once some were
// removed. The positions past the end give null and are skipped.
std::vector<std::string> Names(const CCSVList& list) {
  std::vector<std::string> names;
  for (ASInt32 i = 0; i < list.GetCount(); ++i) {
    const AIQVEditCSVRecord* r = list.at(i);
    if (r != nullptr) names.push_back(r->name != nullptr ? r->name : "(none)");
  }
  return names;
}

struct WriteCase {
  std::vector<std::string> names;
  std::string bytes;
};

// Each name is followed by a comma, the last one too, so an empty list leaves just the CR. A comma
// inside a name puts the name in quotes.
TEST_F(TagList, WritesOneLineEndedByCR) {
  const WriteCase cases[] = {
      {{"Name", "Zip", "Tel"}, "Name,Zip,Tel,\r"},
      {{"Name"}, "Name,\r"},
      {{"A,B"}, "\"A,B\",\r"},
      {{"say \"hi\""}, "say \"hi\",\r"},  // quotes inside are not doubled
      {{}, "\r"},
      {{SJ("郵便番号")}, SJ("郵便番号") + ",\r"},  // bytes as they are
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    CCSVList list(nullptr);
    for (const std::string& n : cases[i].names) list.Add(n.c_str());
    // Marked changed first, so that a clean list afterwards shows that the save cleared the mark.
    list.SetDirty(1);
    chooser_.saveAs(Path("out.csv"));
    EXPECT_TRUE(list.SaveAs()) << "i:" << i;
    EXPECT_EQ(ReadFile("out.csv"), cases[i].bytes) << "i:" << i;
    EXPECT_FALSE(list.IsDirty()) << "i:" << i;
  }
}

struct ReadCase {
  std::string bytes;
  std::vector<std::string> names;
};

// In the first case the CR after the last comma adds no tag, in line with Add, which refuses a
// name starting with CR. In the last case the line feed inside quotes does not end the record but
// comes back as CR, so one and two stay a single name.
TEST_F(TagList, ReadsTheNamesOfTheFirstRecord) {
  const ReadCase cases[] = {
      {"Name,Zip,Tel,\r", {"Name", "Zip", "Tel"}},
      {"Name\nZip\nTel\n", {"Name"}},
      {"\nName,Zip", {}},     // an empty first line ends the reading
      {"a,,b,", {"a", "b"}},  // empty fields add nothing
      {"\"x,y\",z", {"x,y", "z"}},
      {"a,b\r", {"a", "b\r"}},  // this reader keeps the end of the last value
      {"\"one\ntwo\",x\n", {"one\rtwo", "x\n"}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    WriteFile("in.csv", cases[i].bytes);
    CCSVList list(nullptr);
    // The chooser is scripted before Open, which asks it for the path. The list takes that path
    // and starts out clean.
    chooser_.chooseFile(Path("in.csv"));
    EXPECT_TRUE(list.Open()) << "i:" << i;
    EXPECT_EQ(Names(list), cases[i].names) << "i:" << i;
    EXPECT_EQ(list.GetPath(), Path("in.csv")) << "i:" << i;
    EXPECT_FALSE(list.IsDirty()) << "i:" << i;
  }
}

TEST_F(TagList, AFileThatCannotBeReadIsReportedAndTheListKeepsItsPath) {
  struct Case {
    const char* bytes;  // null: the file is not readable
    int string;
  } const cases[] = {{"", kTagStrEmptyFile}, {nullptr, kTagStrCannotOpen}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Empties the log so that the one dialog and the one beep counted below belong to this case
    // alone.
    ui_.driver().clearLog();
    // The unreadable file gets real content, so that its permissions and not its emptiness cause
    // the report.
    WriteFile("bad.csv", cases[i].bytes != nullptr ? cases[i].bytes : "Name,");
    if (cases[i].bytes == nullptr)
      std::filesystem::permissions(Path("bad.csv"), std::filesystem::perms::none);
    if (cases[i].bytes == nullptr && getuid() == 0) continue;  // root reads everything
    // Queued after the skip for root, because an answer left unused would fail TearDown.
    ui_.driver().answer(16152).press(1);
    CCSVList list(nullptr);
    chooser_.chooseFile(Path("bad.csv"));
    // Open gives true even though nothing was read; the caller learns of the failure from the
    // dialog, not from the result.
    EXPECT_TRUE(list.Open()) << "i:" << i;
    EXPECT_EQ(list.GetCount(), 0) << "i:" << i;
    EXPECT_EQ(list.GetPath(), Path("bad.csv")) << "i:" << i;
    ASSERT_EQ(ui_.driver().dialogs().size(), 1u) << "i:" << i;
    const std::string shown = ui_.driver().dialogs()[0].texts.at(3);
    EXPECT_NE(shown.find(Path("bad.csv")), std::string::npos) << "i:" << i << " " << shown;
    EXPECT_NE(shown.find("(-1)"), std::string::npos) << "i:" << i << " " << shown;
    EXPECT_EQ(ui_.driver().beeps(), 1) << "i:" << i;
    // Gives the owner access again, so the file can be written over or cleaned up later.
    std::filesystem::permissions(Path("bad.csv"), std::filesystem::perms::owner_all);
  }
}

TEST_F(TagList, CountOutlivesRemovalAndLookupsFollowTheChain) {
  CCSVList list(nullptr);
  AIQVEditCSVRecord* a = list.Add("A");
  list.Add("B");
  AIQVEditCSVRecord* c = list.Add("C");
  // A refused name uses up no index: A, B and C have 0, 1 and 2, and D below still gets 3.
  EXPECT_EQ(list.Add("\rX"), nullptr);
  EXPECT_EQ(list.at(2), c);
  list.Select(c->index);
  EXPECT_EQ(list.Selected(), c);
  list.Remove(a);
  EXPECT_TRUE(list.IsDirty());
  // The count does not go down on removal, while at() counts along the records that are left. With
  // A gone, B is at 0 and C at 1, and position 2 is null although the count is 3.
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.at(1), c);
  EXPECT_EQ(list.at(2), nullptr);
  EXPECT_EQ(list.at(-1), nullptr);
  EXPECT_EQ(list.Add("D")->index, 3);
  list.Select(0);  // removed: no record has it
  EXPECT_EQ(list.Selected(), nullptr);

  AIQVEditCSVRecord probe{};
  // The probe carries nothing but a name to compare and never joins the list, so pointing it at a
  // literal is enough. The comparison minds case: C is found, c is not.
  probe.name = const_cast<char*>("C");
  EXPECT_EQ(list.Find(&probe), 1);
  probe.name = const_cast<char*>("c");
  EXPECT_EQ(list.Find(&probe), 0);

  // A record of another list leaves this one whole.
  CCSVList other(nullptr);
  // Both lists hold a B here. Remove goes by the record itself and not by its name, so neither
  // list loses its own.
  list.Remove(other.Add("B"));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"B", "C", "D"}));
  EXPECT_EQ(Names(other), (std::vector<std::string>{"B"}));
}

// Just the exact ending .csv counts as present. List.CSV therefore becomes List.CSV.csv, and
// List.txt keeps its old ending in front of the new one.
TEST_F(TagList, AnUntitledListProposesUntitledAndGainsTheExtension) {
  struct Case {
    const char* chosen;
    const char* path;
  } const cases[] = {{"List", "List.csv"},
                     {"List.csv", "List.csv"},
                     {"List.CSV", "List.CSV.csv"},
                     {"List.txt", "List.txt.csv"}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    CCSVList list(nullptr);
    list.Add("Name");
    chooser_.saveAs(Path(cases[i].chosen));
    // With no path set, Save goes through the chooser as SaveAs does.
    EXPECT_TRUE(list.Save()) << "i:" << i;
    EXPECT_EQ(chooser_.shown().back().proposed, "UNTITLED.csv") << "i:" << i;
    EXPECT_EQ(list.GetPath(), Path(cases[i].path)) << "i:" << i;
    EXPECT_EQ(ReadFile(cases[i].path), "Name,\r") << "i:" << i;
  }
  CCSVList titled(nullptr);
  // Once the list has a path, its last component is proposed in place of the untitled name.
  titled.SetPath(Path("Mine.csv"));
  chooser_.saveAs();
  EXPECT_TRUE(titled.SaveAs());
  EXPECT_EQ(chooser_.shown().back().proposed, "Mine.csv");
}

TEST_F(TagList, AListThatCannotBeWrittenIsReportedAndStaysChanged) {
  for (int language : {0, 1}) {
    g->language = language;
    ui_.driver().clearLog();
    CCSVList list(nullptr);
    list.Add("Name");
    list.SetDirty(1);
    // The missing folder makes the write fail. The list must stay changed, or a later Close would
    // drop the tags without asking.
    list.SetPath(Path("no-such-folder/list.csv"));
    // The English dialogs have the Japanese number plus 1000, so 16152 becomes 17152.
    ui_.driver().answer(language == 0 ? 16152 : 17152).press(1);
    EXPECT_FALSE(list.Save()) << "language " << language;
    EXPECT_TRUE(list.IsDirty()) << "language " << language;
    ASSERT_EQ(ui_.driver().dialogs().size(), 1u);
    const std::string shown = ui_.driver().dialogs()[0].texts.at(3);
    EXPECT_NE(shown.find(language == 0 ? "書き込めません" : "cannot be written"), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("no-such-folder/list.csv"), std::string::npos) << shown;
  }
}

// Unlike Open, Import leaves the list changed. That holds even for a.Csv, which is refused and
// adds no names; a cancelled chooser alone leaves the mark as it was.
TEST_F(TagList, ImportTakesOnlyCsvOrCSVAndAlwaysMarksTheListChanged) {
  struct Case {
    const char* file;
    bool read;
  } const cases[] = {{"a.csv", true}, {"a.CSV", true}, {"a.Csv", false}, {"a.c", false}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    WriteFile(cases[i].file, "x,y,");
    CCSVList list(nullptr);
    chooser_.chooseFile(Path(cases[i].file));
    EXPECT_EQ(list.Import(), cases[i].read) << "i:" << i;
    EXPECT_EQ(list.GetCount(), cases[i].read ? 2 : 0) << "i:" << i;
    EXPECT_TRUE(list.IsDirty()) << "i:" << i;
  }
  // A .txt file is not even offered by the chooser.
  WriteFile("a.txt", "x,");
  CCSVList list(nullptr);
  list.SetPath(Path("a.txt"));
  chooser_.cancel(host::nav::ChooserKind::kOpenFile);
  EXPECT_FALSE(list.Import());
  EXPECT_FALSE(list.IsDirty());
  const auto& offered = chooser_.shown().back().offered;
  EXPECT_EQ(std::count(offered.begin(), offered.end(), "a.txt"), 0);
  // a.csv is still in the folder from the loop above. Finding it shows that the folder was listed,
  // so the zero for a.txt comes from the filter.
  EXPECT_EQ(std::count(offered.begin(), offered.end(), "a.csv"), 1);
}

TEST_F(TagList, CloseAsksWithTheListNameAndFollowsTheAnswer) {
  struct Case {
    bool canCancel;
    int press;  // item of dialog 16161
    bool result;
    bool dirtyAfter;
    bool written;
  } const cases[] = {
      {true, 1, true, false, true},    // Save
      {true, 2, false, true, false},   // Cancel
      {true, 5, true, false, false},   // Discard
      {false, 5, true, false, false},  // no Cancel offered; Discard clears
  };
  std::strcpy(g->aidbfname, "tags.csv");
  for (size_t i = 0; i < std::size(cases); ++i) {
    ui_.driver().clearLog();
    // Takes away the file of the case before, so that its existence below tells whether this Close
    // wrote it.
    std::filesystem::remove(Path("tags.csv"));
    CCSVList list(nullptr);
    list.SetPath(Path("tags.csv"));
    list.Add("Name");
    list.SetDirty(1);
    ui_.driver().answer(16161).press(cases[i].press);
    // After Cancel the result is false and the list stays changed, so the caller must keep it.
    // Discard gives true and clears the mark without writing a file.
    EXPECT_EQ(list.Close(cases[i].canCancel), cases[i].result) << "i:" << i;
    EXPECT_EQ(list.IsDirty(), cases[i].dirtyAfter) << "i:" << i;
    EXPECT_EQ(std::filesystem::exists(Path("tags.csv")), cases[i].written) << "i:" << i;
    ASSERT_EQ(ui_.driver().dialogs().size(), 1u);
    EXPECT_NE(ui_.driver().dialogs()[0].texts.at(3).find("tags.csv"), std::string::npos);
  }
  // Kind 4 offers no Cancel: pressing it changes nothing, Discard ends.
  CCSVList list(nullptr);
  list.SetDirty(1);
  ui_.driver().answer(16161).press(2).press(5);
  EXPECT_TRUE(list.Close(false));
  CCSVList clean(nullptr);
  EXPECT_TRUE(clean.Close(true));  // no question
}

TEST_F(TagList, FileNameIsTheLastComponentInShiftJIS) {
  CCSVList list(nullptr);
  // Filled beforehand to show that a list without a path writes an empty string and does not leave
  // the buffer alone.
  char name[256] = "old";
  list.GetFileName(name, sizeof name);
  EXPECT_STREQ(name, "");
  list.SetPath(Path("タグ.csv"));
  list.GetFileName(name, sizeof name);
  EXPECT_EQ(std::string(name), SJ("タグ.csv"));
}

}  // namespace
