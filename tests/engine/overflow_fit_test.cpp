/*
 * Checks the arithmetic that narrows an overfull line: MeasureParagraph gives the natural width,
 * and FitParagraphToWidth returns the ratio and writes it into the characters in place. Paragraph
 * builds characters 6 points wide, so the expected widths are simple multiples. The last test
 * covers the line and count helpers.
 */
#include "merge_engine/overflow_fit.h"

#include <gtest/gtest.h>

namespace varda {
namespace {

// n characters of advance 0.5 at 12 points: 6 points each.
FitParagraph Paragraph(int n) {
  FitParagraph p;
  FitCharacter c;
  c.fontSize = 12;
  c.advance = 0.5f;
  p.chars.assign(static_cast<size_t>(n), c);
  return p;
}

TEST(OverflowFit, TextThatFitsIsNotChanged) {
  FitParagraph p = Paragraph(10);  // 60 points
  // A line of 60 points in 100 keeps the ratio 1, since fitting only narrows and never stretches.
  EXPECT_DOUBLE_EQ(FitParagraphToWidth(p, 100), 1.0);
  EXPECT_FLOAT_EQ(p.chars[0].scale, 1.0f);
}

TEST(OverflowFit, MeasuredAt120NarrowedInto100) {
  FitParagraph p = Paragraph(20);  // 120 points
  EXPECT_DOUBLE_EQ(MeasureParagraph(p), 120);
  const double r = FitParagraphToWidth(p, 100);
  EXPECT_NEAR(r, 100.0 / 120.0, 1e-12);
  for (const FitCharacter& c : p.chars) EXPECT_NEAR(c.scale, 0.8333f, 1e-4);
}

TEST(OverflowFit, IndentsKerningTrackingAndAki) {
  FitParagraph p = Paragraph(1);
  p.chars[0].kern = 100;       // + 0.6
  p.chars[0].tracking = -50;   // - 0.3
  p.chars[0].akiLeft = 0.25f;  // + 3
  p.chars[0].akiRight = -1;    // below 0: not counted
  EXPECT_NEAR(MeasureParagraph(p), 6 + 0.6 - 0.3 + 3, 1e-9);

  // r = 0.5 exactly: frame 4.65 + indents 1 + 2 + 1.
  p.startIndent = 1;
  p.endIndent = 2;
  p.firstLineIndent = 1;
  // The indents take 4 of the 8.65 points, leaving 4.65 for a measured width of 9.3.
  const double r = FitParagraphToWidth(p, 4 + 4.65);
  ASSERT_NEAR(r, 0.5, 1e-9);
  EXPECT_EQ(p.chars[0].kern, 50);        // positive: times r
  // Multiplying a negative value by r would bring it nearer to 0 and widen the line: -50 would
  // become -25. Dividing makes it -100, which narrows.
  EXPECT_EQ(p.chars[0].tracking, -100);  // negative: divided by r
  EXPECT_FLOAT_EQ(p.chars[0].akiLeft, 0.125f);
  EXPECT_FLOAT_EQ(p.chars[0].akiRight, -1);
}

TEST(OverflowFit, RoundingOfKerningAndTracking) {
  struct Case {
    int32_t value;
    double r;
    int32_t want;
  };
  // Results round to the nearest integer: 25 * 0.5 = 12.5 gives 13, -25 / 0.8 = -31.25 gives -31,
  // and 1 * 0.4 gives 0.
  const Case cases[] = {
      {50, 0.5, 25}, {-50, 0.5, -100}, {25, 0.5, 13}, {-25, 0.8, -31}, {1, 0.4, 0}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    FitParagraph p = Paragraph(1);
    p.chars[0].tracking = cases[i].value;
    // The width is measured with the tracking already set, so a frame of width * r yields exactly
    // the ratio r.
    const double width = MeasureParagraph(p);
    ASSERT_NEAR(FitParagraphToWidth(p, width * cases[i].r), cases[i].r, 1e-9) << "i:" << i;
    EXPECT_EQ(p.chars[0].tracking, cases[i].want) << "i:" << i;
  }
}

TEST(OverflowFit, FrameNarrowerThanItsIndentsChangesNothing) {
  FitParagraph p = Paragraph(5);
  p.startIndent = 50;
  // 20 - 50 leaves a negative width, from which no ratio can be formed, so the result is 1 and the
  // text is left alone.
  EXPECT_DOUBLE_EQ(FitParagraphToWidth(p, 20), 1.0);
  EXPECT_FLOAT_EQ(p.chars[0].scale, 1.0f);
}

TEST(OverflowFit, SingleLineAndLaidOutCount) {
  EXPECT_TRUE(IsSingleLineText("Dear Ann"));
  EXPECT_FALSE(IsSingleLineText("Dear\rAnn"));
  EXPECT_FALSE(IsSingleLineText("Dear\nAnn"));
  EXPECT_TRUE(IsSingleLineText("\x88\xEA\x8F\x5C"));
  // One is added between paragraphs but not after the last: 5 + 1 + 4 + 1 + 1 = 12.
  EXPECT_EQ(LaidOutCount({{3, 2}, {4}, {0, 1}}), 3 + 2 + 1 + 4 + 1 + 1);
  EXPECT_EQ(LaidOutCount({}), 0);
}

}  // namespace
}  // namespace varda
