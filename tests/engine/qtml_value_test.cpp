/*
 * Checks how QtmlStrToInt turns a tag value into a number: a known word or marker gives its table
 * value, and other text gives its leading number. A second test ties the wide marker table to the
 * CP932 conversion.
 */
#include "merge_engine/qtml_value.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "cp932.h"

namespace varda {
namespace {

TEST(QtmlStrToInt, ValueTable) {
  struct Case {
    const char* text;
    int32_t want;
  };
  // Words ignore case, but the one-letter markers do not: "a" is 2 and "A" is 3. The whole text
  // must match, so "TRUEX" falls through to the number reading and gives 0. Numbers beyond 32 bits
  // stop at the limits.
  const Case cases[] = {
      {"TRUE", 1},
      {"true", 1},
      {"False", 0},
      {"LEFT", 0},
      {"left", 0},
      {"CENTER", 1},
      {"Right", 2},
      {"TOP", 3},
      {"middle", 4},
      {"BOTTOM", 5},
      {"1", 1},
      {"a", 2},
      {"A", 3},
      {"i", 4},
      {"I", 5},
      {"\x82\x50", 6},
      {"\x82\x81", 7},
      {"\x82\x60", 8},
      {"\x82\x89", 9},
      {"\x82\x68", 10},
      {"\x88\xEA", 11},
      {"\x8F\x5C", 12},
      {"\xEF\xBC\x91", 6},
      {"\xEF\xBD\x81", 7},
      {"\xEF\xBC\xA1", 8},
      {"\xEF\xBD\x89", 9},
      {"\xEF\xBC\xA9", 10},
      {"\xE4\xB8\x80", 11},
      {"\xE5\x8D\x81", 12},
      {"DISK", 1},
      {"circle", 2},
      {"Square", 3},
      {"NoWrap", 1},
      // Not in the table: the leading number.
      {"yes", 0},
      {"2", 2},
      {"12pt", 12},
      {" 7", 7},
      {"-5", -5},
      {"", 0},
      {"TRUEX", 0},
      {"b", 0},
      {"99999999999", INT32_MAX},
      {"-99999999999", INT32_MIN},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(QtmlStrToInt(cases[i].text), cases[i].want) << "i:" << i;
  }
  EXPECT_EQ(QtmlStrToInt(static_cast<const char*>(nullptr)), 0);
}

// The two byte columns of the marker table must name the same characters.
TEST(QtmlStrToInt, WideMarkersAgreeInBothEncodings) {
  for (size_t i = 0; i < std::size(kQtmlWideMarkers); ++i) {
    const QtmlWideMarker& m = kQtmlWideMarkers[i];
    EXPECT_EQ(Cp932FromUtf8(m.utf8), m.shiftJis) << "i:" << i << " " << m.name;
    // Each marker's value is its index plus 6, so an entry inserted in the middle would change the
    // value expected of those after it.
    EXPECT_EQ(m.value, static_cast<int>(6 + i)) << "i:" << i;
  }
}

}  // namespace
}  // namespace varda
