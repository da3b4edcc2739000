/*
 * Checks how an edited text is turned back into a column value. WriteBackFieldOf takes the field
 * from a template with a single tag, and WriteBackValue cuts the value out of the present text by
 * the lengths of what surrounds the tag.
 */
#include "merge_engine/write_back.h"

#include <gtest/gtest.h>

namespace varda {
namespace {

TEST(WriteBack, ValueBetweenPrefixAndSuffixByLength) {
  struct Case {
    const char* templ;
    const char* present;
    bool written;
    const char* column;
    const char* value;
  };
  // In the second row "Name: " is 6 bytes long, so the value starts at byte 6 of "Nm: Anna" and
  // comes out as "na".
  const Case cases[] = {
      {"Name: <!--Name-->", "Name: Anna", true, "Name", "Anna"},
      {"Name: <!--Name-->", "Nm: Anna", true, "Name", "na"},  // prefix edited: length counts
      {"<!--Price--> yen", "1200 yen", true, "Price", "1200"},
      {"<!--Name=Smith-->", "Smith", true, "Name=Smith", "Smith"},  // never matches a title
      {"<!--A--> and <!--B-->", "x and y", false, "", ""},
      {"Name: <!--Name-->", "Name: ", false, "", ""},  // emptied: not written back
      {"Name: <!--Name-->", "", false, "", ""},
      {"no tag", "no tag", false, "", ""},
      {"<!--open", "open", false, "", ""},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto field = WriteBackFieldOf(cases[i].templ);
    std::optional<std::string> value;
    // Either step may refuse, and both refusals count as not written.
    if (field) value = WriteBackValue(*field, cases[i].present);
    ASSERT_EQ(value.has_value(), cases[i].written) << "i:" << i;
    if (!value) continue;
    EXPECT_EQ(field->column, cases[i].column) << "i:" << i;
    EXPECT_EQ(*value, cases[i].value) << "i:" << i;
  }
}

TEST(WriteBack, TagID) {
  EXPECT_EQ(ParseTagID("0"), 0);
  EXPECT_EQ(ParseTagID("42"), 42);
  EXPECT_FALSE(ParseTagID("-1").has_value());
  EXPECT_FALSE(ParseTagID("").has_value());
  EXPECT_FALSE(ParseTagID("abc").has_value());
  EXPECT_FALSE(ParseTagID("12x").has_value());
  // Too large for a 32-bit integer, so it is refused rather than cut down.
  EXPECT_FALSE(ParseTagID("99999999999").has_value());
}

}  // namespace
}  // namespace varda
