// Contents in the platform encoding: CP932 bytes, cut only between
// characters.
#include <gtest/gtest.h>

#include "host/unicode/utf.h"

namespace host::unicode {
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
      {u"ｱ漢", 2, "\xb1", 1},       // half-width kana is one byte
      {u"①", 10, "\x87\x40", 1},    // a vendor extension of CP932
      {u"a\u00e9b", 10, "a", 1},    // no CP932 form: the encoding stops
      {u"\U0001F600b", 10, "", 0},  // at a surrogate pair too
      {u"", 0, "", 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Cp932Text t = encodeCp932(cases[i].in, Unmapped::kStop, cases[i].limit);
    EXPECT_EQ(t.bytes, cases[i].out) << "i:" << i;
    EXPECT_EQ(t.consumed, cases[i].consumed) << "i:" << i;
  }
}

TEST(Encoding, PlatformTextReadsBack) {
  EXPECT_EQ(decodeCp932("Dear \x82\xa0\x8a\xbf"), u"Dear あ漢");
  EXPECT_EQ(decodeCp932("a\x82"), u"a\uFFFD");  // a lead byte without its second
  EXPECT_EQ(encodeCp932(decodeCp932("\x87\x40\x81\x60")).bytes, "\x87\x40\x81\x60");
}

}  // namespace
}  // namespace host::unicode
