/*
 * Checks how a custom colour is packed into the 16-bit field of a colour record and how such
 * records turn into DBColor and back. CustomColorTable hands out the numbers, so a field can be
 * resolved only through a table that has already seen the colour.
 */
#include "merge_engine/snapshot_color.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace varda {
namespace {

TEST(CustomColorTable, NumbersFromOneAndTintTimes200) {
  CustomColorTable t;
  EXPECT_EQ(t.FieldFor(0, 1.0), 0);
  // The high byte is the colour's number and the low byte the tint times 200: 1.0 gives 200, so
  // 0x01C8, and 0.5 for the second colour gives 100, so 0x0264.
  EXPECT_EQ(t.FieldFor(0xA0, 1.0), 0x01C8);
  EXPECT_EQ(t.FieldFor(0xB0, 0.5), 0x0264);
  EXPECT_EQ(t.FieldFor(0xA0, 0.25), 0x0132);  // same colour, same number
  EXPECT_EQ(t.Lookup(1), 0xA0u);
  EXPECT_EQ(t.Lookup(2), 0xB0u);
  EXPECT_EQ(t.Lookup(3), 0u);
  EXPECT_EQ(t.Lookup(0), 0u);
  // Fresh references fill the table to 255 entries, the last number that fits in a byte.
  for (uintptr_t ref = 1; t.size() < 255; ++ref) t.FieldFor(0x1000 + ref, 1.0);
  EXPECT_EQ(t.FieldFor(0x9999, 1.0), 0);  // the number has one byte
}

TEST(AIDBToColor, KindsAndCustomColours) {
  CustomColorTable t;
  const uint16_t field = t.FieldFor(0xC0, 0.5);

  CSColor cmyk;
  cmyk.kind = static_cast<int16_t>(CSColorKind::Cmyk);
  cmyk.cmyk[1] = FixedFromReal(0.5);
  cmyk.custom = field;
  DBColor c;
  AIRealPoint hilite = {0, 0};
  AIDBToColor(cmyk, t, c, &hilite);
  EXPECT_EQ(c.kind, CSColorKind::Cmyk);
  EXPECT_FLOAT_EQ(c.cmyk[1], 0.5f);
  EXPECT_EQ(c.custom, 0xC0u);
  EXPECT_FLOAT_EQ(c.tint, 0.5f);
  EXPECT_EQ(hilite.h, FLT_MAX);

  // Captured before the plug-in started: the number is unknown, the process
  // colour stays.
  CustomColorTable fresh;
  // c still holds 0xC0 from the call above, so the conversion has to clear it.
  AIDBToColor(cmyk, fresh, c, nullptr);
  EXPECT_EQ(c.custom, 0u);
  EXPECT_FLOAT_EQ(c.cmyk[1], 0.5f);

  CSColor grad;
  grad.kind = static_cast<int16_t>(CSColorKind::Gradient);
  grad.gradient.hilite[0] = FixedFromReal(3);
  grad.gradient.hilite[1] = FixedFromReal(-4);
  AIDBToColor(grad, t, c, &hilite);
  EXPECT_FLOAT_EQ(hilite.h, 3.0f);
  EXPECT_FLOAT_EQ(hilite.v, -4.0f);
  // One coordinate with the marker is enough to make both come back as FLT_MAX, although hilite[0]
  // is still 3.
  grad.gradient.hilite[1] = kNoHighlight;
  AIDBToColor(grad, t, c, &hilite);
  EXPECT_EQ(hilite.h, FLT_MAX);
  EXPECT_EQ(hilite.v, FLT_MAX);
}

TEST(AIDBToColor, RecordAndBackKeepsValues) {
  CustomColorTable t;
  DBColor rgb;
  rgb.kind = CSColorKind::Rgb;
  rgb.rgb[0] = 0.25f;
  rgb.custom = 0x77;
  rgb.tint = 1.0f;
  const CSColor rec = DBColorToRecord(rgb, t, nullptr);
  EXPECT_EQ(rec.custom, 0x01C8);
  DBColor back;
  AIDBToColor(rec, t, back, nullptr);
  EXPECT_FLOAT_EQ(back.rgb[0], 0.25f);
  EXPECT_EQ(back.custom, 0x77u);
}

}  // namespace
}  // namespace varda
