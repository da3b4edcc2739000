#include "merge_folders/folder_list.h"

#include <filesystem>
#include <optional>

#include "cp932.h"
#include "merge_folders/path_text.h"
#include "tree_fixture.h"

namespace varda {
namespace {

namespace fs = std::filesystem;

TEST(FolderListTest, SplitsAtCarriageReturnsOutsideDoubleByteCharacters) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"/a\r/b\r", {"/a", "/b"}},
      {"/a\r/b", {"/a"}},  // the last line has no CR: lost
      {"/a\r\r/b\r", {"/a", "", "/b"}},
      {"/a\r\n/b\r", {"/a", "\n/b"}},  // only CR ends a line
      {"/\x83\r\r", {"/\x83\r"}},      // a lead byte takes the CR as its second byte
      {"/a\r/\x83", {"/a"}},           // a lead byte as the file's last byte
      {"/\x83\x5c\r", {"/\x83\x5c"}},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(SplitFolderList(cases[i].bytes), cases[i].lines) << "i:" << i;
}

// A display form that is not Shift-JIS names no folder: no path is made of
// what is left of it.
TEST(PathText, DisplayFormsReadBackExactlyOrNotAtAll) {
  struct Case {
    std::string display;
    std::optional<std::string> path;
  } cases[] = {
      {Cp932FromUtf8("/データ/名簿.csv"), "/データ/名簿.csv"},
      {"/a\x83", std::nullopt},  // a lead byte cut off
      {"/a\x80"
       "b",
       std::nullopt},
      {"/\x81\x20"
       "b",
       std::nullopt},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(FileSystemPath(cases[i].display), cases[i].path) << "i:" << i;
  EXPECT_TRUE(HasDisplayForm("/データ"));
  EXPECT_FALSE(HasDisplayForm("/Café"));  // é has no Shift-JIS form
}

TEST(FolderListTest, WrittenListReadsBackTheSameRootsInOrder) {
  TempDir t;
  fs::create_directories(t / "一覧/sub");
  WriteFileBytes(t / "一覧/sub/a.csv", "");
  fs::create_directories(t / "two");
  auto* first = new CFileTree(t / "一覧", true);
  first->SetNext(new CFileTree(t / "two", true));
  std::string file = t / "FolderList.txt";
  ASSERT_TRUE(WriteFolderList(file, first));
  EXPECT_EQ(ReadFileBytes(file), DisplayPath(t / "一覧") + "\r" + DisplayPath(t / "two") + "\r");
  CFileTree::FreeChain(first);

  CFileTree* read = ReadFolderList(file);
  std::vector<std::string> expected = {"0 一覧/", "1 sub/", "2 a.csv", "0 two/"};
  std::vector<std::string> got = Flatten(read);
  for (std::string& s : got) s = *FileSystemPath(s);
  EXPECT_EQ(got, expected);
  CFileTree::FreeChain(read);
  // No temporary file stays beside the list.
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(t.path())) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1u);
}

TEST(FolderListTest, BadLinesAreSkippedAndThousandsOfLinesAreRead) {
  TempDir t;
  fs::create_directories(t / "kept");
  std::string bytes = "\r" + std::string(300, 'x') + "\r" + (t / "kept") + "/\r";
  for (int i = 0; i < 3000; ++i) bytes += (t / ("gone" + std::to_string(i))) + "\r";
  bytes += t / "kept";  // no CR: lost
  WriteFileBytes(t / "FolderList.txt", bytes);
  CFileTree* first = ReadFolderList(t / "FolderList.txt");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetPath(), t / "kept");  // the trailing '/' is dropped
  size_t roots = 0;
  for (CFileTree* n = first; n != nullptr; n = n->GetNext()) {
    ++roots;
    if (n != first) {
      EXPECT_EQ(n->GetChildlen(), nullptr);
    }
  }
  EXPECT_EQ(roots, 3001u);
  CFileTree::FreeChain(first);
  EXPECT_EQ(ReadFolderList(t / "missing.txt"), nullptr);
}

TEST(FolderListTest, ChosenFolderOverlapsWhenEqualInsideOrAbove) {
  struct Case {
    const char* chosen;
    bool overlaps;
  } cases[] = {
      {"/d/list", true}, {"/d/list/", true},   {"/d/list/sub", true},
      {"/d", true},      {"/", true},          {"/d/list2", false},
      {"/d/lis", false}, {"/e/d/list", false}, {"/d/other", false},
  };
  CFileTree a("/d/list", true);
  CFileTree b("/x/y", true);
  a.SetNext(&b);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(OverlapsListedFolder(&a, cases[i].chosen), cases[i].overlaps) << "i:" << i;
  a.SetNext(nullptr);
}

}  // namespace
}  // namespace varda
