// The command line's own parsing and naming: --records slices and the names
// of numbered pages.
#include <gtest/gtest.h>

#include "commands.h"
#include "page_writer.h"

namespace {

// Both ends count from 1 and are inclusive. A blank start reads as 1 and a blank end as 999999999,
// so "7:" gives 7 to 999999999; a zero start, a reversed pair or a second colon is refused.
TEST(CliOptions, RecordSlices) {
  const struct {
    const char* text;
    bool ok;
    int start, end;
  } cases[] = {
      {"1:10", true, 1, 10},         {"5001:10000", true, 5001, 10000},
      {":20", true, 1, 20},          {"7:", true, 7, 999999999},
      {":", true, 1, 999999999},     {"3:3", true, 3, 3},
      {"4:3", false, 0, 0},          {"0:3", false, 0, 0},
      {"-1:3", false, 0, 0},         {"1-3", false, 0, 0},
      {"1:2:3", false, 0, 0},        {"a:b", false, 0, 0},
      {"1:9999999999", false, 0, 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    int start = 0, end = 0;
    EXPECT_EQ(varda_cli::parseRange(cases[i].text, &start, &end), cases[i].ok) << "i:" << i;
    // Refused text leaves the ends unchecked, so the zeros in those rows are only fillers.
    if (cases[i].ok) {
      EXPECT_EQ(start, cases[i].start) << "i:" << i;
      EXPECT_EQ(end, cases[i].end) << "i:" << i;
    }
  }
}

// The number goes in before the last dot, padded to four digits but not cut: 12 gives "-0012",
// 10000 gives "-10000".
TEST(CliOptions, NumberedPageNames) {
  const struct {
    const char* path;
    int number;
    const char* want;
  } cases[] = {{"out.svg", 1, "out-0001.svg"},
               {"dir/cards.png", 12, "dir/cards-0012.png"},
               {"/tmp/a.b.svg", 10000, "/tmp/a.b-10000.svg"}};
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(varda_cli::PageWriter::numbered(cases[i].path, cases[i].number), cases[i].want)
        << "i:" << i;
}

}  // namespace
