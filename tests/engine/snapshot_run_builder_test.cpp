#include "merge_engine/snapshot_run_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varda {
namespace {

CSRun Style(const char* font) {
  CSRun r;
  r.font.name = font;
  r.character.fontSize = FixedFromReal(12);
  return r;
}

// Feeds text character by character; bold marks the bytes in [from, to).
std::vector<CSRun> Capture(const std::string& text, size_t from = 0, size_t to = 0) {
  CSRunBuilder b;
  const CSRun plain = Style("Regular");
  const CSRun bold = Style("Bold");
  for (size_t i = 0; i < text.size(); ++i) {
    b.AddCharacter(i >= from && i < to ? bold : plain, std::string_view(text).substr(i, 1));
  }
  return b.Finish();
}

TEST(CSRunBuilder, RunsFollowTheStyles) {
  const auto one = Capture("Total: 100 yen");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].text, "Total: 100 yen");

  const auto three = Capture("Total: 100 yen", 7, 10);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three[0].text, "Total: ");
  EXPECT_EQ(three[1].text, "100");
  EXPECT_EQ(three[1].font.name, "Bold");
  EXPECT_EQ(three[2].text, " yen");
}

TEST(CSRunBuilder, LongTextSplitsBelow1024Bytes) {
  const auto runs = Capture(std::string(1500, 'a'));
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text.size(), 1023u);
  EXPECT_EQ(runs[1].text.size(), 477u);

  // A two-byte character that would make the run 1024 bytes starts a new run.
  CSRunBuilder b;
  const CSRun s = Style("R");
  for (int i = 0; i < 1022; ++i) b.AddCharacter(s, "a");
  b.AddCharacter(s, "\x88\xEA");
  const auto split = b.Finish();
  ASSERT_EQ(split.size(), 2u);
  EXPECT_EQ(split[0].text.size(), 1022u);
  EXPECT_EQ(split[1].text, "\x88\xEA");
}

TEST(CSRunBuilder, TrailingControlCharactersAreDropped) {
  const auto runs = Capture("Name\r\n\r");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "Name");
  // A last run of line breaks alone is left out; a break inside stays.
  const auto two = Capture("A\rB\r\r", 3, 5);
  ASSERT_EQ(two.size(), 1u);
  EXPECT_EQ(two[0].text, "A\rB");
  EXPECT_TRUE(Capture("").empty());
}

}  // namespace
}  // namespace varda
