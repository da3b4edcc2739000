/*
 * Checks how preferences for both plug-ins are parsed from text, written to a file and located on
 * disk. Parsing tests hand text straight to ReadPrefsText, while the file tests write into a
 * temporary folder and compare bytes or read the result back. A struct starts with its default
 * values and a read changes just the fields whose keys it finds, so many checks rely on a default
 * or an earlier value staying in place. ChangedMergePrefs and kChangedMergeFile describe the same
 * settings as struct and as file, so a new key has to be added to both.
 */
#include "varda_units/prefs.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>

#include "temp_folder.h"

namespace {

// The merge plug-in's field of the given key as text, for the tables below.
std::string Field(const VardaPrefs& p, const std::string& key) {
  if (key == "toolMode") return std::to_string(p.toolMode);
  if (key == "findMode") return std::to_string(p.findMode);
  if (key == "flUseGrid") return std::to_string(p.flUseGrid);
  // std::to_string prints a float with six decimals, so 2.5 appears in the table as 2.500000.
  if (key == "flGrWidth") return std::to_string(p.flGrWidth);
  if (key == "aidbfname") return p.aidbfname;
  if (key == "flCnvFnStr") return p.flCnvFnStr;
  if (key == "language") return std::to_string(p.language);
  if (key == "product") return p.product;
  if (key == "textOnly") return std::to_string(p.textOnly);
  if (key == "overflowProcess") return std::to_string(p.overflowProcess);
  if (key == "directionOfLayout") return std::to_string(p.directionOfLayout);
  if (key == "startingPositionFromCSVFile") return std::to_string(p.startingPositionFromCSVFile);
  // Ex is a name of this test, not a key of the file. It joins all the extra path slots in
  // brackets, so a row also proves that the other slots stayed empty.
  if (key == "Ex") {
    std::string all;
    for (const auto& slot : p.aidbfpathEx) all += std::string("[") + slot + "]";
    return all;
  }
  // Without this failure a mistyped key would return an empty string and could pass in a row that
  // expects one.
  ADD_FAILURE() << "no such key in the test: " << key;
  return {};
}

// The text is a std::string rather than a char pointer so that a row can carry a NUL in its
// middle.
struct LineCase {
  std::string text;
  const char* key;
  std::string want;
};

TEST(PrefsReader, LinesOfTheMergePlugin) {
  const std::string x300(300, 'x');
  // toolMode starts at 1, so a wanted 1 means that the line was ignored, while abc is taken as a
  // number and gives 0. Numbers are cut to the width of their field: 70000 - 65536 = 4464 in 16
  // bits, and 258 - 256 = 2 in 8 bits. Blanks outside quotes are dropped before the line limit is
  // counted, so the spaces around = in the last long row cost nothing: 256 - 11 leaves 245
  // characters.
  const LineCase cases[] = {
      {"toolMode=2", "toolMode", "2"},
      {"toolMode = 2", "toolMode", "2"},
      {"toolMode,2", "toolMode", "2"},
      {"  toolMode \t=   2  \r\n", "toolMode", "2"},
      {"toolMode = 2\n", "toolMode", "2"},
      {"ToolMode = 2", "toolMode", "1"},   // letter case counts
      {"'toolMode = 2", "toolMode", "1"},  // a comment
      {"toolMode = -3", "toolMode", "-3"},
      {"toolMode = 12abc", "toolMode", "12"},
      {"toolMode = abc", "toolMode", "0"},
      {"toolMode = 70000", "toolMode", "4464"},  // cut to 16 bits
      {"toolMode = 99999999999999999999", "toolMode", "-1"},
      {"toolMode = \"2\",x,y,z,w,v", "toolMode", "2"},
      {"toolMode = 2\n\n\ntoolMode = 3", "toolMode", "3"},
      {std::string("toolMode = 2\0\ntoolMode = 3", 27), "toolMode", "2"},  // the text ends at NUL
      {"=5", "toolMode", "1"},
      {"flUseGrid = 258", "flUseGrid", "2"},
      {"language = english", "language", "0"},
      {"language = ENGLISH", "language", "1"},
      {"language = \"KOREAN\"", "language", "2"},
      {"language = ENGLISH\nlanguage = FRENCH", "language", "0"},
      {"flCnvFnStr = a b", "flCnvFnStr", "ab"},
      {"flCnvFnStr = \"a b\"", "flCnvFnStr", "a b"},
      {"flCnvFnStr = \"a=b,c\"", "flCnvFnStr", "a=b,c"},
      {"flCnvFnStr = a=b,c", "flCnvFnStr", "a"},
      {"flCnvFnStr = \"a\tb\"", "flCnvFnStr", "ab"},
      {"flCnvFnStr = \"a\r\"b", "flCnvFnStr", "ab"},
      {"flCnvFnStr = \xE6\x97\xA5\x95\x5C", "flCnvFnStr", "\xE6\x97\xA5\x95\x5C"},
      // An open quote runs to the end of its line only.
      {"aidbfname = \"open\ntoolMode = 4", "aidbfname", "open"},
      {"aidbfname = \"open\ntoolMode = 4", "toolMode", "4"},
      {"aidbfpathEx1 = \"/a\"", "Ex", "[/a][][][][]"},
      {"aidbfpathEx5 = \"/e\"", "Ex", "[][][][][/e]"},
      {"aidbfpathEx3junk = \"/c\"", "Ex", "[][][/c][][]"},
      {"aidbfpathEx0 = \"/z\"\naidbfpathEx6 = \"/z\"\naidbfpathEx = /z", "Ex", "[][][][][]"},
      {"overflowProcess = \"7\"", "overflowProcess", "1"},
      {"overflowProcess = 0", "overflowProcess", "0"},
      {"directionOfLayout = \"5\"", "directionOfLayout", "5"},
      {"startingPositionFromCSVFile = \"0\"", "startingPositionFromCSVFile", "0"},
      {"textOnly = 5", "textOnly", "5"},
      {"flGrWidth = 2.5", "flGrWidth", "2.500000"},
      {"flGrWidth = junk", "flGrWidth", "0.000000"},
      {"flGrWidth = 1e99", "flGrWidth", "inf"},
      {"product = \"" + std::string(100, 'p') + "\"", "product", std::string(63, 'p')},
      // The line limit cuts first: 11 kept characters are the key, = and ".
      {"aidbfname = \"" + x300 + "\"", "aidbfname", std::string(245, 'x')},
      // Only 256 kept characters of a line count: 12 of them are the key, = and ".
      {"flCnvFnStr=\"" + x300, "flCnvFnStr", std::string(244, 'x')},
      {"flCnvFnStr      =     " + x300, "flCnvFnStr", std::string(245, 'x')},
      {"sortMode = 1", "toolMode", "1"},  // a key of the other plug-in
      {"", "toolMode", "1"},
      {"\n\n \r\n\t\n", "toolMode", "1"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // A fresh struct for each row keeps one row's values from hiding a failure in the next.
    VardaPrefs prefs;
    ReadPrefsText(cases[i].text.data(), cases[i].text.size(), prefs);
    EXPECT_EQ(Field(prefs, cases[i].key), cases[i].want) << "row " << i;
  }
}

// The text mixes in textOnly and overflowProcess, which belong to the merge plug-in. They must be
// skipped without stopping the reader, so product comes after them.
TEST(PrefsReader, KeysOfTheTagPlugin) {
  const std::string text =
      "sortMode = 1\r\nbarcode_barcode_size = 2.25\r\nqrcode_qr_option_text = \"" +
      std::string(120, 'o') + "\"\r\nqrcode_qr_showhrtext = 0\r\ntextOnly = 1\r\n" +
      "overflowProcess = \"1\"\r\nproduct = \"Mine\"\r\n";
  VardaTagPrefs prefs;
  ReadPrefsText(text.data(), text.size(), prefs);
  EXPECT_EQ(prefs.sortMode, 1);
  EXPECT_FLOAT_EQ(prefs.barcode_barcode_size, 2.25f);
  // Here the field cuts the value, not the line limit: the key, = and the quote take 23
  // characters, and 23 + 120 is well below 256. 79 characters and the NUL remain.
  EXPECT_EQ(std::string(prefs.qrcode_qr_option_text), std::string(79, 'o'));
  EXPECT_EQ(prefs.qrcode_qr_showhrtext, 0);
  EXPECT_STREQ(prefs.product, "Mine");
  EXPECT_EQ(prefs.toolMode, 1);
}

TEST(PrefsReader, HugeLinesAndBadBytesAreBounded) {
  // The line holds 1 + 5,242,880 quotes, an odd number, so quoting is still open when it ends. The
  // toolMode line further down shows that this state does not leak into later lines.
  std::string text = "aidbfname = \"" + std::string(5 * 1024 * 1024, '"') + "\n";
  text += std::string(1024 * 1024, '\xFF') + "\n";
  text += "toolMode = 7";
  VardaPrefs prefs;
  ReadPrefsText(text.data(), text.size(), prefs);
  EXPECT_EQ(prefs.toolMode, 7);
  // A buffer with no NUL at its end is read up to its length only.
  std::vector<char> exact = {'t', 'o', 'o', 'l', 'M', 'o', 'd', 'e', '=', '9'};
  // The struct is reused on purpose: 9 has to replace the 7 read before, and then has to survive
  // the null buffer below.
  ReadPrefsText(exact.data(), exact.size(), prefs);
  EXPECT_EQ(prefs.toolMode, 9);
  // A null buffer counts as no text even when the length says 10.
  ReadPrefsText(nullptr, 10, prefs);
  EXPECT_EQ(prefs.toolMode, 9);
}

// Every field away from its starting value.
VardaPrefs ChangedMergePrefs() {
  VardaPrefs p;
  p.toolMode = 2;
  p.findMode = 1;
  p.browseMode = 1;
  // A negative number checks that the sign survives both writing and reading.
  p.originMode = -4;
  std::strcpy(p.aidbfpath, "/data/folder");
  std::strcpy(p.aidbfname, "\x8C\x9F\x8D\xF5 list");
  p.flUseGrid = 0;
  p.flUseFcur = 2;
  p.flUseFcrs = 0;
  p.flUseFops = 255;
  // Seven significant digits, one more than the file keeps, so the file shows 14.1732.
  p.flGrWidth = 14.17323f;
  p.flGrHeight = 0.5f;
  p.flCnvFnMode = 3;
  // Blanks, commas and = have a meaning outside quotes, so this value comes back whole only if the
  // writer quotes it.
  std::strcpy(p.flCnvFnStr, "a b, c=d");
  p.flCnvCase = 1;
  p.flCnvKanji = 1;
  p.flCnvWord = 1;
  // Sets just the first byte of each slot, from A to E. The string ends there because the rest of
  // a new struct's slot is zero.
  for (int i = 0; i < kPrefsExtraPaths; ++i) p.aidbfpathEx[i][0] = static_cast<char>('A' + i);
  p.language = 1;
  std::strcpy(p.product, "VARDA Pro");
  // The writer turns this into 1, although the reader would accept a 9 and keep it. That makes
  // textOnly, besides the rounded widths, a value that differs after the round trip.
  p.textOnly = 9;
  p.overflowProcess = 1;
  p.directionOfLayout = 5;
  p.startingPositionFromCSVFile = 0;
  return p;
}

// The exact bytes expected for ChangedMergePrefs, including the key order and the CR LF line ends.
// The language is written by name, and the last three settings are quoted although they are
// numbers.
constexpr const char* kChangedMergeFile =
    "toolMode = 2\r\nfindMode = 1\r\nbrowseMode = 1\r\noriginMode = -4\r\n"
    "aidbfpath = \"/data/folder\"\r\naidbfname = \"\x8C\x9F\x8D\xF5 list\"\r\n"
    "flUseGrid = 0\r\nflUseFcur = 2\r\nflUseFcrs = 0\r\nflUseFops = 255\r\n"
    "flGrWidth = 14.1732\r\nflGrHeight = 0.5\r\nflCnvFnMode = 3\r\n"
    "flCnvFnStr = \"a b, c=d\"\r\nflCnvCase = 1\r\nflCnvKanji = 1\r\nflCnvWord = 1\r\n"
    "aidbfpathEx1 = \"A\"\r\naidbfpathEx2 = \"B\"\r\naidbfpathEx3 = \"C\"\r\n"
    "aidbfpathEx4 = \"D\"\r\naidbfpathEx5 = \"E\"\r\nlanguage = ENGLISH\r\n"
    "product = \"VARDA Pro\"\r\ntextOnly = 1\r\noverflowProcess = \"1\"\r\n"
    "directionOfLayout = \"5\"\r\nstartingPositionFromCSVFile = \"0\"\r\n";

TEST(PrefsWriter, MergeFileByteForByteAndBack) {
  TempDir dir;
  const std::string path = dir / "VARDA.ini";
  ASSERT_TRUE(WritePrefsFile(path, ChangedMergePrefs()));
  EXPECT_EQ(ReadFileBytes(path), kChangedMergeFile);

  VardaPrefs back;
  ReadPrefsFile(path, back);
  EXPECT_EQ(back.originMode, -4);
  EXPECT_STREQ(back.aidbfname, "\x8C\x9F\x8D\xF5 list");
  EXPECT_STREQ(back.flCnvFnStr, "a b, c=d");
  EXPECT_FLOAT_EQ(back.flGrWidth, 14.1732f);  // six significant digits
  EXPECT_EQ(back.textOnly, 1);
  EXPECT_EQ(back.language, 1);
  EXPECT_STREQ(back.aidbfpathEx[4], "E");
  // Written again, the file is the same: every other value came back whole.
  ASSERT_TRUE(WritePrefsFile(path, back));
  EXPECT_EQ(ReadFileBytes(path), kChangedMergeFile);
}

// Covers the tag plug-in's own key order, with sortMode second and no merge settings after
// product. Whole floats carry no decimal point, so a barcode size of 1.0 is written as 1.
TEST(PrefsWriter, StartingValuesOfTheTagPlugin) {
  TempDir dir;
  const std::string path = dir / "VARDATag.ini";
  ASSERT_TRUE(WritePrefsFile(path, VardaTagPrefs{}));
  EXPECT_EQ(ReadFileBytes(path),
            "toolMode = 1\r\nsortMode = 0\r\nfindMode = 0\r\nbrowseMode = 0\r\n"
            "originMode = 0\r\naidbfpath = \"\"\r\naidbfname = \"\"\r\nflUseGrid = 1\r\n"
            "flUseFcur = 1\r\nflUseFcrs = 1\r\nflUseFops = 1\r\nflGrWidth = 14.1732\r\n"
            "flGrHeight = 14.1732\r\nflCnvFnMode = 0\r\nflCnvFnStr = \"\"\r\nflCnvCase = 0\r\n"
            "flCnvKanji = 0\r\nflCnvWord = 0\r\nbarcode_barcode_type = 0\r\n"
            "barcode_barcode_toji = 0\r\nbarcode_barcode_size = 1\r\n"
            "barcode_barcode_trunc_height = 5\r\nbarcode_barcode_option_text = \"\"\r\n"
            "barcode_barcode_fuse_ocr_text = 1\r\nbarcode_barcode_fuse_check_digit = 1\r\n"
            "barcode_barcode_fuse_trunc_height = 0\r\nqrcode_qr_ecclevel = 1\r\n"
            "qrcode_qr_version = 0\r\nqrcode_qr_encodemode = 0\r\nqrcode_qr_cellsize = 0.5\r\n"
            "qrcode_qr_option_text = \"\"\r\nqrcode_qr_showhrtext = 1\r\n"
            "aidbfpathEx1 = \"\"\r\naidbfpathEx2 = \"\"\r\naidbfpathEx3 = \"\"\r\n"
            "aidbfpathEx4 = \"\"\r\naidbfpathEx5 = \"\"\r\nlanguage = JAPANESE\r\n"
            "product = \"VARDA Tag\"\r\n");
}

TEST(PrefsWriter, UnterminatedFieldIsWrittenUpToItsSize) {
  TempDir dir;
  VardaPrefs p;
  // The writer has to stop at the size of the field, or it would run on into the members behind
  // it. All 64 bytes are written, though a read gives back at most 63 and a NUL.
  std::memset(p.product, 'q', sizeof p.product);  // no NUL anywhere
  ASSERT_TRUE(WritePrefsFile(dir / "VARDA.ini", p));
  EXPECT_NE(ReadFileBytes(dir / "VARDA.ini").find("product = \"" + std::string(64, 'q') + "\"\r\n"),
            std::string::npos);
}

TEST(PrefsWriter, FailedWriteKeepsTheOldFile) {
  TempDir dir;
  const std::string path = dir / "VARDA.ini";
  // The padding starts with an apostrophe, so to the reader it is one long comment. The old file
  // is distinct from the new one in both content and length, which makes a partial replacement
  // visible.
  const std::string old = "toolMode = 5\r\n" + std::string(4000, '\'') + "\r\n";
  WriteFileBytes(path, old);

  // A file-size limit below the new file's size makes a write fail part way
  // (also for root, whom permissions do not stop).
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write call returns an error that WritePrefsFile can report.
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
  // soft one again without special rights.
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is stored and checked later, because the limit applies to the whole process and
  // would also hit a test log written to a file.
  const bool replaced = WritePrefsFile(path, ChangedMergePrefs());
  // The limit is lifted before the signal handler comes back, so no write can meet the default
  // action in between.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_FALSE(replaced);
  EXPECT_EQ(ReadFileBytes(path), old);
  // No temporary file is left behind.
  int entries = 0;
  // The folder should hold VARDA.ini alone; a leftover temporary file would make the count 2.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);

  // The same call succeeds once the limit is gone, which shows that the limit caused the failure
  // and that the failed attempt does not block a later one.
  ASSERT_TRUE(WritePrefsFile(path, ChangedMergePrefs()));
  EXPECT_EQ(ReadFileBytes(path), kChangedMergeFile);
}

TEST(PrefsWriter, MissingFolderWritesNothing) {
  TempDir dir;
  // WritePrefsFile does not create missing folders; it reports failure instead.
  EXPECT_FALSE(WritePrefsFile(dir / "no/such/VARDA.ini", VardaPrefs{}));
  EXPECT_FALSE(WritePrefsFile("", VardaPrefs{}));
  // With no file open nothing is written and the count is 0. This also requires that the two
  // failed calls above left no file open behind them.
  EXPECT_EQ(WriteResLines("no file open\r\n"), 0u);
}

TEST(PrefsFile, MissingEmptyOrStrangeFilesLeaveTheStartingValues) {
  TempDir dir;
  VardaPrefs p;
  // 42 is not the starting value, so a reader that reset the struct before failing would be
  // noticed.
  p.toolMode = 42;
  ReadPrefsFile(dir / "missing.ini", p);
  EXPECT_EQ(p.toolMode, 42);
  WriteFileBytes(dir / "empty.ini", "");
  ReadPrefsFile(dir / "empty.ini", p);
  EXPECT_EQ(p.toolMode, 42);
  // On Linux a folder can be opened for reading and fails only at the read itself, so this takes
  // another path than the missing file.
  std::filesystem::create_directory(dir / "folder.ini");
  ReadPrefsFile(dir / "folder.ini", p);
  EXPECT_EQ(p.toolMode, 42);
  // A FIFO in the file's place must not stall start-up.
  ASSERT_EQ(mkfifo((dir / "fifo.ini").c_str(), 0600), 0);
  // A plain open for reading waits until some process opens the other end. Nobody does here, so a
  // blocking open would hang the test.
  ReadPrefsFile(dir / "fifo.ini", p);
  EXPECT_EQ(p.toolMode, 42);
}

TEST(PrefsFile, GetAndSetUseThePrefsFolderInDocuments) {
  // Redirects the documents folder for as long as docs lives, so it has to come before the first
  // path is asked for.
  DocumentsInTemp docs;
  const std::string folder = docs.documents() + "/Adobe/Illustrator/Prefs";
  EXPECT_EQ(PrefsFilePath(PluginKind::kMerge), folder + "/VARDA.ini");
  EXPECT_EQ(PrefsFilePath(PluginKind::kTag), folder + "/VARDATag.ini");

  VardaPrefs merge;
  merge.directionOfLayout = 3;
  // The struct type selects the file: VardaPrefs goes to VARDA.ini and VardaTagPrefs to
  // VARDATag.ini.
  SetBpStRes(merge);
  VardaTagPrefs tag;
  tag.qrcode_qr_cellsize = 0.75f;
  SetBpStRes(tag);

  VardaPrefs mergeBack;
  GetBpStRes(mergeBack);
  EXPECT_EQ(mergeBack.directionOfLayout, 3);
  VardaTagPrefs tagBack;
  GetBpStRes(tagBack);
  EXPECT_FLOAT_EQ(tagBack.qrcode_qr_cellsize, 0.75f);
  // Each plug-in keeps only its own keys.
  EXPECT_EQ(ReadFileBytes(folder + "/VARDATag.ini").find("directionOfLayout"), std::string::npos);
}

TEST(PrefsFile, NumbersIgnoreTheHostLocale) {
  TempDir dir;
  // Either locale will do, since both write 2.5 as 2,5. The reader also takes a comma as a
  // separator, so a value written that way would lose its fraction.
  if (setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
      setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr) {
    // Skipping shows up in the test report, whereas running on in a locale with a decimal point
    // would pass without testing anything.
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  VardaPrefs p;
  p.flGrWidth = 2.5f;
  ASSERT_TRUE(WritePrefsFile(dir / "VARDA.ini", p));
  VardaPrefs back;
  ReadPrefsFile(dir / "VARDA.ini", back);
  // The locale belongs to the whole process, so it is put back before the checks and the tests
  // that follow.
  setlocale(LC_NUMERIC, "C");
  EXPECT_NE(ReadFileBytes(dir / "VARDA.ini").find("flGrWidth = 2.5\r\n"), std::string::npos);
  EXPECT_FLOAT_EQ(back.flGrWidth, 2.5f);
}

}  // namespace
