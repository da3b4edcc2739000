// Break opportunities between two characters, with and without a kinsoku set.
#include "line_breaking.h"

#include <gtest/gtest.h>

namespace host::text {
namespace {

TEST(LineBreaking, OpportunitiesBetweenCharacters) {
  const KinsokuSet* hard = findKinsokuSet("Hard");
  const KinsokuSet* soft = findKinsokuSet("Soft");
  ASSERT_TRUE(hard && soft);
  struct Case {
    char16_t a, b;
    const KinsokuSet* kinsoku;
    bool bunriKinshi;
    bool breaks;
  } cases[] = {
      {u' ', u'w', nullptr, false, true},        // after a space
      {u'w', u' ', nullptr, false, false},       // never before one
      {u'a', u'b', nullptr, false, false},       // inside a word
      {u'-', u'b', nullptr, false, true},        // after a hyphen
      {u'2', u'.', nullptr, false, false},       // before a full stop
      {u'(', u'a', nullptr, false, false},       // after an opening bracket
      {u'\u00A0', u'a', nullptr, false, false},  // a no-break space
      {u'あ', u'い', nullptr, false, true},      // between kana
      {u'あ', u'A', nullptr, false, true},       // kana and Latin
      {u'あ', u'、', nullptr, false, true},      // no kinsoku: anything goes
      {u'あ', u'、', hard, false, false},
      {u'あ', u'、', soft, false, false},
      {u'あ', u'っ', hard, false, false},  // small kana: Hard only
      {u'あ', u'っ', soft, false, true},
      {u'あ', u'ー', hard, false, false},
      {u'「', u'あ', hard, false, false},  // opening bracket ends no line
      {u'」', u'あ', hard, false, true},
      {u'…', u'…', hard, false, true},  // leaders split without bunri kinshi
      {u'…', u'…', hard, true, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    BreakRules r;
    r.kinsoku = cases[i].kinsoku;
    r.bunriKinshi = cases[i].bunriKinshi;
    EXPECT_EQ(canBreakBetween(cases[i].a, cases[i].b, r), cases[i].breaks) << "i:" << i;
  }
}

}  // namespace
}  // namespace host::text
