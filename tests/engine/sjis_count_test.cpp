#include "merge_engine/sjis_count.h"

#include <gtest/gtest.h>

namespace varda {
namespace {

TEST(SjisCount, CharactersOfMixedText) {
  // Three kanji and two ASCII letters.
  EXPECT_EQ(strmlen("\x88\xEA\x93\xF1\x8E\x4F"
                    "ab"),
            5);
  // A character that starts within the limit counts whole.
  EXPECT_EQ(CountChractor("\x88\xEA\x93\xF1", 3), 2);
  EXPECT_EQ(strnmlen("\x88\xEA\x93\xF1", 2), 1);
  // Half-width katakana (0xA0-0xDF) and 0x80 are single bytes; 0xE0-0xFC lead.
  EXPECT_EQ(strmlen("\xB1\xB2\x80"), 3);
  EXPECT_EQ(strmlen("\xE0\x40\xFC\x40"), 2);
  EXPECT_EQ(strmlen(""), 0);
  EXPECT_EQ(strmlen(nullptr), 0);
  // A lead byte right before the NUL: counted, and nothing past the NUL read.
  const char cut[] = {'a', '\x88', '\0', 'x', 'y'};
  EXPECT_EQ(strmlen(cut), 2);
  EXPECT_EQ(CountChractor(std::string_view("\x88\xEA"
                                           "a")),
            2);
}

}  // namespace
}  // namespace varda
