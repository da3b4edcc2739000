#include "varda_units/text_convert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(UTF8toSJIS, Conversions) {
  struct Row {
    const char* utf8;
    std::string want;
  };
  const Row rows[] = {
      {"", ""},
      {"plain ASCII 123", "plain ASCII 123"},
      {"日本語", "\x93\xFA\x96\x7B\x8C\xEA"},
      {"ｱｲ", "\xB1\xB2"},            // half-width katakana
      {"①②", "\x87\x40\x87\x41"},    // circled digits: the Windows extension
      {"〜～", "\x81\x60\x81\x60"},  // both wave dashes read as one
      {"a\xE2\x82\xACz", "az"},      // the euro sign has no Shift-JIS form
      {"a\xFF\xC3z", "az"},          // not UTF-8: the stray bytes are left out
      {"a\xED\xA0\x80z", "az"},      // an encoded surrogate
      {"ab\xE6\x97", "ab"},          // cut short at the end
      {"\xF0\x9F\x98\x80x", "x"},    // an emoji
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(UTF8toSJIS(rows[i].utf8), rows[i].want) << "row " << i;
  }
  EXPECT_EQ(UTF8toSJIS(nullptr), "");
}

TEST(UTF8toSJIS, LongTextGrowsItsBuffer) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "表a";
  const std::string got = UTF8toSJIS(text.c_str());
  ASSERT_EQ(got.size(), 300000u);
  EXPECT_EQ(got.substr(0, 6),
            "\x95\x5C"
            "a\x95\x5C"
            "a");
}

// The way back, one U+FFFD for each byte that is not Shift-JIS and the first
// one named: a path or code data that must be exact is refused by it.
TEST(SJIStoUTF8, BadBytesAreReplacedAndTheFirstNamed) {
  struct Row {
    std::string sjis;
    std::string utf8;
    size_t bad;
  };
  const Row rows[] = {
      {"", "", std::string::npos},
      {"\x93\xFA\x96\x7B\x8C\xEA", "日本語", std::string::npos},
      {"\xB1\x87\x40\x81\x60", "ｱ①～", std::string::npos},
      {"a\x80z", "a\uFFFDz", 1},
      {"\x81\x20z", "\uFFFD z", 0},  // a bad second byte keeps its ASCII character
      {"ab\x93", "ab\uFFFD", 2},     // a lead byte cut off at the end
      {std::string("a\0b", 3), std::string("a\0b", 3), std::string::npos},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    size_t bad = 99;
    EXPECT_EQ(SJIStoUTF8(rows[i].sjis, &bad), rows[i].utf8) << "row " << i;
    EXPECT_EQ(bad, rows[i].bad) << "row " << i;
  }
  std::string text;
  for (int i = 0; i < 50000; ++i) text += "\x95\x5C\xFF";
  EXPECT_EQ(SJIStoUTF8(text).size(), 50000u * 6);  // 表 and U+FFFD, three bytes each
}

std::vector<uint16_t> ToUTF16(const std::string& s, int32_t capacity, int32_t* written = nullptr) {
  std::vector<uint16_t> out(capacity > 0 ? capacity : 1, 0xAAAA);
  const int32_t n = UTF8toUTF16(s.c_str(), out.data(), capacity);
  if (written != nullptr) *written = n;
  std::vector<uint16_t> got;
  for (int32_t i = 0; i < capacity && out[i] != 0; ++i) got.push_back(out[i]);
  return got;
}

TEST(UTF8toUTF16, DecodesLikeTheClassicDecoder) {
  struct Row {
    std::string utf8;
    std::vector<uint16_t> want;
  };
  const Row rows[] = {
      {"A", {0x41}},
      {"\xC3\xA9", {0xE9}},
      {"\xE6\x97\xA5", {0x65E5}},
      {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
      {"\xC1\x81", {0x41}},                      // overlong forms are taken
      {"\xF8\x88\x80\x80\x80z", {0xFFFD, 'z'}},  // four continuation bytes
      {"\xFC\x84\x80\x80\x80\x80z", {0xFFFD, 'z'}},
      {"\xF7\xBF\xBF\xBF", {0xFFFD}},          // beyond U+10FFFF
      {"\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},  // U+10FFFF
      {"\xE6\x97", {}},                        // cut short by the terminator
      {"ab\xF0\x9F", {'a', 'b'}},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(ToUTF16(rows[i].utf8, 64), rows[i].want) << "row " << i;
  }
}

TEST(UTF8toUTF16, StopsBeforeWhatDoesNotFit) {
  struct Row {
    std::string utf8;
    int32_t capacity;
    std::vector<uint16_t> want;
  };
  const Row rows[] = {
      {"a", 2, {'a'}},
      {"\xF0\x9F\x98\x80", 2, {}},  // a pair needs three units with the terminator
      {"\xF0\x9F\x98\x80", 3, {0xD83D, 0xDE00}},
      {"abc", 3, {'a', 'b'}},
      {"a\xF0\x9F\x98\x80"
       "b",
       3,
       {'a'}},  // the pair does not fit; nothing after it either
      {"abc", 1, {}},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(ToUTF16(rows[i].utf8, rows[i].capacity), rows[i].want) << "row " << i;
  }
  // Capacity 0 or less, or no destination: nothing is written at all.
  uint16_t unit = 0xAAAA;
  EXPECT_EQ(UTF8toUTF16("a", &unit, 0), 0);
  EXPECT_EQ(unit, 0xAAAA);
  EXPECT_EQ(UTF8toUTF16("a", nullptr, 10), 0);
  EXPECT_EQ(UTF8toUTF16(nullptr, &unit, 1), 0);
  EXPECT_EQ(unit, 0);
}

TEST(UTF8toUTF16, TruncatedSequenceNeverReadsPastTheTerminator) {
  // Each lead byte sits at the very end of a heap block of exactly its size,
  // so a read past the NUL is caught by the address sanitizer.
  for (const char* lead : {"\xC3", "\xE6", "\xE6\x97", "\xF0\x9F\x98", "\xFC\x80\x80"}) {
    const size_t n = std::strlen(lead) + 1;
    std::vector<char> bytes(lead, lead + n);
    uint16_t out[16];
    int32_t written = -1;
    written = UTF8toUTF16(bytes.data(), out, 16);
    EXPECT_EQ(written, 0) << lead;
    EXPECT_EQ(out[0], 0) << lead;
  }
}

TEST(ConvertXMLCtrl, DecodesInOnePass) {
  struct Row {
    const char* source;
    std::string want;
  };
  const Row rows[] = {
      {"a&#xD;&#xA;b", "a\rb"},
      {"a&#13;b", "a\rb"},
      {"x&amp;y&gt;z&lt;", "x&y>z<"},
      {"&amp;lt;", "&lt;"},  // what an entity gives is not decoded again
      {"&amp;amp;", "&amp;"},
      {"&#x0D;&#XD;&quot;", "&#x0D;&#XD;&quot;"},  // other spellings stay
      {"&amp", "&amp"},                            // cut short
      {"&", "&"},
      {"&&lt;", "&<"},
      {"", ""},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    std::string got = "junk";
    ConvertXMLCtrl(rows[i].source, got);
    EXPECT_EQ(got, rows[i].want) << "row " << i;
  }
  std::string got = "junk";
  ConvertXMLCtrl(nullptr, got);
  EXPECT_EQ(got, "");
}

}  // namespace
