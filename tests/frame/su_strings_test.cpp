/*
 * Checks helpers for length-prefixed strings, where byte 0 holds the length and the text starts at
 * byte 1, so 255 characters is the most one can hold. Conversion refuses a longer text, while
 * appending and inserting cut the result to 255.
 */
#include "frame/su_strings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(SUctopstr, ConvertsInPlaceAndRefusesOver255) {
  struct Case {
    size_t length;
    bool converts;
  } cases[] = {{0, true}, {1, true}, {255, true}, {256, false}, {300, false}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    std::string original(c.length, 'x');
    // A different first character makes a shift by one byte visible, which a plain run of x would
    // hide.
    if (c.length > 0) original[0] = 'a';
    char buf[400];
    // The terminator is copied too, as SUctopstr gets no length and needs it to find the end.
    std::memcpy(buf, original.c_str(), c.length + 1);
    unsigned char* p = SUctopstr(buf);
    if (c.converts) {
      ASSERT_NE(p, nullptr) << "i:" << i;
      EXPECT_EQ(p[0], c.length) << "i:" << i;
      // The text is read from buf and not through p, which shows that the conversion wrote into
      // the caller's buffer.
      EXPECT_EQ(std::string(buf + 1, c.length), original) << "i:" << i;
      EXPECT_EQ(std::string(SUptocstr(p)), original) << "i:" << i << " back";
    } else {
      EXPECT_EQ(p, nullptr) << "i:" << i;
      EXPECT_EQ(std::string(buf), original) << "i:" << i << " changed";
    }
  }
}

namespace {
// A length-prefixed string in a 256-byte buffer.
struct PStr {
  unsigned char b[256] = {};
  // Takes at most 255 characters: 256 would store a length of 0 and write one byte past b.
  explicit PStr(const std::string& s) {
    b[0] = static_cast<unsigned char>(s.size());
    std::memcpy(b + 1, s.data(), s.size());
  }
  std::string str() const { return std::string(reinterpret_cast<const char*>(b + 1), b[0]); }
};
}  // namespace

TEST(SUpstrcat, AppendsAndCutsAt255) {
  struct Case {
    std::string a, b, want;
  } cases[] = {
      {"ab", "cd", "abcd"},
      {"", "x", "x"},
      {"x", "", "x"},
      {std::string(250, 'a'), std::string(10, 'b'), std::string(250, 'a') + std::string(5, 'b')},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    PStr a(cases[i].a), b(cases[i].b);
    SUpstrcat(a.b, b.b);
    EXPECT_EQ(a.str(), cases[i].want) << "i:" << i;
  }
}

// The inserted text stays whole and the old text loses its end: 10 + 250 is 260, so 245 of the old
// 250 remain. The append above cuts the new text instead.
TEST(SUpstrinsert, PutsInFrontAndCutsAt255) {
  struct Case {
    std::string dst, src, want;
  } cases[] = {
      {"world", "hello ", "hello world"},
      {"", "x", "x"},
      {std::string(250, 'b'), std::string(10, 'a'), std::string(10, 'a') + std::string(245, 'b')},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    PStr d(cases[i].dst), s(cases[i].src);
    SUpstrinsert(d.b, s.b);
    EXPECT_EQ(d.str(), cases[i].want) << "i:" << i;
  }
}

// Passed on as an unsigned size, -5 would be a huge copy, so zero and below must leave dst
// unchanged.
TEST(SUmemmove, MovesOnlyPositiveLengths) {
  struct Case {
    long length;
    const char* want;
  } cases[] = {{3, "abcdef"}, {0, "xyzdef"}, {-5, "xyzdef"}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    char dst[] = "xyzdef";
    SUmemmove(dst, "abc", cases[i].length);
    EXPECT_STREQ(dst, cases[i].want) << "i:" << i;
  }
  EXPECT_EQ(SUstrlen("abc"), 3u);
  EXPECT_EQ(SUstrlen(nullptr), 0u);
}
