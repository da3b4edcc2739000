#include <algorithm>
// The host's data-file layer: which files are UTF-8, what CP932 copy the
// plug-in gets, what is refused and where, and a save that gives the file's
// own bytes back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/datafile/data_files.h"

namespace host::datafile {
namespace {

namespace fs = std::filesystem;

TEST(DataFiles, ConversionsForThePlugIn) {
  using K = Problem::Kind;
  const struct {
    const char* what;
    std::string bytes;
    EncodingChoice choice;
    std::optional<std::string> cp932;  // none: refused
    bool utf8, bom;
    K kind;
    int line, column;
    const char* title;
    char32_t character;
  } cases[] = {
      {"BOM, CR LF", "\xEF\xBB\xBFName\r\n\xE5\xB1\xB1\r\n", EncodingChoice::kAuto,
       "Name\r\n\x8E\x52\r\n", true, true, K::kCannotOpen, 0, 0, "", 0},
      {"BOM alone is UTF-8",
       "\xEF\xBB\xBF"
       "A\r\n",
       EncodingChoice::kAuto, "A\r\n", true, true, K::kCannotOpen, 0, 0, "", 0},
      {"UTF-8 without BOM", "A\n\xE5\xB1\xB1\n", EncodingChoice::kAuto, "A\n\x8E\x52\n", true,
       false, K::kCannotOpen, 0, 0, "", 0},
      {"ASCII stays as it is", "A,B\r\n", EncodingChoice::kAuto, "A,B\r\n", false, false,
       K::kCannotOpen, 0, 0, "", 0},
      {"Shift-JIS is not UTF-8", "A\r\n\x8E\x52\r\n", EncodingChoice::kAuto, "A\r\n\x8E\x52\r\n",
       false, false, K::kCannotOpen, 0, 0, "", 0},
      {"told CP932", "A\n\xE5\xB1\xB1\n", EncodingChoice::kCP932, "A\n\xE5\xB1\xB1\n", false, false,
       K::kCannotOpen, 0, 0, "", 0},
      {"NUL kept", std::string("A\n\xE5\xB1\xB1\0B\n", 7), EncodingChoice::kAuto,
       std::string("A\n\x8E\x52\0B\n", 6), true, false, K::kCannotOpen, 0, 0, "", 0},
      {"wave dash", "A\n\xE3\x80\x9C\n", EncodingChoice::kAuto, "A\n\x81\x60\n", true, false,
       K::kCannotOpen, 0, 0, "", 0},
      {"e acute", "Name,Title\r\nA,\"x\r\ncaf\xC3\xA9\"\r\n", EncodingChoice::kUTF8, std::nullopt,
       true, false, K::kNoCP932Form, 3, 2, "Title", 0xE9},
      {"yen sign reads back as backslash",
       "Price\n\xC2\xA5"
       "1\n",
       EncodingChoice::kAuto, std::nullopt, true, false, K::kNoCP932Form, 2, 1, "Price", 0xA5},
      {"emoji", "\"A,B\",C\n1,\xF0\x9F\x98\x80\n", EncodingChoice::kAuto, std::nullopt, true, false,
       K::kNoCP932Form, 2, 2, "C", 0x1F600},
      {"told UTF-8, not UTF-8", "A\r\nB,\x8E\x52\r\n", EncodingChoice::kUTF8, std::nullopt, true,
       false, K::kNotUTF8, 2, 2, "", 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    FileEncoding found;
    Problem problem;
    const std::optional<std::string> got =
        DataFiles::toCp932(cases[i].bytes, cases[i].choice, &found, &problem);
    EXPECT_EQ(got, cases[i].cp932) << "i:" << i << " " << cases[i].what;
    if (got) {
      EXPECT_EQ(found.utf8, cases[i].utf8) << "i:" << i;
      EXPECT_EQ(found.bom, cases[i].bom) << "i:" << i;
      // The plug-in's bytes go back as the file's own.
      EXPECT_EQ(DataFiles::fromCp932(*got, found, &problem), cases[i].bytes) << "i:" << i;
      continue;
    }
    EXPECT_EQ(problem.kind, cases[i].kind) << "i:" << i;
    EXPECT_EQ(problem.line, cases[i].line) << "i:" << i << " " << cases[i].what;
    EXPECT_EQ(problem.column, cases[i].column) << "i:" << i << " " << cases[i].what;
    EXPECT_EQ(problem.title, cases[i].title) << "i:" << i;
    EXPECT_EQ(problem.character, cases[i].character) << "i:" << i;
  }
}

TEST(DataFiles, AFileUsingBothFormsOfAPairGetsCP932sBack) {
  FileEncoding found;
  Problem problem;
  // U+301C and U+FF5E both become CP932's 0x8160.
  const auto cp932 =
      DataFiles::toCp932("\xE3\x80\x9C\xEF\xBD\x9E", EncodingChoice::kAuto, &found, &problem);
  ASSERT_EQ(cp932, "\x81\x60\x81\x60");
  EXPECT_EQ(DataFiles::fromCp932(*cp932, found, &problem), "\xEF\xBD\x9E\xEF\xBD\x9E");
}

class DataFilesOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("datafile_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    files_.setFailureHandler([this](const Problem& p) { seen_.push_back(p.message); });
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  fs::path dir_;
  DataFiles files_;
  std::vector<std::string> seen_;
};

TEST_F(DataFilesOnDisk, ReadWriteKeepTheEncodingAndRefuseWhatIsNoFile) {
  Put(Path("a.csv"), "\xEF\xBB\xBFName\r\n\xE5\xB1\xB1\r\n");
  ::chmod(Path("a.csv").c_str(), 0640);
  ASSERT_EQ(files_.read(Path("a.csv")), "Name\r\n\x8E\x52\r\n");
  // A save in place and a copy under a new name, both in the file's encoding.
  ASSERT_TRUE(files_.write(Path("a.csv"), Path("a.csv"), "Name\r\n\x8E\x52\x93\x63\r\n"));
  ASSERT_TRUE(files_.write(Path("b.csv"), Path("a.csv"), "Name\r\n\x8E\x52\r\n"));
  EXPECT_EQ(Get(Path("a.csv")), "\xEF\xBB\xBFName\r\n\xE5\xB1\xB1\xE7\x94\xB0\r\n");
  EXPECT_EQ(Get(Path("b.csv")), "\xEF\xBB\xBFName\r\n\xE5\xB1\xB1\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(Path("a.csv").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_TRUE(seen_.empty());

  // A FIFO is refused at once (open() would wait for a writer), and never written into.
  ASSERT_EQ(::mkfifo(Path("f.csv").c_str(), 0600), 0);
  EXPECT_EQ(files_.read(Path("f.csv")), std::nullopt);
  EXPECT_FALSE(files_.write(Path("f.csv"), "", "x"));
  EXPECT_EQ(files_.read(Path("missing.csv")), std::nullopt);
  ASSERT_EQ(seen_.size(), 3u);
  EXPECT_EQ(seen_[1], "cannot be written (not a regular file)");
  size_t entries = 0;
  for (const auto& e : fs::directory_iterator(dir_)) entries += e.exists() ? 1 : 0;
  EXPECT_EQ(entries, 3u);  // a.csv, b.csv, f.csv: no temporary file left
}

// A data file kept as a link to a shared copy: the save goes to the copy and
// the link stays a link; a copy a killed save left beside it goes at the next.
TEST_F(DataFilesOnDisk, ASaveGoesThroughALinkAndClearsWhatAKilledSaveLeft) {
  fs::create_directories(dir_ / "shared");
  Put(Path("shared/members.csv"), "Name\r\nA\r\n");
  fs::create_symlink("shared/members.csv", Path("members.csv"));
  // pid 1 never dies here, so its copy stays; a pid that cannot exist is gone.
  Put(Path("shared/.members.csv.varda-save-999999999-abcdef"), "half");
  Put(Path("shared/.members.csv.varda-save-1-abcdef"), "busy");
  ASSERT_EQ(files_.read(Path("members.csv")), "Name\r\nA\r\n");
  ASSERT_TRUE(files_.write(Path("members.csv"), Path("members.csv"), "Name\r\nB\r\n"));
  EXPECT_TRUE(fs::is_symlink(Path("members.csv")));
  EXPECT_EQ(Get(Path("shared/members.csv")), "Name\r\nB\r\n");
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir_ / "shared"))
    left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".members.csv.varda-save-1-abcdef", "members.csv"}));
}

TEST(DataFiles, MessagesNameTheLineColumnAndCharacter) {
  Problem p;
  p.kind = Problem::Kind::kNoCP932Form;
  p.line = 3;
  p.column = 2;
  p.title = "Title";
  p.character = 0x20BB7;
  EXPECT_EQ(describe(p),
            "line 3, column 2 (\"Title\"): the character \"\xF0\xA0\xAE\xB7\" (U+20BB7) has no "
            "Shift-JIS (CP932) form, which the merge plug-in works in");
}

}  // namespace
}  // namespace host::datafile
