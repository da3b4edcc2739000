#include "host/ui/encoding.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Cp932, RoundTripsJapaneseAndVendorCharacters) {
  struct Case {
    const char* utf8;
    const char* cp932;
  } cases[] = {
      {"VARDA を表示", "VARDA \x82\xf0\x95\x5c\x8e\xa6"},
      {"①", "\x87\x40"},  // a circled digit: NEC extension of CP932
      {"ｱ", "\xb1"},      // half-width katakana: one byte
      {"", ""},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(host::utf8_to_cp932(cases[i].utf8), cases[i].cp932) << "i:" << i;
    EXPECT_EQ(host::cp932_to_utf8(cases[i].cp932), cases[i].utf8) << "i:" << i;
  }
}

TEST(Cp932, InvalidBytesAreReplacedNotDropped) {
  EXPECT_EQ(host::cp932_to_utf8("a\x82"), "a\xEF\xBF\xBD");  // a lead byte cut off at the end
  EXPECT_EQ(host::utf8_to_cp932("a\xff"
                                "b"),
            "a?b");
  EXPECT_EQ(host::utf8_to_cp932("\xF0\x9F\x98\x80"), "?");  // no emoji in CP932
}

TEST(Cp932, CopyCutsAtAWholeCharacter) {
  struct Case {
    const char* text;
    size_t capacity;
    const char* want;
  } cases[] = {
      {"ab\x82\xa0", 4, "ab"},  // the two-byte character does not fit with the NUL
      {"ab\x82\xa0", 5, "ab\x82\xa0"},
      {"abc", 1, ""},
      {"abc", 3, "ab"},
      // A text that fits is copied whole, even when its last byte looks like a
      // lead byte: UTF-8 code data whose last character ends in 0x80-0x9F
      // (郎, 子, 輔, 真, ら) lost that byte.
      {"\xe5\xa4\xaa\xe9\x83\x8e", 7, "\xe5\xa4\xaa\xe9\x83\x8e"},
      {"\xe5\xad\x90", 4, "\xe5\xad\x90"},
      {"\xe8\xbc\x94", 8, "\xe8\xbc\x94"},
      {"\xe7\x9c\x9f", 4, "\xe7\x9c\x9f"},
      {"a\xe3\x82\x89", 5, "a\xe3\x82\x89"},
      {"ab\x82", 4, "ab\x82"},
      {"ab\x82", 3, "ab"},  // cut: a lead byte without its trail is not copied
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    char out[8];
    std::memset(out, 'X', sizeof out);
    host::copy_cp932(cases[i].text, out, cases[i].capacity);
    EXPECT_STREQ(out, cases[i].want) << "i:" << i;
  }
}
