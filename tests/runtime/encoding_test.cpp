#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

#include "cp932.h"
#include "host/host.h"
#include "host/unicode/utf.h"
#include "varda_sdk/ai_menu.h"
#include "varda_sdk/ai_preference.h"

namespace {

using host::unicode::Unmapped;
constexpr size_t kNone = std::string::npos;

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
    EXPECT_EQ(host::unicode::utf8ToCp932(cases[i].utf8).bytes, cases[i].cp932) << "i:" << i;
    EXPECT_EQ(host::unicode::cp932ToUtf8(cases[i].cp932), cases[i].utf8) << "i:" << i;
  }
}

// Each byte that is not CP932 is one U+FFFD, and the first one is reported:
// the exact readers (data files, saved lists) refuse the text by it.
TEST(Cp932, InvalidBytesAreReplacedNotDropped) {
  struct Case {
    const char* cp932;
    const char* utf8;
    size_t bad;
  } cases[] = {
      {"a\x82", "a\xEF\xBF\xBD", 1},  // a lead byte cut off at the end
      {"a\x80z", "a\xEF\xBF\xBDz", 1},
      {"\x81\x20z", "\xEF\xBF\xBD z", 0},  // a bad second byte keeps its ASCII character
      {"\x82\xa0\xFF\x82\xa0", "あ\xEF\xBF\xBDあ", 2},
      {"\xFD\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD", 0},
      {"ab", "ab", kNone},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    size_t bad = 99;
    EXPECT_EQ(host::unicode::cp932ToUtf8(cases[i].cp932, &bad), cases[i].utf8) << "i:" << i;
    EXPECT_EQ(bad, cases[i].bad) << "i:" << i;
    bad = 99;
    EXPECT_EQ(host::unicode::decodeCp932(cases[i].cp932, &bad),
              host::unicode::decodeUtf8(cases[i].utf8))
        << "i:" << i;
    EXPECT_EQ(bad, cases[i].bad) << "i:" << i;
  }
}

// A character CP932 lacks is never written as another: the encoder names the
// first one and stops there, or leaves each out when asked to.
TEST(Cp932, ACharacterCp932LacksIsReported) {
  struct Case {
    std::u16string in;
    Unmapped mode;
    std::string bytes;
    size_t consumed;
    size_t unmapped;
  } cases[] = {
      {u"a\u00e9b", Unmapped::kStop, "a", 1, 1},
      {u"a\u00e9b", Unmapped::kLeaveOut, "ab", 3, 1},
      {u"a\U0001F600b", Unmapped::kStop, "a", 1, 1},  // no emoji in CP932
      {u"a\U0001F600b\u20ac", Unmapped::kLeaveOut, "ab", 5, 1},
      {u"x\xDC00y", Unmapped::kLeaveOut, "xy", 3, 1},  // a lone surrogate
      {u"a\xD800", Unmapped::kStop, "a", 1, 1},        // a high surrogate at the end
      {u"\uFFFD", Unmapped::kStop, "", 0, 0},          // a byte read as U+FFFD has no way back
      {u"\u3042\u2460", Unmapped::kStop, "\x82\xa0\x87\x40", 2, kNone},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const host::unicode::Cp932Text t = host::unicode::encodeCp932(cases[i].in, cases[i].mode);
    EXPECT_EQ(t.bytes, cases[i].bytes) << "i:" << i;
    EXPECT_EQ(t.consumed, cases[i].consumed) << "i:" << i;
    EXPECT_EQ(t.unmapped, cases[i].unmapped) << "i:" << i;
    EXPECT_EQ(t.complete(), cases[i].unmapped == kNone) << "i:" << i;
  }
  // From UTF-8, ill-formed bytes read as U+FFFD, which CP932 lacks too.
  EXPECT_EQ(host::unicode::utf8ToCp932("a\xff"
                                       "b")
                .unmapped,
            1u);
  EXPECT_EQ(host::unicode::utf8ToCp932("a\xff"
                                       "b",
                                       Unmapped::kLeaveOut)
                .bytes,
            "ab");
  EXPECT_EQ(host::unicode::encodeCp932Char(U'\u00e9'), "");
  EXPECT_EQ(host::unicode::encodeCp932Char(U'\u2460'), "\x87\x40");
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
    host::unicode::copyCp932(cases[i].text, out, cases[i].capacity);
    EXPECT_STREQ(out, cases[i].want) << "i:" << i;
  }
}

// Only a-z and A-Z fold: bytes next to them in ASCII (@ and `, [ and {) and
// the bytes of UTF-8 characters (é and É differ by the same 0x20) stay apart.
TEST(AsciiCase, OnlyAsciiLettersFold) {
  const struct {
    std::string_view a;
    std::string_view b;
    bool equal;
    bool aStartsWithB;
  } rows[] = {
      {"utf-8", "UTF-8", true, true},
      {"Shift_JIS", "SHIFT_jis", true, true},
      {"UTF8", "UTF-8", false, false},
      {"utf-16le", "UTF-16", false, true},
      {"UTF", "UTF-16", false, false},
      {"x-utf-16", "UTF-16", false, false},
      {"a@[", "A`{", false, false},
      {"Caf\xC3\xA9", "CAF\xC3\x89", false, false},  // é, É
      {"Caf\xC3\xA9", "cAF\xC3\xA9", true, true},
      {"\xE9t\xE9", "\xC9T\xC9", false, false},  // Latin-1 é, É
      {"abc", "", false, true},
      {"", "", true, true},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(host::unicode::equalsIgnoringAsciiCase(rows[i].a, rows[i].b), rows[i].equal)
        << "i:" << i;
    EXPECT_EQ(host::unicode::equalsIgnoringAsciiCase(rows[i].b, rows[i].a), rows[i].equal)
        << "i:" << i;
    EXPECT_EQ(host::unicode::startsWithIgnoringAsciiCase(rows[i].a, rows[i].b),
              rows[i].aStartsWithB)
        << "i:" << i;
  }
}

// The host's own texts (menu items, preferences) are UTF-8; a plug-in asking
// for one that CP932 cannot write gets an error, not a text with a "?" in it.
TEST(Cp932, HostSuitesRefuseTextsCp932CannotWrite) {
  host::Host h;
  const auto* menus =
      static_cast<const AIMenuSuite*>(h.registry().table(kAIMenuSuite, kAIMenuSuiteVersion));
  const auto* prefs = static_cast<const AIPreferenceSuite*>(
      h.registry().table(kAIPreferenceSuite, kAIPreferenceSuiteVersion));
  ASSERT_TRUE(menus && prefs);
  host::MenuItem* item = nullptr;
  ASSERT_EQ(h.menus().addItem(nullptr, "item", "Window", "", 0, &item), kNoErr);
  const struct {
    const char* utf8;
    ASErr err;
  } rows[] = {
      {"VARDA を表示", kNoErr},
      {"Café", kSPBadParameterError},
      {"a\xEF\xBF\xBD"
       "b",
       kSPBadParameterError},  // U+FFFD, from bytes that were not CP932
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    const std::string cp932 = rows[i].err == kNoErr ? Cp932FromUtf8(rows[i].utf8) : "";
    item->text = rows[i].utf8;
    char text[32] = "before";
    EXPECT_EQ(menus->GetItemText(reinterpret_cast<AIMenuItemHandle>(item), text, sizeof text),
              rows[i].err)
        << "i:" << i;
    EXPECT_EQ(text, cp932) << "i:" << i;

    h.preferences().put("P", "k", std::string(rows[i].utf8));
    std::strcpy(text, "before");
    EXPECT_EQ(prefs->GetStringPreference("P", "k", text, sizeof text), rows[i].err) << "i:" << i;
    EXPECT_EQ(text, rows[i].err == kNoErr ? cp932 : "before") << "i:" << i;  // as a missing one
  }
}

}  // namespace
