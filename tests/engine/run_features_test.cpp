/*
 * Checks the conversion between RunFeatures, which holds a run's attributes as real numbers and
 * enums, and CSRun, the fixed-point record. Sample() supplies the input for the first two tests:
 * one looks at the stored numbers, the other sends them through CaptureRun and RestoreRun. The
 * last test fills a record by hand to reach states the sample does not produce. Capture and
 * restore are given the same CustomColorTable, because a stored custom colour is a number that
 * means nothing without the table that issued it.
 */
#include "merge_engine/run_features.h"

#include <gtest/gtest.h>

namespace varda {
namespace {

RunFeatures Sample() {
  RunFeatures f;
  f.paint.fillOn = true;
  f.paint.fill.kind = CSColorKind::Cmyk;
  f.paint.fill.cmyk[3] = 1.0f;
  f.paint.strokeOn = true;
  f.paint.stroke.kind = CSColorKind::Rgb;
  f.paint.stroke.rgb[0] = 0.5f;
  f.paint.strokeWidth = 0.75f;
  // One entry more than the record keeps: capture stores a dashCount of 6, and restore returns six
  // dashes.
  f.paint.dashes = {1, 2, 3, 4, 5, 6, 7};
  ParagraphFeatures& p = f.paragraph;
  p.desiredWordSpacing = 1.0f;
  p.maxLetterSpacing = 0.05f;
  // This value has no code of its own. It is stored as 5, which reads back as FullLastLineFull.
  p.justification = TextJustification::FullLastLineCenter;
  p.burasagari = Burasagari::Forced;
  p.kinsokuSet = "Hard";
  p.startIndent = 4;
  f.font.name = "KozMinPro-Regular";
  f.character.fontSize = 9;
  f.character.tracking = -20;
  f.character.horizontalScale = 0.8f;
  f.character.verticalScale = 1.0f;
  return f;
}

TEST(RunFeatures, CaptureStoresTheRecordsUnits) {
  CustomColorTable table;
  const CSRun r = CaptureRun(Sample(), table);
  // Spacing changes from a fraction to a percentage, so 1.0 is stored as 100 and 0.05 as 5.
  // Restoring divides by 100 again.
  EXPECT_EQ(r.paragraph.desiredWordSpacing, FixedFromReal(100));
  EXPECT_EQ(r.paragraph.maxLetterSpacing, FixedFromReal(5));
  EXPECT_EQ(r.paragraph.justification, 5);
  // Forced is spread over two fields: hangingPunctuation switches it on, and burasagariVariant 1
  // tells it from Standard, which has variant 0.
  EXPECT_EQ(r.paragraph.hangingPunctuation, 1);
  EXPECT_EQ(r.paragraph.burasagariVariant, 1);
  EXPECT_EQ(r.paragraph.kinsokuOn, 1);
  EXPECT_EQ(r.paragraph.kinsokuSet, 1);
  EXPECT_EQ(r.paragraph.fixed25, FixedFromReal(25));
  EXPECT_EQ(r.paragraph.alwaysOneA, 1);
  EXPECT_EQ(r.paint.dashCount, 6);
  EXPECT_EQ(r.character.horizontalScale, FixedFromReal(80));
  // Tracking is stored unscaled, unlike the horizontal scale above, where 0.8 becomes 80.
  EXPECT_EQ(r.character.tracking, FixedFromReal(-20));
}

TEST(RunFeatures, RestoreGivesBackWhatWasCaptured) {
  CustomColorTable table;
  const RunFeatures back = RestoreRun(CaptureRun(Sample(), table), table);
  EXPECT_FLOAT_EQ(back.paragraph.desiredWordSpacing, 1.0f);
  EXPECT_FLOAT_EQ(back.paragraph.maxLetterSpacing, 0.05f);
  EXPECT_EQ(back.paragraph.justification, TextJustification::FullLastLineFull);
  EXPECT_EQ(back.paragraph.burasagari, Burasagari::Forced);
  EXPECT_TRUE(back.paragraph.hangingPunctuation);
  EXPECT_EQ(back.paragraph.kinsokuSet, "Hard");
  EXPECT_FLOAT_EQ(back.paragraph.startIndent, 4);
  EXPECT_FLOAT_EQ(back.character.horizontalScale, 0.8f);
  EXPECT_EQ(back.character.tracking, -20);
  EXPECT_EQ(back.paint.dashes.size(), 6u);
  EXPECT_TRUE(back.paint.fillOn);
  EXPECT_FLOAT_EQ(back.paint.fill.cmyk[3], 1.0f);
  EXPECT_FLOAT_EQ(back.paint.stroke.rgb[0], 0.5f);
}

TEST(RunFeatures, RestoreRules) {
  CustomColorTable table;
  CSRun r;
  r.character.horizontalScale = 0;                 // stored as 0: restored as 1.0
  r.character.verticalScale = FixedFromReal(0.5);  // 0.005 after division: 1.0
  r.paint.fillOn = 1;
  r.paint.fill.kind = static_cast<int16_t>(CSColorKind::Pattern);
  r.paint.strokeOn = 1;
  r.paint.stroke.kind = static_cast<int16_t>(CSColorKind::Gradient);
  r.paragraph.hangingPunctuation = 0;
  r.paragraph.burasagariVariant = 1;  // ignored: hanging is off
  r.paragraph.kinsokuOn = 0;
  r.paragraph.kinsokuSet = 1;
  const RunFeatures f = RestoreRun(r, table);
  EXPECT_FLOAT_EQ(f.character.horizontalScale, 1.0f);
  EXPECT_FLOAT_EQ(f.character.verticalScale, 1.0f);
  EXPECT_FALSE(f.paint.fillOn);   // a pattern fill comes back as no fill
  EXPECT_TRUE(f.paint.strokeOn);  // a gradient as gray 0
  EXPECT_EQ(f.paint.stroke.kind, CSColorKind::Gray);
  EXPECT_FLOAT_EQ(f.paint.stroke.gray, 0);
  EXPECT_EQ(f.paragraph.burasagari, Burasagari::None);
  EXPECT_TRUE(f.paragraph.kinsokuSet.empty());
  // The same record with the switches on and the variants at 0 must give the named defaults, not
  // the empty or None values above.
  r.paragraph.kinsokuOn = 1;
  r.paragraph.kinsokuSet = 0;
  r.paragraph.hangingPunctuation = 1;
  r.paragraph.burasagariVariant = 0;
  const RunFeatures g = RestoreRun(r, table);
  EXPECT_EQ(g.paragraph.kinsokuSet, "Soft");
  EXPECT_EQ(g.paragraph.burasagari, Burasagari::Standard);
}

}  // namespace
}  // namespace varda
