// Contents in the platform encoding: CP932 bytes, cut only between
// characters.
#include "host/text/encoding.h"

#include <gtest/gtest.h>

namespace host::text {
namespace {

TEST(Encoding, ByteLimitNeverCutsACharacter) {
  struct Case {
    std::u16string in;
    size_t limit;
    std::string out;
    size_t consumed;
  } cases[] = {
      {u"abc", std::string::npos, "abc", 3},
      {u"あいう", 6, "\x82\xa0\x82\xa2\x82\xa4", 3},
      {u"あいう", 5, "\x82\xa0\x82\xa2", 2},  // the third would be cut: left out
      {u"aあb", 2, "a", 1},
      {u"aあb", 3, "a\x82\xa0", 2},
      {u"ｱ漢", 2, "\xb1", 1},           // half-width kana is one byte
      {u"①", 10, "\x87\x40", 1},        // a vendor extension of CP932
      {u"a\u00e9b", 10, "a?b", 3},      // no CP932 form
      {u"a\U0001F600b", 10, "a?b", 4},  // a surrogate pair is one character
      {u"", 0, "", 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    size_t consumed = 99;
    EXPECT_EQ(toPlatform(cases[i].in, cases[i].limit, &consumed), cases[i].out) << "i:" << i;
    EXPECT_EQ(consumed, cases[i].consumed) << "i:" << i;
  }
}

TEST(Encoding, PlatformTextReadsBack) {
  EXPECT_EQ(fromPlatform("Dear \x82\xa0\x8a\xbf"), u"Dear あ漢");
  EXPECT_EQ(fromPlatform("a\x82"), u"a\uFFFD");  // a lead byte without its second
  EXPECT_EQ(toPlatform(fromPlatform("\x87\x40\x81\x60")), "\x87\x40\x81\x60");
}

}  // namespace
}  // namespace host::text
