// The line and token readers and the small parsers of the install script.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "koral_prot.h"
#include "test_volumes.h"

namespace {

// The reset comes first because it drops the previous script and would undo the language. The NUL
// after the last byte is not counted in iniFileLn.
void LoadBuffer(const std::string& bytes, int language) {
  ResetApplData();
  ApplData.fLanguage = language;
  auto buf = std::make_unique<char[]>(bytes.size() + 1);
  memcpy(buf.get(), bytes.data(), bytes.size());
  buf[bytes.size()] = 0;
  ApplData.iniFileBf = std::move(buf);
  ApplData.iniFileLn = static_cast<int32_t>(bytes.size());
}

// Walks the buffer as the loader does. An empty line returns 0 and only the end returns -1, hence
// the test for >= 0. The step of n + 1 passes the LF; after a last line without one it lands
// beyond the end, which GetSentence must take as the end too.
std::vector<std::string> AllLines() {
  std::vector<std::string> out;
  int offset = 0;
  char line[kTextLen];
  int n;
  while ((n = GetSentence(&offset, line)) >= 0) {
    // The text can differ in length from the bytes read: it is cut at 511 or grows by doubled
    // bytes, so it is measured on its own.
    out.emplace_back(line, strnlen(line, kTextLen));
    offset += n + 1;
  }
  return out;
}

// A second byte that looks like a backslash or a dollar is doubled because GetOpecode turns two of
// them back into one; single, it would be read as an escape or a folder variable and break the
// character. Under English the same bytes are two characters and stay as they are.
TEST(GetSentence, LinesOfEveryKind) {
  std::string longLine(700, 'x');
  struct Row {
    int language;
    std::string bytes;
    std::vector<std::string> lines;
  } rows[] = {
      {100, "a\r\nb\r\n", {"a", "b"}},
      {100, "a\nb\n", {"a", "b"}},
      {100, "a\n\nlast", {"a", "", "last"}},
      {100, longLine + "\nnext", {std::string(511, 'x'), "next"}},
      // Korean: 0xB0 0x5C is one character; its second byte is doubled.
      {500, "\xB0\\n", {"\xB0\\\\n"}},
      {100, "\xB0\\n", {"\xB0\\n"}},
      {0, "\x83\x24", {"\x83$$"}},  // Shift-JIS pair whose second byte is "$"
      {0, "ab\x83", {"ab\x83"}},    // a lead byte at the very end stands alone
      {100, "", {}},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    LoadBuffer(rows[i].bytes, rows[i].language);
    EXPECT_EQ(AllLines(), rows[i].lines) << "i:" << i;
  }
}

TEST(GetSentence, NoBufferOrPastTheEndIsEmpty) {
  ResetApplData();
  int offset = 0;
  char line[kTextLen] = "junk";
  EXPECT_EQ(GetSentence(&offset, line), -1);
  EXPECT_STREQ(line, "");
  LoadBuffer("abc", 100);
  offset = 3;
  EXPECT_EQ(GetSentence(&offset, line), -1);
  EXPECT_EQ(offset, 3);
}

// The reader stops on the separator without passing it, so the caller has to step over it: in
// "a\,b,c" the escaped comma joins the token and offset 4 is the second comma.
TEST(GetOpecode, EscapesFolderVariablesAndSeparators) {
  TempVolumes vols{"Boot", "Apps"};
  struct Row {
    char sep;
    std::string line;
    std::string token;
    int offset;  // where the reader stops
  } rows[] = {
      {',', "a\\,b,c", "a,b", 4},
      {',', "x$Qy", "xy", 4},         // unknown folder letter: both vanish
      {',', "5$$", "5$", 3},          // two dollars give one
      {',', "\\q!", "!", 3},          // unknown escape: both vanish
      {',', "a\\\\b", "a\\b", 4},     // two backslashes give one
      {',', "l1\\nl2", "l1\rl2", 6},  // \n is CR, a line break in a box
      {',', "tab\\t", "tab\t", 5},
      {',', "end\\", "end\\", 4},  // an escape at the end of the line stays
      {' ', "a\\ b", "a\\", 2},    // a blank is not protected by a backslash
      {',', "$A:Plug-ins:", "Apps:App:Plug-ins:", 12},
      {',', "$I:x", "Apps:x", 4},
      {',', "$R:", "Boot:", 3},  // startup volume: volume 1 here
      {'=', "KEY=VALUE", "KEY", 3},
      {'=', "", "", 0},
      {'"', "quoted\" rest", "quoted", 6},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    ResetApplData();
    // This is the text that $A expands to. It ends in a colon and the script adds another, yet the
    // token holds just one between the folders.
    strcpy(ApplData.edTextBuff, "Apps:App:");
    int offset = 0;
    char token[kTextLen];
    int len = GetOpecode(rows[i].sep, &offset, rows[i].line.c_str(), token);
    EXPECT_EQ(std::string(token, static_cast<size_t>(len)), rows[i].token) << "i:" << i;
    EXPECT_EQ(offset, rows[i].offset) << "i:" << i;
  }
}

// An escaped zero puts a real NUL inside the token, so the returned length is 3 where strlen would
// see 1.
TEST(GetOpecode, NulEscapeCountsAndLongExpansionIsCut) {
  ResetApplData();
  int offset = 0;
  char token[kTextLen];
  EXPECT_EQ(GetOpecode(',', &offset, "a\\0b", token), 3);
  EXPECT_EQ(token[1], 0);
  EXPECT_EQ(token[2], 'b');
  // A token that grows past 511 bytes through folder variables is cut there.
  memset(ApplData.edTextBuff, 'd', 300);
  ApplData.edTextBuff[300] = 0;
  offset = 0;
  EXPECT_EQ(GetOpecode(',', &offset, "$A$A$A:tail", token), 511);
  EXPECT_EQ(strlen(token), 511u);
  // The whole line is consumed although the token was full during the second $A (300 + 300 bytes),
  // so the next read does not start in the middle of the cut token.
  EXPECT_EQ(offset, 11);
}

// With both XDG variables unset the folders fall back to .config and .local/share under HOME,
// which is pointed at a test volume.
TEST(GetOpecode, SystemFolderVariablesMarkARestart) {
  TempVolumes vols{"Home"};
  setenv("HOME", vols.Dir("Home").c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("XDG_DATA_HOME");
  struct Row {
    const char* line;
    const char* token;
    bool restart;
  } rows[] = {
      {"$N", "Home:.config", true},
      {"$F:x.ttf", "Home:.local:share:fonts:x.ttf", true},
      {"$D", "Home:Desktop", false},
      {"$A", "", false},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    // Clears fEditWSYS, so that the mark left by one row cannot show up in the next.
    ResetApplData();
    int offset = 0;
    char token[kTextLen];
    GetOpecode(',', &offset, rows[i].line, token);
    EXPECT_STREQ(token, rows[i].token) << "i:" << i;
    EXPECT_EQ(ApplData.fEditWSYS != 0, rows[i].restart) << "i:" << i;
  }
  EXPECT_TRUE(fs::is_directory(vols.Dir("Home/.local/share/fonts")));  // created on lookup
}

// The text after the keyword must be a number up to 255. A letter there is accepted and reads as
// 0, the same result as OPTION0, while a bare keyword is refused.
TEST(GetInstOption, NumberedKeys) {
  struct Row {
    const char* key;
    int ok;
    int n;
  } rows[] = {
      {"OPTION12", 1, 12}, {"OPTIONX", 1, 0},     {"OPTION", 0, 0},   {"OPTION255", 1, 255},
      {"OPTION256", 0, 0}, {"OPTION12345", 0, 0}, {"OPTION-1", 0, 0}, {"OPTION 7", 1, 7},
      {"OPTIO", 0, 0},     {"XOPTION1", 0, 0},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    // The -9 proves that n is written on a refusal as well, as 0.
    int n = -9;
    EXPECT_EQ(GetInstOption(rows[i].key, "OPTION", &n), rows[i].ok) << "i:" << i;
    EXPECT_EQ(n, rows[i].n) << "i:" << i;
  }
  int n;
  EXPECT_EQ(GetInstOption("INSTALLMODE12345678", "INSTALLMODE", &n), 0);  // 19 bytes, 8 longer
  EXPECT_EQ(GetInstOption("MCOMMENTXXXXXXXXXXXX", "MCOMMENT", &n), 0);    // 20 bytes
}

// The result packs the mode in the upper 16 bits and the option in the lower: mode -2 with option
// 3 is 0xFFFE0003, so each half has to be cast to int16_t to get its sign back. A lone number is
// the option. The suffix is how many bytes at the end of the line belong to the switches, 2 for "
// 3".
TEST(GetCmdSwitch, SwitchNumbers) {
  struct Row {
    const char* line;
    int mode, option, suffix;
  } rows[] = {
      {"FLCOPY a b 3", -2, 3, 2},    {"FLCOPY a b 2 3", 2, 3, 3}, {"FLCOPY a b", -2, -2, 0},
      {"FLCOPY a b ", -2, 0, 1},  // trailing blank: option 0
      {"FLCOPY a b 4 -2", -2, 4, 4}, {"FLCOPY a b2 3", -2, 3, 3}, {"", -1, -1, 0},
      {"MKDIR x 1 -1", 1, -1, 4},    {"MKDIR x 3-2", -2, -2, 2},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    int suffix = -1;
    uint32_t sw = GetCmdSwitch(rows[i].line, &suffix);
    EXPECT_EQ(static_cast<int16_t>(sw >> 16), rows[i].mode) << "i:" << i;
    EXPECT_EQ(static_cast<int16_t>(sw & 0xFFFF), rows[i].option) << "i:" << i;
    EXPECT_EQ(suffix, rows[i].suffix) << "i:" << i;
  }
}

// A match at the very start gives 0, so callers must compare with -1 instead of testing for zero.
TEST(CStrIdxStr, Positions) {
  EXPECT_EQ(CStrIdxStr("Edition:19J", ":19J"), 7);
  EXPECT_EQ(CStrIdxStr(":19J", ":19J"), 0);
  EXPECT_EQ(CStrIdxStr("Edition", ":19J"), -1);
  EXPECT_EQ(CStrIdxStr("", "x"), -1);
}

}  // namespace
