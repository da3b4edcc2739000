/*
 * Checks the folder search and the file reader against real files, links and pipes made in
 * temporary folders. A CFileTree is built for a root path and filled by Search(); after that its
 * entries can be walked through the first child and the next sibling, measured for depth or
 * searched by name.
 */
#include "merge_folders/file_tree.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "cp932.h"
#include "merge_folders/cfile.h"
#include "merge_folders/path_text.h"
#include "tree_fixture.h"

namespace varda {
namespace {

namespace fs = std::filesystem;

TEST(FileTreeTest, SearchListsFoldersAndCsvNamesOnlyAndNeverLeavesTheFolder) {
  TempDir outside;
  WriteFileBytes(outside / "far.csv", "x\r");
  TempDir t;
  fs::create_directories(t / "root/sub/deeper");
  fs::create_directories(t / "root/empty");
  fs::create_directories(t / "root/.hidden");
  // "notes.csv.bak" is listed, so ".csv" need not be at the end, while "B.CSV" is not, because
  // case counts. Names with a leading dot are left out.
  for (const char* name : {"a.csv", "notes.csv.bak", "B.CSV", ".dot.csv", "readme.txt", "sub/x.csv",
                           "sub/deeper/y.csv", ".hidden/z.csv"})
    WriteFileBytes(t / ("root/" + std::string(name)), "k\r");
  fs::create_directory_symlink(t / "root", t / "root/sub/loop");     // a loop
  fs::create_symlink(outside / "far.csv", t / "root/out.csv");       // leaves the folder
  fs::create_symlink(t / "root/a.csv", t / "root/same.csv");         // stays inside
  fs::create_symlink(t / "root/none.csv", t / "root/dangling.csv");  // points nowhere
  // A pipe has a matching name but is not a regular file, so it must not appear in the list.
  ASSERT_EQ(mkfifo((t / "root/pipe.csv").c_str(), 0600), 0);

  CFileTree root(t / "root", true);
  root.Search();
  // The number is the depth. Siblings come in name order, and a folder's contents follow it
  // directly, so y.csv stands before x.csv.
  std::vector<std::string> expected = {
      "0 root/", "1 a.csv",   "1 empty/", "1 notes.csv.bak", "1 same.csv",
      "1 sub/",  "2 deeper/", "3 y.csv",  "2 x.csv",
  };
  EXPECT_EQ(Flatten(&root), expected);
  EXPECT_EQ(root.GetMaxIndent(0), 3);
  EXPECT_TRUE(root.DoFindFileName("/sub/deeper/y.csv"));
  EXPECT_FALSE(root.DoFindFileName("B.CSV"));
}

TEST(FileTreeTest, DepthCountsLevelsBelowTheRoot) {
  struct Case {
    const char* file;
    int depth;
  } cases[] = {{"", 0}, {"a.csv", 1}, {"f1/a.csv", 2}, {"f1/f2/a.csv", 3}, {"f1/f2/f3/a.csv", 4}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    TempDir t;
    fs::create_directories(t / "r");
    // The empty name leaves the root without entries, which is the case of depth 0.
    if (*cases[i].file != '\0') {
      fs::create_directories(fs::path(t / ("r/" + std::string(cases[i].file))).parent_path());
      WriteFileBytes(t / ("r/" + std::string(cases[i].file)), "");
    }
    CFileTree root(t / "r", true);
    root.Search();
    EXPECT_EQ(root.GetMaxIndent(0), cases[i].depth) << "i:" << i;
  }
}

TEST(FileTreeTest, VanishedFolderHasNoChildrenAndJapaneseNamesKeepTheirDisplayForm) {
  TempDir t;
  CFileTree gone(t / "gone", true);
  gone.Search();
  EXPECT_EQ(gone.GetChildlen(), nullptr);
  EXPECT_FALSE(gone.Exists());

  fs::create_directories(t / "データ");
  WriteFileBytes(t / "データ/名簿.csv", "");
  CFileTree root(t / "データ", true);
  root.Search();
  ASSERT_NE(root.GetChildlen(), nullptr);
  // Display names are held in CP932, not in the UTF-8 of the disk, so FileSystemPath must convert
  // a display path before it is used to reach the file.
  EXPECT_EQ(root.GetChildlen()->GetDisplayName(), Cp932FromUtf8("名簿.csv"));
  EXPECT_EQ(FileSystemPath(root.GetChildlen()->GetDisplayPath()), t / "データ/名簿.csv");
}

TEST(FileTreeTest, PathsThatFitNoPathFieldAreSkipped) {
  TempDir t;
  std::string base = t / "r";
  fs::create_directories(base);
  // Names chosen so that one display path is 255 bytes and the next 256.
  size_t room = 255 - base.size() - 1;
  std::string fits(room - 4, 'a');
  std::string tooLong(room - 3, 'b');
  WriteFileBytes(base + "/" + fits + ".csv", "");
  WriteFileBytes(base + "/" + tooLong + ".csv", "");
  CFileTree root(base, true);
  root.Search();
  ASSERT_NE(root.GetChildlen(), nullptr);
  EXPECT_EQ(root.GetChildlen()->GetDisplayPath().size(), 255u);
  EXPECT_EQ(root.GetChildlen()->GetNext(), nullptr);
}

TEST(CFileTest, ReadsWholeFilesAndRefusesWhatIsNotARegularFile) {
  TempDir t;
  // The explicit length keeps the NUL and the "c" after it, which shows that reading does not stop
  // at a NUL.
  WriteFileBytes(t / "f", std::string("ab\0c", 4));
  CFile f(t / "f");
  std::string bytes;
  ASSERT_TRUE(f.Open(CFile::kRead));
  EXPECT_EQ(f.GetLength(), 4);
  ASSERT_TRUE(f.Read(bytes));
  EXPECT_EQ(bytes, std::string("ab\0c", 4));
  ASSERT_EQ(mkfifo((t / "p").c_str(), 0600), 0);
  // Opening a pipe for reading normally waits for a writer, and there is none here, so the refusal
  // has to come without waiting.
  CFile pipe(t / "p");
  EXPECT_FALSE(pipe.Open(CFile::kRead));
  CFile folder(t.path());
  EXPECT_FALSE(folder.Open(CFile::kRead));
  EXPECT_TRUE(f.Remove());
  EXPECT_FALSE(fs::exists(t / "f"));
}

}  // namespace
}  // namespace varda
