/*
 * Checks text search over Shift-JIS strings and the lookup of values in barcode parameter strings.
 * Non-ASCII input is mostly written as UTF-8 and passed through SJIS, so the expected positions
 * and lengths count Shift-JIS bytes, not characters. The first test ties the width table to that
 * converter, since the searches that ignore width depend on its pairs.
 */
#include "varda_units/search_param.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "varda_units/text_convert.h"

namespace {

// Shift-JIS bytes of UTF-8 text, through the same converter the plug-ins use.
std::string SJIS(const char* utf8) {
  return UTF8toSJIS(utf8);
}

TEST(WidthTable, MatchesTheConverter) {
  const char* full =
      "０１２３４５６７８９ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ"
      "ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ"
      "！”＃＄％＆’（）＝〜｜￥［］｛｝＜＞＠＊＋−＿，．＾；：・";
  // Both tables are compared by explicit length. The 92 full-width characters take two bytes each,
  // 184 in all, and stand in the same order as their 92 single-byte forms.
  EXPECT_EQ(std::string(kWidthTableFull, 184), SJIS(full));
  EXPECT_EQ(std::string(kWidthTableHalf, 92),
            std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") +
                "!\"#$%&'()=~|\\[]{}<>@*+-_,.^;:" + SJIS("･"));
  EXPECT_EQ(WidthTableHalfForm(0x82, 0x60), 'A');
  EXPECT_EQ(WidthTableHalfForm(0x81, 0x45), 0xA5);
  // Only whole pairs count: 0x4F 0x82 straddles two entries.
  EXPECT_EQ(WidthTableHalfForm(0x4F, 0x82), 0);
  EXPECT_EQ(WidthTableHalfForm(0x82, 0xA0), 0);  // a hiragana
}

// A flag of 1 makes the search stricter: letter case counts, width counts, or the match must be a
// whole word. want is a byte offset, or -1 for no match.
struct FindCase {
  std::string s;
  std::string p;
  int caseFlag, widthFlag, wordFlag;
  int want;
};

TEST(CStrFindParam, SearchOptions) {
  const std::string fullAB = SJIS("ＡＢ");
  const std::string kana = SJIS("あ");  // not in the width table
  // A rejected match does not end the search: as a whole word, tel in "hotel tel" is passed over
  // at 2 and found at 6. A double-byte character moves the offset by two, so tel after one kana is
  // at 2.
  const FindCase cases[] = {
      {"Tel-No", "tel", 0, 0, 0, 0},
      {"Tel-No", "tel", 1, 0, 0, -1},
      {fullAB, "ab", 0, 0, 0, 0},
      {fullAB, "ab", 0, 1, 0, -1},
      {fullAB, "AB", 1, 0, 0, 0},  // width folded, case kept
      {fullAB, "ab", 1, 0, 0, -1},
      {"xAB", fullAB, 0, 0, 0, 1},  // the pattern may be the full-width side
      {"tel-no", "tel", 0, 0, 1, 0},
      {"tel0", "tel", 0, 0, 1, 0},
      {"telno", "tel", 0, 0, 1, -1},
      {"tel1", "tel", 0, 0, 1, -1},
      {"hotel", "tel", 0, 0, 1, -1},
      {"hotel tel", "tel", 0, 0, 1, 6},
      {"hotel", "tel", 0, 0, 0, 2},
      {kana + "tel", "tel", 0, 0, 1, 2},
      {kana, "a", 0, 0, 0, -1},
      {kana, "\x82", 0, 0, 0, -1},  // never half a character
      {"ab" + kana, kana, 0, 0, 0, 2},
      {"", "a", 0, 0, 0, -1},
      {"abc", "", 0, 0, 0, 0},
      {"ab", "abc", 0, 0, 0, -1},
      {SJIS("０９"), "09", 0, 0, 1, 0},
      // Full-width letters are no word bytes: the match ends a word.
      {SJIS("ｔｅｌｎｏ"), "tel", 0, 0, 1, 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const FindCase& c = cases[i];
    EXPECT_EQ(CStrFindParam(c.s.c_str(), c.p.c_str(), c.caseFlag, c.widthFlag, c.wordFlag), c.want)
        << "row " << i;
  }
  EXPECT_EQ(CStrFindParam(nullptr, "a", 0, 0, 0), -1);
  EXPECT_EQ(CStrFindParam("a", nullptr, 0, 0, 0), -1);
}

TEST(CStrNCompParam, ReportsTheBytesOfAConsumed) {
  const std::string a = SJIS("ＡＢｃ") + "d";
  // n goes in as the number of pattern bytes to compare and comes out as the bytes used in the
  // first string. Three full-width letters match abc, so 3 becomes 6.
  int32_t n = 3;
  EXPECT_EQ(CStrNCompParam(a.c_str(), "abc", &n, 0, 0), 0);
  EXPECT_EQ(n, 6);
  n = 4;
  EXPECT_EQ(CStrNCompParam("ab", "abcd", &n, 0, 0), -1);  // a ends first
  // The call may overwrite n, so it is set again before each comparison.
  n = 2;
  EXPECT_EQ(CStrNCompParam("b", "a", &n, 0, 0), 1);
  n = 2;
  EXPECT_EQ(CStrNCompParam("abc", "ab", &n, 0, 0), 0);
  EXPECT_EQ(n, 2);
}

struct KeyValueCase {
  std::string params;
  const char* key;
  std::string want;
};

TEST(CStrFindKeyValue, ValuesOfBarcodeParameters) {
  const KeyValueCase cases[] = {
      {" TYPE = QRCODE", "type", "QRCODE"},
      {" TYPE=QRCODE DATA=[Code]", "TYPE", "QRCODE"},
      {" TYPE=QRCODE DATA=[Code]", "data", "[Code]"},
      {" ITEM=\"two words\" X=1", "item", "two words"},
      {" ITEM=\"say \\\"hi\\\"\\there\\\\\"", "item", "say \"hi\"\there\\"},
      {" ITEM=\"open to the end", "item", "open to the end"},
      {" ITEM=", "item", ""},
      {"TYPE=QRCODE", "type", ""},  // a blank must come before the key
      {" XTYPE=1", "type", ""},
      {" TYPE=1", "typ", ""},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Starts with junk to prove that a failed lookup empties the buffer.
    char out[kKeyValueMax + 1] = "junk";
    const bool found = CStrFindKeyValue(cases[i].params.c_str(), cases[i].key, out);
    EXPECT_EQ(std::string(out), cases[i].want) << "row " << i;
    // A key with an empty value returns false, just like a missing key.
    EXPECT_EQ(found, !cases[i].want.empty()) << "row " << i;
  }
}

TEST(CStrFindKeyValue, LongValuesAreCut) {
  const std::string params = " DATA=\"" + std::string(600, 'v') + "\" NEXT=1";
  char out[kKeyValueMax + 1];
  ASSERT_TRUE(CStrFindKeyValue(params.c_str(), "data", out));
  EXPECT_EQ(std::string(out), std::string(511, 'v'));
  char small[8];
  // The size includes the NUL, so 8 bytes hold seven characters.
  ASSERT_TRUE(CStrFindKeyValue(params.c_str(), "data", small, sizeof small));
  EXPECT_EQ(std::string(small), "vvvvvvv");
  // out still holds the long value from the first call, so this also shows that null text clears
  // it.
  EXPECT_FALSE(CStrFindKeyValue(nullptr, "data", out));
  EXPECT_STREQ(out, "");
}

}  // namespace
