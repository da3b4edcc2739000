/*
 * Checks the host's table of Unicode string functions together with the bridge helpers that
 * convert text through it. The helpers take the table and plain text. Direct calls work on a
 * string handle instead: an initializer fills it, getters copy its text into the caller's buffer,
 * and Destroy ends its use. The expected values fix how malformed input is replaced, how lengths
 * are counted and where a short buffer cuts the text.
 */
#include "varda_units/unicode_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/unicode_string_suite.h"

namespace {

const AIUnicodeStringSuite& Suite() {
  return host::UnicodeStringSuite();
}

TEST(UnicodeSuite, RegistryEntry) {
  const host::SuiteEntry e = host::unicodeStringSuiteEntry();
  EXPECT_EQ(e.name, "AI Unicode String Suite");
  EXPECT_EQ(e.version, 1006);
  // Compares addresses, so the registry has to publish the very table that the accessor returns.
  EXPECT_EQ(e.table, &host::UnicodeStringSuite());
}

TEST(UnicodeSuite, PlatformTextToUTF8AndBack) {
  struct Row {
    std::string platform;
    std::string utf8;
    std::string back;  // platform text made again from utf8
  };
  const Row rows[] = {
      {"abc", "abc", "abc"},
      {"\x93\xFA\x96\x7B", "日本", "\x93\xFA\x96\x7B"},
      {"\x87\x40", "①", "\x87\x40"},
      {"\xB1", "ｱ", "\xB1"},
      {"\x81\x60", "～", "\x81\x60"},
      // Bytes that are not Shift-JIS become U+FFFD; a bad second byte does not
      // swallow the ASCII character it is.
      {"a\x80z", "a\xEF\xBF\xBDz", "az"},
      {"\x81\x20z", "\xEF\xBF\xBD z", " z"},
      {"ab\x81", "ab\xEF\xBF\xBD", "ab"},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(PlatformToUTF8(Suite(), rows[i].platform), rows[i].utf8) << "row " << i;
    // The way back loses what U+FFFD stood for, as it has no Shift-JIS form: "a\x80z" becomes "a",
    // U+FFFD, "z" and returns as "az".
    EXPECT_EQ(UTF8ToPlatform(Suite(), rows[i].utf8), rows[i].back) << "row " << i;
  }
  EXPECT_EQ(PlatformToUTF8(Suite(), ""), "");
}

TEST(UnicodeSuite, UTF16LengthsAndUnits) {
  EXPECT_EQ(UTF8LengthInUTF16(Suite(), "abc"), 3);
  EXPECT_EQ(UTF8LengthInUTF16(Suite(), "日本"), 2);
  EXPECT_EQ(UTF8LengthInUTF16(Suite(), "\xF0\x9F\x98\x80"), 2);
  EXPECT_EQ(UTF8LengthInUTF16(Suite(), "a\xFF\xFE"), 3);  // two U+FFFD

  AIUnicodeStringRef s = nullptr;
  ASSERT_EQ(Suite().Initialize(&s,
                               "a\xF0\x9F\x98\x80"
                               "b",
                               -1, kAIUTF8CharacterEncoding),
            kNoErr);
  ASUnicode units[8];
  ASInt32 length = 0;
  ASSERT_EQ(Suite().GetUTF16(s, units, 8, &length), kNoErr);
  EXPECT_EQ(length, 4);
  // The length 4 is one unit, a pair and one unit; the fifth unit compared is the terminator,
  // which the length leaves out.
  EXPECT_EQ(std::vector<ASUnicode>(units, units + 5),
            (std::vector<ASUnicode>{'a', 0xD83D, 0xDE00, 'b', 0}));
  // Never half a pair.
  ASSERT_EQ(Suite().GetUTF16(s, units, 3, &length), kNoErr);
  // Of three units, 'a' and the terminator take two, and the one left cannot hold the pair.
  EXPECT_EQ(units[0], 'a');
  EXPECT_EQ(units[1], 0);
  Suite().Destroy(s);

  const ASUnicode lone[] = {'x', 0xDC00, 'y', 0};
  ASSERT_EQ(Suite().InitializeUTF16(&s, lone, -1), kNoErr);
  char utf8[16];
  ASSERT_EQ(Suite().GetAs(s, kAIUTF8CharacterEncoding, utf8, sizeof utf8, &length), kNoErr);
  EXPECT_STREQ(utf8, "x\xEF\xBF\xBDy");
  Suite().Destroy(s);
}

TEST(UnicodeSuite, GetAsNeverCutsACharacter) {
  AIUnicodeStringRef s = nullptr;
  ASSERT_EQ(Suite().Initialize(&s, "a日本", -1, kAIUTF8CharacterEncoding), kNoErr);
  char buffer[8];
  ASInt32 length = 0;
  ASSERT_EQ(Suite().GetAs(s, kAIPlatformCharacterEncoding, buffer, 3, &length), kNoErr);
  // The length is that of the whole text, 1 + 2 + 2 bytes, although the buffer has room for just
  // "a" and the terminator.
  EXPECT_EQ(length, 5);
  EXPECT_STREQ(buffer, "a");
  ASSERT_EQ(Suite().GetAs(s, kAIUTF8CharacterEncoding, buffer, 5, &length), kNoErr);
  EXPECT_EQ(length, 7);
  EXPECT_STREQ(buffer, "a日");
  // A null buffer of size 0 asks for the length alone.
  ASSERT_EQ(Suite().GetAs(s, kAIUTF8CharacterEncoding, nullptr, 0, &length), kNoErr);
  EXPECT_EQ(length, 7);
  EXPECT_NE(Suite().GetAs(s, 99, buffer, 8, &length), kNoErr);
  Suite().Destroy(s);
  EXPECT_NE(Suite().Initialize(nullptr, "a", 1, kAIUTF8CharacterEncoding), kNoErr);
  EXPECT_NE(Suite().Initialize(&s, nullptr, 3, kAIUTF8CharacterEncoding), kNoErr);
  // A refused Initialize has to leave the handle null, so that it is not taken for a live string.
  EXPECT_EQ(s, nullptr);
}

}  // namespace
