/*
 * Checks which list index FindCSFont picks for a face, and which kind FontKind reads from a font
 * name. Font and Face build the two sides of the comparison, with the info numbers zero unless a
 * test sets them. A result of -1 means that no step found a font.
 */
#include "merge_engine/font_match.h"

#include <gtest/gtest.h>

#include <vector>

namespace varda {
namespace {

FontListEntry Font(const char* name, int16_t a = 0, int16_t b = 0, int16_t c = 0) {
  FontListEntry f;
  f.name = name;
  f.info[0] = a;
  f.info[1] = b;
  f.info[2] = c;
  return f;
}

CSFont Face(const char* name, int16_t a = 0, int16_t b = 0, int16_t c = 0) {
  CSFont f;
  f.name = name;
  f.info[0] = a;
  f.info[1] = b;
  f.info[2] = c;
  return f;
}

TEST(FindCSFont, SixStepsInOrder) {
  // Expected results are indexes into this list, so inserting an entry shifts them. Entries 3, 4
  // and 6 share the info 9, 9, 9, which leaves only the kind to separate them: the gothic face
  // gets 6, and the mincho face gets 3 although 4 has the same info.
  const std::vector<FontListEntry> fonts = {
      Font("Helvetica", 1, 1, 1),        // 0
      Font("KozGoPro-Medium", 7, 0, 0),  // 1
      Font("KozGoPro-Bold", 7, 0, 1),    // 2
      Font("Ryumin-Light", 9, 9, 9),     // 3
      Font("HeiseiMin-W3", 9, 9, 9),     // 4
      Font("Times-Roman", 5, 5, 5),      // 5
      Font("MidashiGo-MB31", 9, 9, 9),   // 6
      Font("Helvetica", 2, 2, 2),        // 7: a second of the same name
  };
  struct Case {
    CSFont face;
    int32_t want;
    const char* why;
  };
  const Case cases[] = {
      {Face("KozGoPro-Medium"), 1, "exact name"},
      {Face("Helvetica-Oblique"), 7, "last font whose name is a prefix"},
      {Face("KozGoPr-Bo"), 2, "family and style both prefixes, last wins"},
      {Face("KozGoPro-Medium-Extra"), 1, "name prefix before style cuts"},
      {Face("KozGoStd-Bold-Italic"), -1, "no family, no info"},
      {Face("Kozuka-Heavy-X", 7, 0, 1), 2, "same info"},
      {Face("ShinGo-Pro", 9, 9, 9), 6, "same info and gothic kind"},
      {Face("ShinMincho-Pro", 9, 9, 9), 3, "same info and mincho kind"},
      {Face("Nothing", 5, 5, 5), 5, "same info and kind 0"},
      {Face("Nothing", 1, 1, 1), 0, "same info, kind differs"},
      {Face("Nothing", 4, 4, 4), -1, "keeps the frame's font"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(FindCSFont(cases[i].face, fonts), cases[i].want) << "i:" << i << " " << cases[i].why;
  }
}

TEST(FindCSFont, SecondDashOfTheStyleIsCut) {
  // The second font belongs to another family, so a match on style alone would show up as index 1.
  const std::vector<FontListEntry> fonts = {Font("Gothic-W6-Bold"), Font("Other-Bold")};
  // "-W6-Regular" matches no style; cut after its second "-" it is "-W6-".
  EXPECT_EQ(FindCSFont(Face("Gothic-W6-Regular"), fonts), 0);
}

TEST(FontKind, GothicBeforeMinchoBeforeShortForms) {
  struct Case {
    const char* name;
    int kind;
  };
  // Letter case does not matter, and a name holding both long words gives 1. "gomi" also gives 1,
  // so the gothic short form is tried before the mincho one.
  const Case cases[] = {{"MS-Gothic", 1},     {"MS-MINCHO", 2}, {"HiraMinPro", 2}, {"KozGoPro", 1},
                        {"Gothic Mincho", 1}, {"Times", 0},     {"gomi", 1}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(FontKind(cases[i].name), cases[i].kind) << "i:" << i;
  }
}

}  // namespace
}  // namespace varda
