/*
 * Checks that VARDA_FOURCC puts its first character in the highest byte and gives the same value
 * compiled as C and as C++.
 */
#include <gtest/gtest.h>

#include "varda_sdk/types.h"

extern "C" ASErr varda_fourcc_in_c(char a, char b, char c, char d);

TEST(FourCC, ReadingOrderInCAndCpp) {
  struct Case {
    char a, b, c, d;
    uint32_t want;
  } cases[] = {{'S', '!', 'F', 'd', 0x53214664u},
               {'S', 'T', 'O', 'P', 0x53544f50u},
               {'p', 'a', 't', 'h', 0x70617468u},
               {'s', 't', 'r', 'n', 0x7374726eu},
               {'\xff', '\x80', 0, 1, 0xff800001u}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& k = cases[i];
    // In the last case 0xff and 0x80 are negative where char is signed; sign extension would spoil
    // the neighbouring bytes.
    EXPECT_EQ(static_cast<uint32_t>(VARDA_FOURCC(k.a, k.b, k.c, k.d)), k.want) << "i:" << i;
    EXPECT_EQ(static_cast<uint32_t>(varda_fourcc_in_c(k.a, k.b, k.c, k.d)), k.want) << "i:" << i;
  }
  EXPECT_EQ(kSPSuiteNotFoundError, static_cast<ASErr>(0x53214664u));
}
