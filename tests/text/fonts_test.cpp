// The installed font list and its metrics (the test machine has the
// DejaVu and IPA fonts).
#include "host/text/fonts.h"

#include <gtest/gtest.h>

namespace host::text {
namespace {

// Checks the shared list of installed fonts from three sides: lookup by name, matching by family,
// weight and slant, and glyph advances with font metrics. A lookup gives an index into the list,
// or -1 when nothing is found, and at, advance and metrics take that index. A failed lookup has to
// be caught before its index is used, which the ASSERT_GE lines do.
TEST(Fonts, ListsInstalledFontsWithNamesAndInfo) {
  const FontList& fonts = FontList::installed();
  struct Case {
    const char* name;
    const char* family;
    int16_t weight, width, japanese;
  } cases[] = {
      {"DejaVuSans", "DejaVu Sans", 400, 5, 0},
      {"DejaVuSans-Bold", "DejaVu Sans", 700, 5, 0},
      {"IPAGothic", "IPAGothic", 400, 5, 1},
      {"IPAMincho", "IPAMincho", 400, 5, 1},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    int32_t f = fonts.find(cases[i].name);
    ASSERT_GE(f, 0) << "i:" << i;
    const FontInfo& info = fonts.at(f);
    EXPECT_EQ(info.family, cases[i].family) << "i:" << i;
    EXPECT_EQ(info.info[0], cases[i].weight) << "i:" << i;
    EXPECT_EQ(info.info[1], cases[i].width) << "i:" << i;
    EXPECT_EQ(info.info[2], cases[i].japanese) << "i:" << i;
  }
  EXPECT_EQ(fonts.find("NoSuchFont"), -1);
  // Strictly less: the list is sorted by PostScript name and holds no name twice.
  for (int32_t i = 1; i < fonts.size(); ++i)
    EXPECT_LT(fonts.at(i - 1).postScriptName, fonts.at(i).postScriptName);
}

TEST(Fonts, FamiliesMatchByWeightAndSlant) {
  const FontList& fonts = FontList::installed();
  struct Case {
    const char* family;
    int weight;
    bool italic;
    const char* font;  // null: no match
  } cases[] = {
      {"DejaVu Sans", 400, false, "DejaVuSans"},
      {"dejavu sans", 700, false, "DejaVuSans-Bold"},
      {"DejaVu Sans", 400, true, "DejaVuSans-Oblique"},
      {"DejaVu Sans", 800, true, "DejaVuSans-BoldOblique"},
      {"DejaVu Sans", 200, false, "DejaVuSans-ExtraLight"},
      {"IPAGothic", 700, false, "IPAGothic"},
      {"Helvetica", 400, false, nullptr},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // The family is compared without regard to case, and a weight it lacks still gives a font: 700
    // in IPAGothic finds the face of weight 400.
    int32_t f = fonts.match(cases[i].family, cases[i].weight, cases[i].italic);
    if (!cases[i].font) {
      EXPECT_EQ(f, -1) << "i:" << i;
      continue;
    }
    ASSERT_GE(f, 0) << "i:" << i;
    EXPECT_EQ(fonts.at(f).postScriptName, cases[i].font) << "i:" << i;
  }
}

TEST(Fonts, AdvancesPerUnitOfFontSize) {
  const FontList& fonts = FontList::installed();
  int32_t gothic = fonts.find("IPAGothic");
  int32_t sans = fonts.find("DejaVuSans");
  ASSERT_GE(gothic, 0);
  ASSERT_GE(sans, 0);
  // Advances are for a size of 1: at 10 pt this kana takes 10 points and the half-width letter
  // about 5.
  EXPECT_FLOAT_EQ(fonts.advance(gothic, U'あ', false), 1.0f);  // full width
  EXPECT_FLOAT_EQ(fonts.advance(gothic, U'あ', true), 1.0f);
  EXPECT_NEAR(fonts.advance(gothic, U'a', false), 0.5f, 0.01);  // half width
  float m = fonts.advance(sans, U'M', false);
  EXPECT_GT(m, 0.8f);
  EXPECT_LT(m, 0.9f);
  EXPECT_EQ(fonts.advance(sans, U'あ', false), 0.0f);  // no glyph
  FontMetrics fm = fonts.metrics(sans);
  EXPECT_EQ(fm.unitsPerEm, 2048);
  EXPECT_GT(fm.ascender, 0.7f);
  EXPECT_LT(fm.descender, 0.0f);
}

}  // namespace
}  // namespace host::text
