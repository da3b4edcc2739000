#include "varda_units/sjis_string.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "ｱ" is the half-width katakana byte 0xB1; "表" is 0x95 0x5C, whose second
// byte is the ASCII backslash; "ア" is 0x83 0x41, whose second byte is 'A'.
constexpr const char* kHalfKana = "\xB1";
constexpr const char* kHyou = "\x95\x5C";
constexpr const char* kKatakanaA = "\x83\x41";

TEST(SJISString, ByteClasses) {
  const std::string s = std::string("a") + kHyou + kHalfKana + kKatakanaA + "\x80\xFD";
  const int want[] = {0, 1, 2, 0, 1, 2, 0, 0, 0, 0};  // the last: the terminator
  for (int i = 0; i < static_cast<int>(std::size(want)); ++i) {
    EXPECT_EQ(NCharIsKanji(s.c_str(), i), want[i]) << "byte " << i;
  }
  // A lead byte cut off by the terminator is no character: nothing follows it.
  EXPECT_EQ(NCharIsKanji("a\x81", 1), 1);
  EXPECT_EQ(NCharIsKanji("a\x81", 2), 0);
  EXPECT_EQ(NCharIsKanji("a\x81", 50), 0);
  EXPECT_EQ(NCharIsKanji(nullptr, 0), 0);
}

TEST(SJISString, LengthsAndOrder) {
  EXPECT_EQ(CStrLeng("abc"), 3);
  EXPECT_EQ(CStrLeng(nullptr), 0);
  EXPECT_EQ(CStrLeng(std::string(40000, 'x').c_str()), 32000);

  struct Row {
    const char* a;
    const char* b;
    int want;
  };
  const Row rows[] = {
      {"abc", "abc", 0}, {"abc", "abd", -1}, {"b", "abc", 1},
      {"ab", "abc", -1}, {"abc", "ab", 1},   {"\x81", "a", 1},  // bytes are unsigned
      {"", "", 0},       {nullptr, "", 0},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(CStrComp(rows[i].a, rows[i].b), rows[i].want) << "row " << i;
  }
  // Only 32000 bytes count.
  const std::string x(32000, 'x');
  EXPECT_EQ(CStrComp((x + "a").c_str(), (x + "b").c_str()), 0);
}

TEST(SJISString, NCompTakesDoubleByteCharactersWhole) {
  struct Row {
    std::string a, b;
    int n;
    bool fold;
    bool equal;
  };
  const Row rows[] = {
      {"Tel", "tEL", 3, true, true},
      {"Tel", "tEL", 3, false, false},
      {"abcX", "abcY", 3, false, true},
      // The second byte of ア is 'A'; folding must not make it equal 'a'.
      {kKatakanaA, std::string("\x83") + "a", 2, true, false},
      {std::string(kHyou) + "x", std::string(kHyou) + "X", 3, true, true},
      {"ab", "ab", 10, false, true},  // both end together
      {"ab", "abc", 10, false, false},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    EXPECT_EQ(CStrNComp(r.a.c_str(), r.b.c_str(), r.n, r.fold) == 0, r.equal) << "row " << i;
  }
}

TEST(SJISString, StricmpIgnoresAsciiCaseOnly) {
  EXPECT_EQ(stricmp("true", "TRUE"), 0);
  EXPECT_NE(stricmp("TRUE", "TRUEX"), 0);
  EXPECT_NE(stricmp("TRUEX", "TRUE"), 0);
  EXPECT_EQ(stricmp("", ""), 0);
  EXPECT_NE(stricmp(kKatakanaA,
                    "\x83"
                    "a"),
            0);
}

TEST(SJISString, FindByteByByte) {
  struct Row {
    const char* s;
    const char* p;
    bool fold;
    int want;
  };
  const Row rows[] = {
      {"hello", "ll", false, 2}, {"hello", "LL", false, -1}, {"hello", "LL", true, 2},
      {"hello", "", false, 0},   {"", "a", false, -1},       {nullptr, "a", false, -1},
      {"a", nullptr, false, -1}, {"abc", "abcd", false, -1}, {"xxabab", "abab", false, 2},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(CStrFind(rows[i].s, rows[i].p, rows[i].fold), rows[i].want) << "row " << i;
  }
  EXPECT_EQ(CStrFind("hello", "lo"), 3);
}

TEST(SJISString, LengthPrefixedStrings) {
  const unsigned char p[] = {5, 'h', 'e', 'l', 'l', 'o'};
  char out[4];
  PtoCStr(out, p, sizeof out);
  EXPECT_STREQ(out, "hel");
  char full[16];
  PtoCStr(full, p, sizeof full);
  EXPECT_STREQ(full, "hello");

  unsigned char q[8] = {};
  CtoPStr(q, "abcdefghij", sizeof q);
  EXPECT_EQ(q[0], 7);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(q + 1), q[0]), "abcdefg");
  unsigned char big[300];
  CtoPStr(big, std::string(290, 'z').c_str(), sizeof big);
  EXPECT_EQ(big[0], 255);
}

}  // namespace
