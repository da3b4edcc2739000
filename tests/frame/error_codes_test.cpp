/*
 * Checks, from tables of cases, how an error number and its text form go together: a text matched
 * against a number, a number written out as text, and which results are reported at all. A number
 * can be read as a signed decimal or as four characters, and many cases sit where the two readings
 * meet.
 */
#include "frame/error_codes.h"

#include <gtest/gtest.h>

#include <string>

// Empty text must not match 0, although a plain number parse of it would give 0.
TEST(ErrorCodeMatches, NumbersAndFourCharacterCodes) {
  struct Case {
    const char* text;
    ASErr error;
    bool match;
  } cases[] = {
      {"-43", -43, true},
      {"-43", 43, false},
      {"0", 0, true},
      {"108", 108, true},
      {"!MEM", VARDA_FOURCC('!', 'M', 'E', 'M'), true},
      {"!MEM", VARDA_FOURCC('M', 'E', 'M', '!'), false},  // reading order counts
      {"S!Fd", kSPSuiteNotFoundError, true},
      {"S!F", VARDA_FOURCC('S', '!', 'F', 0), false},  // too short for a code
      {"", 0, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(ErrorCodeMatches(cases[i].text, cases[i].error), cases[i].match) << "i:" << i;
}

// Only the upper 16 bits matter: 65535 is 0x0000FFFF and -65536 is 0xFFFF0000, so all zeros or all
// ones there give decimal text.
TEST(FormatErrorCode, FourCharactersOnlyWhenTheUpperHalfIsNotASign) {
  struct Case {
    ASErr error;
    const char* want;
  } cases[] = {
      {VARDA_FOURCC('!', 'M', 'E', 'M'), "!MEM"},
      {-43, "-43"},
      {-65536, "-65536"},  // upper half all ones: a negative number
      {65535, "65535"},
      {VARDA_FOURCC('A', 'B', 'C', 'D'), "ABCD"},
      {12, "12"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    char out[32];
    FormatErrorCode(cases[i].error, out, sizeof out);
    EXPECT_STREQ(out, cases[i].want) << "i:" << i;
  }
}

TEST(IsReportedResult, ZeroOneAndSuiteNotFoundAreSilent) {
  EXPECT_FALSE(IsReportedResult(0));
  EXPECT_FALSE(IsReportedResult(1));
  EXPECT_FALSE(IsReportedResult(kSPSuiteNotFoundError));
  EXPECT_TRUE(IsReportedResult(kCanceledErr));  // report_error itself drops 'STOP'
  EXPECT_TRUE(IsReportedResult(-43));
}
