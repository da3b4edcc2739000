/*
 * Checks the CSV list from reading through editing to saving, with real files in a temporary
 * folder. Each test builds a CCSVList from the fixture's Services, whose callbacks record
 * messages, warnings, questions and beeps and answer the dialogs from fields that the test sets
 * beforehand. Open reads a file and reports trouble through those callbacks, the getters show what
 * was kept, and Save or SaveAs writes the list back for a comparison byte by byte. The records of
 * what was shown pile up within a test, so a test clears them before it counts again.
 */
#include "merge_engine/csv_list.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cp932.h"
#include "temp_folder.h"

namespace varda {
namespace {

namespace fs = std::filesystem;

// beepsBefore is the beep count at the moment the message came, so a test can tell a beep before
// the message from one after it.
struct Shown {
  int number;
  std::string argument;
  int beepsBefore;
};

// The defaulted comparison lets whole vectors of warnings be compared in one check.
struct Warned {
  int number;
  std::vector<std::string> arguments;
  bool operator==(const Warned&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of Warned; failures then show the number and arguments instead of raw bytes.
void PrintTo(const Warned& w, std::ostream* os) {
  *os << w.number << " {";
  for (const std::string& a : w.arguments) *os << '"' << a << "\" ";
  *os << "}";
}

// The list's surroundings: CP932 conversions, messages and beeps recorded,
// file dialogs answered from fields.
class CsvListTest : public ::testing::Test {
 protected:
  // The callbacks capture the fixture, so a list made from them must not outlive the test. A null
  // message argument is recorded as an empty string.
  CSVListServices Services() {
    CSVListServices s;
    s.platformToUtf8 = [](std::string_view t) { return Utf8FromCp932(t); };
    s.utf8ToPlatform = [](std::string_view t) { return Cp932FromUtf8(t); };
    s.message = [this](int n, const char* arg) { shown_.push_back({n, arg ? arg : "", beeps_}); };
    s.beep = [this] { ++beeps_; };
    s.warn = [this](int n, const std::vector<std::string>& args) { warned_.push_back({n, args}); };
    // The answer is no unless a test sets answer_.
    s.ask = [this](int n, const std::vector<std::string>& args) {
      asked_.push_back({n, args});
      return answer_;
    };
    // An empty optional stands for a cancelled dialog, here and in putFile.
    s.getFile = [this](const std::string&, const char*) { return openChoice_; };
    s.putFile = [this](const std::string& name) {
      proposed_ = name;
      return saveChoice_;
    };
    return s;
  }

  // Binary mode keeps CR LF and NUL as given. The stream is a temporary, closed at the end of the
  // statement, so the bytes are in the file before the path is returned. The folder has to exist
  // already.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  // Has to be declared before dir_, which is initialized from it.
  TempDir temp_{"varda-csv-list"};
  const fs::path dir_ = temp_.dir();
  std::vector<Shown> shown_;
  std::vector<Warned> warned_, asked_;
  bool answer_ = false;
  int beeps_ = 0;
  std::optional<std::string> openChoice_;
  std::optional<std::string> saveChoice_;
  std::string proposed_;
};

TEST_F(CsvListTest, FailureMessages) {
  const std::string missing = (dir_ / "missing.csv").string();
  struct Case {
    const char* what;
    std::string path;
    int number;
    std::string argument;
    bool beep;
    int32_t columns, count;
  };
  // The slash makes this 256 bytes, one more than the longest path accepted.
  const std::string longPath = "/" + std::string(255, 'p');
  const Case cases[] = {
      {"path of 256 bytes", longPath, kMsgPathTooLong, "", true, 0, 0},
      {"missing file", missing, kMsgCannotOpen, missing, true, 0, 0},
      {"a folder", dir_.string(), kMsgCannotOpen, dir_.string(), true, 0, 0},
      {"empty file", Write("empty.csv", ""), kMsgEmptyFile, (dir_ / "empty.csv").string(), true, 0,
       0},
      {"empty first line", Write("blank.csv", "\r\nName\r\n"), kMsgNoFirstRow, "", false, 0, 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    shown_.clear();
    beeps_ = 0;
    CCSVList list(Services());
    // Open returns true although nothing could be read; the failure shows only in the message. It
    // returns false when the dialog is cancelled.
    EXPECT_TRUE(list.Open(cases[i].path)) << "i:" << i;
    // A fatal check, because the lines below read the first entry.
    ASSERT_EQ(shown_.size(), 1u) << "i:" << i << " " << cases[i].what;
    EXPECT_EQ(shown_[0].number, cases[i].number) << "i:" << i;
    EXPECT_EQ(shown_[0].argument, cases[i].argument) << "i:" << i;
    EXPECT_EQ(shown_[0].beepsBefore, cases[i].beep ? 1 : 0) << "i:" << i;
    // What was read before the error stays.
    EXPECT_EQ(list.GetColumns(), cases[i].columns) << "i:" << i;
    EXPECT_EQ(list.GetCount(), cases[i].count) << "i:" << i;
  }
  // 255 bytes is accepted (the file is simply missing).
  shown_.clear();
  CCSVList list(Services());
  list.Open("/" + std::string(254, 'p'));
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].number, kMsgCannotOpen);
}

TEST_F(CsvListTest, ColumnsRecordsAndValues) {
  // Shift-JIS title and value; a short row; a NUL ends the data.
  const std::string sjisName = Cp932FromUtf8("名前");
  CCSVList list(Services());
  // The NUL is added as a string of its own, since a literal holding it would end there when
  // converted. The bytes 88 EA are one Shift-JIS character, read back below as the UTF-8 bytes E4
  // B8 80.
  list.Open(Write("a.csv", sjisName + ",Price,Note\r\n\x88\xEA,100\r\n\"B,b\",\"2\r\n3\",x\r\nC" +
                               std::string(1, '\0') + ",9\r\n"));
  // The NUL's line is named.
  EXPECT_TRUE(shown_.empty());
  ASSERT_EQ(warned_.size(), 1u);
  EXPECT_EQ(warned_[0], (Warned{kMsgNulEnds, {"5", "1"}}));
  EXPECT_EQ(list.GetReadStop(), 5);  // the quoted break makes lines 3 and 4
  ASSERT_EQ(list.GetColumns(), 3);
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_STREQ(list.GetTitle(0), sjisName.c_str());  // titles keep their bytes
  EXPECT_EQ(list.GetTitle(3), nullptr);
  EXPECT_EQ(list.Find(sjisName), 0);
  // Titles match exactly, with case and spaces counting; column 1 is "Price".
  EXPECT_EQ(list.Find("price"), -1);
  EXPECT_EQ(list.Find("Price "), -1);
  EXPECT_STREQ(list.GetData(0, 0), "\xE4\xB8\x80");  // values in UTF-8
  EXPECT_EQ(list.GetData(0, 2), nullptr);            // missing trailing value
  EXPECT_STREQ(list.GetData(1, 0), "B,b");
  EXPECT_STREQ(list.GetData(1, 1), "2\r3");  // a break inside quotes comes back as CR
  EXPECT_STREQ(list.GetData(2, 0), "C");
  EXPECT_EQ(list.GetData(2, 1), nullptr);  // after the NUL nothing is read
  EXPECT_EQ(list.GetData(3, 0), nullptr);
  EXPECT_EQ(list.GetData(-1, 0), nullptr);
  // Without a column the widths are summed: three columns of 100 give 300, and with column 1 at 40
  // the sum is 240. Setting a column that does not exist changes nothing, and its width reads as
  // 0.
  EXPECT_EQ(list.GetWidth(), 300);
  list.SetWidth(1, 40);
  list.SetWidth(5, 999);
  EXPECT_EQ(list.GetWidth(1), 40);
  EXPECT_EQ(list.GetWidth(5), 0);
  EXPECT_EQ(list.GetWidth(), 240);
}

// Reading that stops early or drops data names the line (and what was lost);
// spreadsheets' trailing commas lose nothing and say nothing.
TEST_F(CsvListTest, ReadingThatStopsEarlySaysWhere) {
  struct Case {
    const char* what;
    std::string data;
    int32_t columns, count;
    std::vector<Warned> warned;
    int32_t stop;
  };
  const Case cases[] = {
      {"trailing commas", "Name,Title,\r\nA,x,\r\nB,y,\r\n", 2, 2, {}, 0},
      {"empty line", "Name,Title\r\nA,x\r\n\r\nB,y\r\nC,z\r\n", 2, 1, {{20, {"3", "2"}}}, 3},
      {"blank lines at the end", "Name\r\nA\r\n\r\n\r\n", 1, 1, {}, 0},
      {"LF CR", "Name\nA\n\rB\n", 1, 1, {{20, {"3", "1"}}}, 3},
      {"value under an empty title",
       "Name,Title,\r\nA,x,\r\nB,y,oops\r\nC,z,\r\n",
       2,
       1,
       {{22, {"3", "3", "3", "2"}}},
       3},
      {"more values than titles",
       "Name,Title\r\nA,x\r\nB,y,oops\r\n",
       2,
       1,
       {{18, {"3", "2", "1"}}},
       3},
      {"titles after an empty one", "Name,,Note\r\nA,,\r\n", 1, 1, {{23, {"2"}}}, 1},
      {"quoted break before an empty line",
       "Name\r\n\"multi\r\nline\"\r\n\r\nB\r\n",
       1,
       1,
       {{20, {"4", "1"}}},
       4},
      {"NUL", std::string("Name\r\nA\r\nB\0x\r\nC\r\n", 16), 1, 2, {{21, {"3", "2"}}}, 3},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    warned_.clear();
    shown_.clear();
    CCSVList list(Services());
    list.Open(Write("r" + std::to_string(i) + ".csv", cases[i].data));
    EXPECT_EQ(list.GetColumns(), cases[i].columns) << "i:" << i << " " << cases[i].what;
    EXPECT_EQ(list.GetCount(), cases[i].count) << "i:" << i << " " << cases[i].what;
    EXPECT_EQ(warned_, cases[i].warned) << "i:" << i << " " << cases[i].what;
    EXPECT_TRUE(shown_.empty()) << "i:" << i;
    EXPECT_EQ(list.GetReadStop(), cases[i].stop) << "i:" << i << " " << cases[i].what;
  }
}

// A save over the file a partial reading came from asks first, with the line.
TEST_F(CsvListTest, SaveOverAPartialReadingAsks) {
  const std::string data = "Name\r\nA\r\n\r\nB\r\n";
  const std::string path = Write("p.csv", data);
  // The refusal has to come first: it leaves the file as it was, while the accepted save rewrites
  // it without the empty line, and a later open would find nothing missing.
  for (const bool yes : {false, true}) {
    CCSVList list(Services());
    list.Open(path);
    ASSERT_EQ(list.GetReadStop(), 3);
    asked_.clear();
    answer_ = yes;
    list.SetData(0, 0, "Z");
    EXPECT_EQ(list.Save(), yes);
    EXPECT_EQ(asked_, (std::vector<Warned>{{kMsgSaveOverPartial, {"p.csv", "3"}}}));
    // After a yes the record B, behind the empty line, is gone from the file; after a no the file
    // is unchanged.
    EXPECT_EQ(Read(path), yes ? "\"Name\"\r\n\"Z\"\r\n" : data);
    // Saved once, the file holds the list: no question again.
    asked_.clear();
    if (yes) {
      EXPECT_TRUE(list.Save());
    }
    EXPECT_TRUE(asked_.empty());
  }
  // Save As elsewhere loses nothing of the original.
  Write("p.csv", data);
  CCSVList list(Services());
  list.Open(path);
  asked_.clear();
  saveChoice_ = (dir_ / "copy.csv").string();
  EXPECT_TRUE(list.SaveAs());
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(Read(path), data);
}

TEST_F(CsvListTest, IndexFollowsTheChain) {
  std::string csv = "N\n";
  for (int i = 0; i < 50; ++i) csv += std::to_string(i) + "\n";
  CCSVList list(Services());
  list.Open(Write("n.csv", csv));
  ASSERT_EQ(list.GetCount(), 50);
  int32_t i = 0;
  // Walks the next pointers and checks that at(i) gives the same record and that its stored index
  // agrees. The count after the loop shows that the chain does not end early.
  for (AIQVEditCSVRecord* r = list.First(); r; r = r->next, ++i) {
    ASSERT_EQ(list.at(i), r) << "i:" << i;
    EXPECT_EQ(r->index, i);
  }
  EXPECT_EQ(i, 50);
  EXPECT_EQ(list.at(50), nullptr);
  EXPECT_EQ(list.at(-1), nullptr);
  list.Select(7);
  EXPECT_EQ(list.GetCurrent(), list.at(7));
  // An index out of range clears the selection instead of keeping record 7.
  list.Select(99);
  EXPECT_EQ(list.GetCurrent(), nullptr);
  list.at(3)->found = 1;
  list.at(9)->found = 1;
  EXPECT_EQ(list.GetFindCount(), 2);

  CCSVList none(Services());
  none.Select(0);
  EXPECT_EQ(none.GetCurrent(), nullptr);
}

TEST_F(CsvListTest, LineEnds) {
  struct Case {
    std::string data;
    std::string want;
  };
  // In the third row the earlier LF decides, although the data ends in CR LF. Data without a break
  // gives an empty string.
  const Case cases[] = {{"A\r\nB\r\n", "\r\n"},
                        {"A\rB", "\r"},
                        {"A\nB\r\n", "\n"},
                        {"A,B\r\n", "\r"},  // the only CR LF ends the data: CR alone
                        {"A,B", ""},
                        {"", ""}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(DetectLineEnd(cases[i].data), cases[i].want) << "i:" << i;
  }
}

TEST_F(CsvListTest, SaveWritesWhatReadsBack) {
  const std::string path =
      Write("s.csv", "Name,Note\r\nAnn,\"say \"\"hi\"\"\"\r\n\x88\xEA,\"a\r\nb\"\r\n");
  CCSVList list(Services());
  list.Open(path);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_STREQ(list.GetData(0, 1), "say \"hi\"");
  // The second byte of this character is 0x5C, the ASCII backslash, so it tests that two-byte
  // characters are handled whole.
  list.SetData(0, 0, "\x8F\x5C");  // platform text in, UTF-8 stored
  EXPECT_STREQ(list.GetData(0, 0), "\xE5\x8D\x81");
  EXPECT_TRUE(list.GetDirty());
  // An empty value that was set reads back as "", not as null, which stands for a value missing
  // from the row.
  list.SetData(1, 1, "");
  EXPECT_STREQ(list.GetData(1, 1), "");
  ASSERT_TRUE(list.Save());
  EXPECT_FALSE(list.GetDirty());
  // Saving quotes each title and value, doubles inner quotes, converts back to Shift-JIS and uses
  // the CR LF of the file that was read.
  EXPECT_EQ(Read(path),
            "\"Name\",\"Note\"\r\n\"\x8F\x5C\",\"say \"\"hi\"\"\"\r\n\"\x88\xEA\",\"\"\r\n");

  CCSVList again(Services());
  again.Open(path);
  EXPECT_STREQ(again.GetData(0, 1), "say \"hi\"");
  EXPECT_STREQ(again.GetData(0, 0), "\xE5\x8D\x81");
}

TEST_F(CsvListTest, SaveOfTitlesOnlyAndOfNoLineEnd) {
  struct Case {
    std::string in;
    std::string out;
  };
  // The detected line end follows each line written. "A,B\r\n" counts as CR alone, so the titles
  // end in CR; "A,B" has no line end and gets none; in the last row the final line gains the CR it
  // lacked.
  const Case cases[] = {{"A,B\r\n", "\"A\",\"B\"\r"},
                        {"A,B", "\"A\",\"B\""},
                        {"A\nx\n", "\"A\"\n\"x\"\n"},
                        {"A\rx\ry", "\"A\"\r\"x\"\r\"y\"\r"}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string path = Write("t" + std::to_string(i) + ".csv", cases[i].in);
    CCSVList list(Services());
    list.Open(path);
    ASSERT_TRUE(list.Save()) << "i:" << i;
    EXPECT_EQ(Read(path), cases[i].out) << "i:" << i;
  }
}

// A data file reached through a symbolic link (a shared folder, a file kept
// in version control elsewhere) is saved through it: the link stays a link,
// its target gets the new bytes.
TEST_F(CsvListTest, SaveThroughASymbolicLink) {
  // The folder comes first because Write does not create it. The link text is relative, so it is
  // resolved from the link's own folder, and it has to read the same after the save.
  fs::create_directories(dir_ / "real");
  const std::string target = Write("real/data.csv", "Name\r\nAnn\r\n");
  const fs::path link = dir_ / "link.csv";
  fs::create_symlink("real/data.csv", link);
  CCSVList list(Services());
  list.Open(link.string());
  list.SetData(0, 0, "Bob");
  ASSERT_TRUE(list.Save());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), "real/data.csv");
  EXPECT_EQ(Read(target), "\"Name\"\r\n\"Bob\"\r\n");
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir_ / "real")) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1u);  // no temporary file left beside the target
}

// A save that cannot be completed leaves the old file whole.
TEST_F(CsvListTest, FailedSaveKeepsTheOldFile) {
  // 2000 lines make about 20 kB, far above the 1000 byte limit set below.
  std::string csv = "Name\r\n";
  for (int i = 0; i < 2000; ++i) csv += "value" + std::to_string(i) + "\r\n";
  const std::string path = Write("big.csv", csv);
  CCSVList list(Services());
  list.Open(path);
  list.SetData(0, 0, "changed");

  // Files may not grow beyond 1000 bytes: the write fails part way.
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default SIGXFSZ ends the process when a write passes the limit; ignored, it lets the write
  // fail with an error that Save can handle.
  auto* previous = signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
  // without special rights.
  struct rlimit small = old;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = list.Save();
  // The limit holds for the whole process, so it is lifted before the checks, which may write
  // output or read files.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, previous);

  EXPECT_FALSE(saved);
  // The list stays dirty, so the change still counts as unsaved.
  EXPECT_TRUE(list.GetDirty());
  EXPECT_EQ(Read(path), csv);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].number, kMsgCannotOpen);
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir_)) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1u);  // no temporary file left behind

  // A folder that does not exist: nothing to create.
  CCSVList other(Services());
  other.Open(path);
  openChoice_.reset();
  saveChoice_ = (dir_ / "no" / "such.csv").string();
  EXPECT_FALSE(other.SaveAs());
  // The save dialog is offered the bare name of the open file, without its folder.
  EXPECT_EQ(proposed_, "big.csv");
}

// Values longer than kMaxValueBytes are cut at a character boundary, with
// one message naming the first (record and column) before any layout.
TEST_F(CsvListTest, OverlongValuesAreCutWithAMessage) {
  const std::string kanji = Cp932FromUtf8("山");  // two bytes
  // The last row is one byte over the limit. With a limit of 8 it would be "a" and four two-byte
  // characters, 9 bytes; a cut at 8 would split the fourth, so 7 are kept.
  const struct {
    std::string value;
    size_t kept;  // bytes of the platform value kept
    bool message;
  } cases[] = {
      {std::string(kMaxValueBytes, 'a'), kMaxValueBytes, false},
      {std::string(kMaxValueBytes + 1, 'a'), kMaxValueBytes, true},
      {std::string(100 << 20, 'a'), kMaxValueBytes, true},
      // The last character would straddle the limit: it goes whole.
      {"a" +
           [&] {
             std::string k;
             for (size_t i = 0; i < kMaxValueBytes / 2; ++i) k += kanji;
             return k;
           }(),
       kMaxValueBytes - 1, true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    shown_.clear();
    CCSVList list(Services());
    const std::string csv = "Code,Text\r\nA1,short\r\nA2," + cases[i].value + "\r\n";
    list.CreateListFromCSV(csv.data(), csv.size());
    ASSERT_EQ(list.GetCount(), 2) << "i:" << i;
    // The stored value is UTF-8, where the same text has another length, so it is converted back
    // before its size is compared.
    const std::string kept = Iconv("CP932", "UTF-8", list.GetData(1, 1));
    EXPECT_EQ(kept.size(), cases[i].kept) << "i:" << i;
    EXPECT_EQ(kept, cases[i].value.substr(0, cases[i].kept)) << "i:" << i;
    EXPECT_STREQ(list.GetData(0, 1), "short") << "i:" << i;
    if (cases[i].message) {
      ASSERT_EQ(shown_.size(), 1u) << "i:" << i;
      EXPECT_EQ(shown_[0].number, kMsgValueCut) << "i:" << i;
      // The message counts records from 1: this is the record at index 1.
      EXPECT_EQ(shown_[0].argument, "2 (Text)") << "i:" << i;
    } else {
      EXPECT_TRUE(shown_.empty()) << "i:" << i;
    }
  }
}

// A save's temporary copy left by a killed program is removed by the next
// open; one whose owner lives, or that is not a save's copy, is kept.
TEST_F(CsvListTest, StaleSaveCopiesGoWithTheNextOpen) {
  const std::string path = Write("d.csv", "Name\r\nAl\r\n");
  // Gives a process number that is no longer in use. The child leaves with _exit, so it runs none
  // of the parent's exit handlers or tests, and waitpid removes its entry, without which the
  // number would still count as a process.
  const pid_t gone = [] {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;  // no such process any more
  }();
  const std::string stale = ".d.csv.varda-save-" + std::to_string(gone) + "-AbC123";
  // The parent of the test program is still running, so a copy that carries its number has a
  // living owner.
  const std::string live = ".d.csv.varda-save-" + std::to_string(getppid()) + "-AbC123";
  // Differs from the stale name only in its ending, eight characters instead of six, so it must
  // not be taken for a save's copy.
  const std::string other = ".d.csv.varda-save-" + std::to_string(gone) + "-toolong1";
  for (const std::string& n : {stale, live, other, std::string("d.csv.Xy12Zq")}) Write(n, "x");
  CCSVList list(Services());
  list.Open(path);
  EXPECT_FALSE(fs::exists(dir_ / stale));
  EXPECT_TRUE(fs::exists(dir_ / live));
  EXPECT_TRUE(fs::exists(dir_ / other));
  EXPECT_TRUE(fs::exists(dir_ / "d.csv.Xy12Zq"));
}

TEST_F(CsvListTest, OpenStartsFromAnEmptyListAndSaveNeedsAPath) {
  CCSVList list(Services());
  list.Open(Write("one.csv", "A\r\n1\r\n"));
  ASSERT_EQ(list.GetCount(), 1);
  // The failed open still empties the list, so records of one.csv cannot be mistaken for those of
  // the file just asked for.
  list.Open((dir_ / "gone.csv").string());
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetColumns(), 0);

  CCSVList untitled(Services());
  shown_.clear();
  // Without a path Save reports an error and returns false; it does not turn to the save dialog.
  EXPECT_FALSE(untitled.Save());
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].number, kMsgCannotOpen);
}

TEST_F(CsvListTest, DialogsChooseTheFile) {
  const std::string path = Write("d.csv", "A\r\n1\r\n");
  CCSVList list(Services());
  EXPECT_FALSE(list.Open());  // cancelled
  EXPECT_TRUE(list.IsEmpty());
  openChoice_ = path;
  EXPECT_TRUE(list.Open());
  EXPECT_EQ(list.GetFilePath(), path);
  EXPECT_EQ(list.GetCount(), 1);

  // A cancelled save dialog writes nothing.
  list.SetData(0, 0, "2");
  saveChoice_.reset();
  EXPECT_FALSE(list.SaveAs());
  EXPECT_EQ(Read(path), "A\r\n1\r\n");
  saveChoice_ = (dir_ / "copy.csv").string();
  EXPECT_TRUE(list.SaveAs());
  // A completed SaveAs makes the new file the list's own, so a later Save goes there.
  EXPECT_EQ(list.GetFilePath(), *saveChoice_);
  EXPECT_EQ(Read(*saveChoice_), "\"A\"\r\n\"2\"\r\n");
}

}  // namespace
}  // namespace varda
