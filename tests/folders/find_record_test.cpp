/*
 * Exercises record marking inside one CSV list and file search across a scanned folder tree. The
 * record tests parse a CSV text into a list, run MarkRecords on it and read the marks back as
 * record indexes. The folder tests write files to a temporary tree, scan it once with Search and
 * pass the root to FindNode, whose result is a separate chain of nodes that the test must release
 * with FreeChain. A narrowing step works on the marks or chain left by the search before it, so
 * the order of calls matters there.
 */
#include "merge_folders/find_record.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "merge_folders/path_text.h"
#include "tree_fixture.h"

namespace varda {
namespace {

namespace fs = std::filesystem;

// Message and beep are replaced by functions that do nothing, so a list can call them without any
// user interface. Text with no file-system form becomes an empty string instead of failing.
CSVListServices Services() {
  CSVListServices s;
  s.platformToUtf8 = [](std::string_view t) { return FileSystemPath(t).value_or(""); };
  s.utf8ToPlatform = [](std::string_view t) { return DisplayPath(t); };
  s.message = [](int, const char*) {};
  s.beep = [] {};
  return s;
}

// Indexes come out in list order and only a found value of exactly 1 counts, so the expected
// vectors also check the order of the records.
std::vector<int> Marked(const CCSVList& list) {
  std::vector<int> out;
  for (const AIQVEditCSVRecord* r = list.First(); r != nullptr; r = r->next)
    if (r->found == 1) out.push_back(r->index);
  return out;
}

TEST(FindRecordTest, MarksRecordsByFieldAndOptions) {
  // The first line supplies the field names, which leaves three records numbered 0 to 2. The
  // conversion gives the full-width letters their double-byte form, which the width cases depend
  // on.
  const std::string csv = DisplayPath(
      "Name,Tel,Memo\r"
      "Tel-No,03-1234,hotel\r"
      "ＡＢ商会,tel0,x\r"
      "abc,TEL1,telno\r");
  struct Case {
    int32_t choice;
    const char* text;
    FindOptions options;
    std::vector<int> marked;
  } cases[] = {
      {kFindAnyField, "tel", {}, {0, 1, 2}},
      {kFindFirstColumn, "tel", {}, {0}},
      {kFindFirstColumn, "tel", {1, 0, 0}, {}},       // letter case counts
      {kFindFirstColumn + 1, "tel", {0, 0, 1}, {1}},  // whole words: "tel0" yes, "TEL1" no
      {kFindFirstColumn + 2, "tel", {0, 0, 1}, {}},   // "hotel", "telno": no word starts so
      {kFindFirstColumn, "ab", {}, {1, 2}},           // full-width ＡＢ equals ab
      {kFindFirstColumn, "ab", {0, 1, 0}, {2}},       // unless width counts
      {1, "tel", {}, {}},                             // the separator names no field
      {kFindFirstColumn + 9, "tel", {}, {}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // A new list for each case starts without marks, so no case can pass on what an earlier one
    // left behind.
    CCSVList list(Services());
    list.CreateListFromCSV(csv.data(), csv.size());
    ASSERT_EQ(list.GetCount(), 3);
    MarkRecords(list, cases[i].choice, cases[i].text, cases[i].options, false);
    EXPECT_EQ(Marked(list), cases[i].marked) << "i:" << i;
  }
}

TEST(FindRecordTest, WithinTheResultNarrowsAndAnEmptyTextKeepsTheMarks) {
  const std::string csv = "Name,Memo\rTel-No,a\rtel0,no\rabc,telno\r";
  CCSVList list(Services());
  list.CreateListFromCSV(csv.data(), csv.size());
  MarkRecords(list, kFindAnyField, "tel", {}, false);
  EXPECT_EQ(Marked(list), (std::vector<int>{0, 1, 2}));
  // Each record still matches through some field: "Tel-No" in record 0, "no" in record 1 and
  // "telno" in record 2.
  MarkRecords(list, kFindAnyField, "no", {}, true);
  EXPECT_EQ(Marked(list), (std::vector<int>{0, 1, 2}));
  // In the first column only "Tel-No" holds "no"; "tel0" ends in a zero digit, so record 1 drops
  // out.
  MarkRecords(list, kFindFirstColumn, "no", {}, true);
  EXPECT_EQ(Marked(list), (std::vector<int>{0}));
  // The last argument asks for a new search, yet the empty text leaves the mark on record 0
  // untouched.
  MarkRecords(list, kFindAnyField, "", {}, false);
  EXPECT_EQ(Marked(list), (std::vector<int>{0}));
  // A new search (not within) may mark again what the narrowing dropped.
  MarkRecords(list, kFindAnyField, "abc", {}, false);
  EXPECT_EQ(Marked(list), (std::vector<int>{2}));
}

// Result nodes hang side by side through GetNext and must have no parent, even when their files
// lie in different folders.
std::vector<std::string> Names(const CFileTree* n) {
  std::vector<std::string> out;
  for (; n != nullptr; n = n->GetNext()) {
    EXPECT_EQ(n->GetParent(), nullptr);
    out.push_back(std::string(LastComponent(n->GetPath())));
  }
  return out;
}

TEST(FindRecordTest, FolderSearchCollectsFilesByNameOrContent) {
  TempDir t;
  fs::create_directories(t / "r/a/b");
  WriteFileBytes(t / "r/a/people.csv", "Name\rTaro\r");
  WriteFileBytes(t / "r/a/b/shop.csv", DisplayPath("Name\rＡＢ商会\r"));
  WriteFileBytes(t / "r/c.csv", "Memo\rnothing\r");
  CFileTree root(t / "r", true);
  root.Search();
  struct Case {
    int16_t kind;
    const char* text;
    FindOptions options;
    std::vector<std::string> found;
  } cases[] = {
      {kFindFileName, "shop", {}, {"shop.csv"}},
      // Depth first: folder a's entries by name, so the folder b before people.csv.
      {kFindFileName, ".csv", {}, {"shop.csv", "people.csv", "c.csv"}},
      {kFindFileName, "b", {}, {}},  // the name only, not the folder "b" above it
      {kFindCsvData, "taro", {}, {"people.csv"}},
      {kFindCsvData, "taro", {1, 0, 0}, {}},
      {kFindCsvData, "AB", {}, {"shop.csv"}},
      {kFindCsvData, "Name", {}, {"shop.csv", "people.csv"}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // The pointer starts null for each case and stays so when nothing matches; FreeChain is called
    // in that case too.
    CFileTree* result = nullptr;
    EXPECT_TRUE(FindNode(&root, cases[i].kind, cases[i].text, cases[i].options, result));
    EXPECT_EQ(Names(result), cases[i].found) << "i:" << i;
    CFileTree::FreeChain(result);
  }

  CFileTree* result = nullptr;
  ASSERT_TRUE(FindNode(&root, kFindFileName, ".csv", {}, result));
  // "c.csv" matched by name but holds "Memo" and not "Name", so narrowing by content removes just
  // that node.
  NarrowResult(result, kFindCsvData, "Name", {});
  EXPECT_EQ(Names(result), (std::vector<std::string>{"shop.csv", "people.csv"}));
  CFileTree::FreeChain(result);
}

TEST(FindRecordTest, UnreadableAndVanishedFilesNeverMatchTheirContent) {
  TempDir t;
  fs::create_directories(t / "r");
  WriteFileBytes(t / "r/locked.csv", "Taro\r");
  WriteFileBytes(t / "r/gone.csv", "Taro\r");
  CFileTree root(t / "r", true);
  root.Search();
  // The file goes away after the scan, so the tree still has a node for it and the search has to
  // cope with a path that no longer opens.
  fs::remove(t / "r/gone.csv");
  chmod((t / "r/locked.csv").c_str(), 0);
  CFileTree* result = nullptr;
  EXPECT_TRUE(FindNode(&root, kFindCsvData, "Taro", {}, result));
  if (geteuid() != 0) {
    EXPECT_EQ(result, nullptr);  // root reads every file
  }
  CFileTree::FreeChain(result);
}

}  // namespace
}  // namespace varda
