// Layout on small fixtures: what fits, what overflows, where lines break.
#include <gtest/gtest.h>

#include <limits>

#include "host/text/fonts.h"
#include "host/text/text_store.h"

namespace host::text {
namespace {

// Lays out small stories and compares lines, glyph runs and character ranges with values worked
// out from the frame and the font size. rect and font build the inputs, frameWith turns them into
// a frame with a filled story, and layout(id) gives the result, which is asked for again after a
// change to story or frame. Vertical coordinates grow upwards, so a frame's top is the larger
// number and later lines have a smaller v.
TextFrame rect(float left, float top, float right, float bottom,
               Orientation o = Orientation::kHorizontal) {
  TextFrame f;
  f.kind = FrameKind::kArea;
  f.orientation = o;
  f.path = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  return f;
}

// The text goes in before the features, because these are applied from 0 to the story's size and
// would cover nothing in an empty story. Empty features are not applied at all, which leaves the
// story's defaults.
FrameId frameWith(TextStore& s, const TextFrame& f, std::u16string_view text,
                  const CharFeatures& cf = {}, const ParaFeatures& pf = {}) {
  FrameId id = s.createFrame(f);
  Story* st = s.story(s.storyOf(id));
  st->insert(0, text);
  if (!cf.empty()) st->addCharFeatures(0, st->size(), cf);
  if (!pf.empty()) st->addParaFeatures(0, st->size(), pf);
  return id;
}

// Sets the name and size only; tests that need tracking, scale or leading set them on a copy.
CharFeatures font(const char* name, float size) {
  CharFeatures f;
  f.font = std::string(name);
  f.fontSize = size;
  return f;
}

// The story text of each laid-out line.
std::vector<std::u16string> lineTexts(TextStore& s, FrameId id) {
  std::vector<std::u16string> out;
  const Story* st = s.story(s.storyOf(id));
  for (const auto& l : s.layout(id)->lines)
    out.push_back(st->text().substr(l.charStart, l.charCount));
  return out;
}

TEST(Layout, AreaTextThatFitsLaysOutEveryCharacter) {
  TextStore s;
  FrameId id =
      frameWith(s, rect(0, 100, 300, 0), u"Dear Ann, your code is 42.", font("DejaVuSans", 12));
  const FrameLayout* l = s.layout(id);
  ASSERT_EQ(l->lines.size(), 1u);
  // Spaces and punctuation have glyphs too, so the count equals the 26 characters of the string.
  EXPECT_EQ(l->glyphCount, 26);
  EXPECT_EQ(l->charEnd, 26);
  EXPECT_EQ(s.laidOutGlyphCount(s.storyOf(id)), 26);
  // The first baseline sits one ascent below the top; glyphs go left to right.
  const GlyphRun& run = l->lines[0].runs.at(0);
  EXPECT_EQ(run.font, "DejaVuSans");
  EXPECT_NEAR(run.origins[0].h, 0, 0.01);
  // The two bounds put the ascent of 12 pt text between 8 and 13 points, and so the baseline
  // between 87 and 92.
  EXPECT_LT(run.origins[0].v, 100 - 8);
  EXPECT_GT(run.origins[0].v, 100 - 13);
  for (size_t i = 1; i < run.origins.size(); ++i) EXPECT_GT(run.origins[i].h, run.origins[i - 1].h);
}

TEST(Layout, AreaTextThatOverflowsLaysOutLess) {
  TextStore s;
  // Two lines of 12 pt fit in 30 points of height; the rest is not laid out.
  std::u16string text = u"one two three four five six seven eight nine ten eleven twelve";
  // Automatic leading steps 14.4 points a line, so two lines take 28.8 of the 30 points and a
  // third finds no room.
  FrameId id = frameWith(s, rect(0, 30, 60, 0), text, font("DejaVuSans", 12));
  const FrameLayout* l = s.layout(id);
  EXPECT_EQ(l->lines.size(), 2u);
  EXPECT_LT(s.laidOutGlyphCount(s.storyOf(id)), static_cast<int32_t>(text.size()));
  // The frame's range still holds the text that does not fit.
  EXPECT_EQ(s.frameRange(id).end, static_cast<int32_t>(text.size()));
  // Spaces at a line's end may stand past the edge; nothing else does.
  const std::u16string& story = s.story(s.storyOf(id))->text();
  for (const auto& line : l->lines) {
    for (const auto& r : line.runs) {
      for (size_t g = 0; g < r.origins.size(); ++g) {
        // The run's start plus the glyph's place in the run gives the character, which holds while
        // each character has one glyph.
        if (story[static_cast<size_t>(r.charStart) + g] == u' ') continue;
        EXPECT_LE(r.origins[g].h + r.advances[g], 60.01f) << "glyph past the right edge";
      }
    }
  }
  // Lines end at spaces, never inside a word.
  auto lines = lineTexts(s, id);
  // The space belongs to the line it ends, so the next line begins with a letter.
  EXPECT_EQ(lines[0], u"one two ");
  EXPECT_EQ(lines[1], u"three four ");
}

TEST(Layout, LinkedFramesContinueTheStory) {
  TextStore s;
  std::u16string text = u"one two three four five six";
  // A height of 20 points holds one line of 12 pt. The first frame takes "one two ", 8 characters,
  // the linked one goes on at 8 with "three four ", and "five six" is left without a place.
  FrameId a = frameWith(s, rect(0, 20, 60, 0), text, font("DejaVuSans", 12));
  FrameId b = s.createLinkedFrame(a, rect(100, 20, 160, 0));
  EXPECT_EQ(s.framesOf(s.storyOf(a)), (std::vector<FrameId>{a, b}));
  int32_t endA = s.layout(a)->charEnd;
  EXPECT_GT(endA, 0);
  EXPECT_EQ(s.layout(b)->charStart, endA);
  EXPECT_EQ(lineTexts(s, b).at(0), u"three four ");
  EXPECT_EQ(s.laidOutGlyphCount(s.storyOf(a)), s.layout(a)->glyphCount + s.layout(b)->glyphCount);
}

TEST(Layout, JapaneseBreaksKeepTheKinsokuRules) {
  // Eleven characters of 10 pt in a 50 pt wide frame: five a line. Without
  // kinsoku the second line would begin with "、" and the third with "」".
  std::u16string text = u"あいうえお、かきくけ「こ」さしすせそ";
  struct Case {
    const char* kinsoku;
    std::vector<std::u16string> lines;
  } cases[] = {
      {"", {u"あいうえお", u"、かきくけ", u"「こ」さし", u"すせそ"}},
      {"Hard", {u"あいうえ", u"お、かきく", u"け「こ」さ", u"しすせそ"}},
      {"Soft", {u"あいうえ", u"お、かきく", u"け「こ」さ", u"しすせそ"}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    TextStore s;
    ParaFeatures pf;
    pf.kinsoku = std::string(cases[i].kinsoku);
    // In the first case the lines break after every fifth character. With Hard or Soft the "、" may
    // not begin the second line, so "お" goes down with it: the first line keeps four characters
    // and the later breaks move up by one.
    FrameId id = frameWith(s, rect(0, 200, 50, 0), text, font("IPAGothic", 10), pf);
    EXPECT_EQ(lineTexts(s, id), cases[i].lines) << "i:" << i;
  }
}

TEST(Layout, HardKeepsSmallKanaOffTheLineStartSoftDoesNot) {
  std::u16string text = u"あいうえおっかきくけ";
  const char* kinsoku[] = {"Hard", "Soft"};
  // With Hard "お" goes down to stand before the small "っ", leaving four characters on the first
  // line; with Soft the first line keeps its five and "っ" begins the second.
  const char16_t* second[] = {u"おっかきく", u"っかきくけ"};
  for (size_t i = 0; i < 2; ++i) {
    TextStore s;
    ParaFeatures pf;
    pf.kinsoku = std::string(kinsoku[i]);
    FrameId id = frameWith(s, rect(0, 200, 50, 0), text, font("IPAGothic", 10), pf);
    EXPECT_EQ(lineTexts(s, id).at(1), second[i]) << "i:" << i;
  }
}

TEST(Layout, BurasagariLetsThePunctuationHang) {
  TextStore s;
  ParaFeatures pf;
  pf.kinsoku = std::string("Hard");
  // Without hanging, Hard would send "お" down together with the mark, as in the kinsoku test
  // above. Here the mark stays as the sixth character of a line with room for five.
  pf.burasagariType = BurasagariType::kStandard;
  FrameId id =
      frameWith(s, rect(0, 200, 50, 0), u"あいうえお、かきくけ", font("IPAGothic", 10), pf);
  EXPECT_EQ(lineTexts(s, id).at(0), u"あいうえお、");
}

TEST(Layout, VerticalTextRunsDownInColumnsFromTheRight) {
  TextStore s;
  // 100 points high, 10 pt characters: ten to a column.
  std::u16string text = u"あいうえおかきくけこさしすせそ";
  FrameId id =
      frameWith(s, rect(0, 100, 100, 0, Orientation::kVertical), text, font("IPAMincho", 10));
  const FrameLayout* l = s.layout(id);
  // The 15 characters fill one column of ten and leave five for the second.
  ASSERT_EQ(l->lines.size(), 2u);
  EXPECT_EQ(l->lines[0].charCount, 10);
  EXPECT_EQ(l->glyphCount, 15);
  const GlyphRun& col1 = l->lines[0].runs.at(0);
  const GlyphRun& col2 = l->lines[1].runs.at(0);
  EXPECT_TRUE(col1.vertical);
  for (size_t i = 1; i < col1.origins.size(); ++i) {
    EXPECT_LT(col1.origins[i].v, col1.origins[i - 1].v) << "characters go down";
    EXPECT_NEAR(col1.origins[i].h, col1.origins[0].h, 0.5);
  }
  EXPECT_GT(col1.origins[0].h, 85);  // the first column at the right edge
  // Columns step to the left as lines step down: 10 pt text with automatic leading moves about 12
  // points, so 9 is a lower bound with some slack.
  EXPECT_LT(col2.origins[0].h, col1.origins[0].h - 9);
  EXPECT_GT(col1.origins[0].v, 85);
  EXPECT_GE(col1.origins.back().v, 0 - 0.5);
}

TEST(Layout, VerticalTextOverflowsInWidth) {
  TextStore s;
  std::u16string text(50, u'あ');
  FrameId id =
      frameWith(s, rect(0, 100, 25, 0, Orientation::kVertical), text, font("IPAMincho", 10));
  // Two columns at a step of 12 take 24 of the 25 points, so a third does not fit; ten characters
  // in each make 20 of the 50.
  EXPECT_EQ(s.layout(id)->lines.size(), 2u);
  EXPECT_EQ(s.laidOutGlyphCount(s.storyOf(id)), 20);
}

TEST(Layout, PointTextIsOneLinePerParagraphAndNeverOverflows) {
  TextStore s;
  TextFrame f;
  // A point frame has an anchor but no path, so there is no edge to wrap at or to overflow.
  f.kind = FrameKind::kPoint;
  f.anchor = {10, 500};
  std::u16string longLine(400, u'x');
  std::u16string text = longLine + u"\rsecond";
  FrameId id = frameWith(s, f, text, font("DejaVuSans", 12));
  const FrameLayout* l = s.layout(id);
  ASSERT_EQ(l->lines.size(), 2u);
  // The 400 letters and the paragraph's separator. The separator counts as a character but has no
  // glyph: 407 characters in all give 406 glyphs.
  EXPECT_EQ(l->lines[0].charCount, 401);
  // Every character is laid out, the separator included in the count.
  EXPECT_EQ(l->glyphCount + 1, static_cast<int32_t>(text.size()));
  EXPECT_EQ(l->charEnd, static_cast<int32_t>(text.size()));
  EXPECT_NEAR(l->lines[0].origin.v, 500, 0.01);
  EXPECT_NEAR(l->lines[1].origin.v, 500 - 14.4, 0.01);  // auto leading 120 %
  EXPECT_NEAR(l->lines[0].runs[0].origins[0].h, 10, 0.01);
}

TEST(Layout, JustificationAndIndentsPlaceTheLine) {
  struct Case {
    Justification j;
    float startIndent, endIndent;
    float left, right;  // expected extent of the glyphs, 0 = not checked
  } cases[] = {
      {Justification::kLeft, 0, 0, 0, 0},    {Justification::kLeft, 20, 0, 20, 0},
      {Justification::kRight, 0, 0, 0, 200}, {Justification::kRight, 0, 30, 0, 170},
      {Justification::kCenter, 0, 0, 0, 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    TextStore s;
    ParaFeatures pf;
    pf.justification = cases[i].j;
    pf.startIndent = cases[i].startIndent;
    pf.endIndent = cases[i].endIndent;
    FrameId id = frameWith(s, rect(0, 100, 200, 0), u"abc", font("DejaVuSans", 12), pf);
    const GlyphRun& r = s.layout(id)->lines.at(0).runs.at(0);
    // The extent runs from the first glyph's origin to the last one's origin plus its advance; the
    // origin alone would miss the width of the last letter.
    float left = r.origins.front().h, right = r.origins.back().h + r.advances.back();
    if (cases[i].left) {
      EXPECT_NEAR(left, cases[i].left, 0.01) << "i:" << i;
    }
    if (cases[i].right) {
      EXPECT_NEAR(right, cases[i].right, 0.01) << "i:" << i;
    }
    if (cases[i].j == Justification::kCenter) {
      // Centred text has equal margins, so its left and right edges add up to the frame's width of
      // 200.
      EXPECT_NEAR(left + right, 200, 0.01) << "i:" << i;
    }
    // A left edge of 0 cannot be asked for in the table, where 0 means not checked, so the plain
    // left case is tested here.
    if (cases[i].j == Justification::kLeft && !cases[i].startIndent) {
      EXPECT_NEAR(left, 0, 0.01) << "i:" << i;
    }
  }
}

TEST(Layout, FullJustificationFillsAllButTheLastLine) {
  TextStore s;
  ParaFeatures pf;
  pf.justification = Justification::kFullJustifyLastLineLeft;
  FrameId id = frameWith(s, rect(0, 100, 80, 0), u"aa bb cc dd ee ff", font("DejaVuSans", 12), pf);
  const FrameLayout* l = s.layout(id);
  ASSERT_GE(l->lines.size(), 2u);
  const GlyphRun& first = l->lines[0].runs.at(0);
  // The first line's last visible glyph ends at the right edge.
  size_t lastVisible = static_cast<size_t>(l->lines[0].charCount) - 2;  // before the space
  EXPECT_NEAR(first.origins[lastVisible].h + first.advances[lastVisible], 80, 0.05);
  const GlyphRun& last = l->lines.back().runs.at(0);
  // Only the last line is left as it is, so it ends well short of the edge at 80.
  EXPECT_LT(last.origins.back().h + last.advances.back(), 70);
}

TEST(Layout, ScalesTrackingAndLeadingChangeTheMeasure) {
  // Each measurement has a store of its own, and the frame is 1000 points wide so that the four
  // letters stay on one line.
  auto width = [](const CharFeatures& cf) {
    TextStore s;
    FrameId id = frameWith(s, rect(0, 100, 1000, 0), u"abcd", cf);
    return s.layout(id)->lines.at(0).length;
  };
  CharFeatures base = font("DejaVuSans", 10);
  float w = width(base);
  CharFeatures half = base;
  half.horizontalScale = 0.5f;
  EXPECT_NEAR(width(half), w / 2, 0.01);
  CharFeatures tracked = base;
  tracked.tracking = 100;  // 1/10 em after each of 4 characters
  // At 10 pt a tenth of an em is 1 point; after each of four characters that adds 4.
  EXPECT_NEAR(width(tracked), w + 4, 0.01);
  CharFeatures aki = base;
  aki.leftAki = 0.5f;
  // Half an em is 5 points at this size; before each of four characters it adds 20.
  EXPECT_NEAR(width(aki), w + 20, 0.01);

  TextStore s;
  CharFeatures fixed = base;
  fixed.autoLeading = false;
  fixed.leading = 30;
  FrameId id = frameWith(s, rect(0, 100, 1000, 0), u"a\rb", fixed);
  const FrameLayout* l = s.layout(id);
  ASSERT_EQ(l->lines.size(), 2u);
  EXPECT_NEAR(l->lines[0].origin.v - l->lines[1].origin.v, 30, 0.01);
}

TEST(Layout, TextOnAPathStopsAtItsEnd) {
  TextStore s;
  TextFrame f;
  f.kind = FrameKind::kOnPath;
  // Two segments of 30 points, one to the right and one upwards, give 60 points in all, too few
  // for forty letters of 10 pt.
  f.path = {{0, 0}, {30, 0}, {30, 30}};
  std::u16string text(40, u'n');
  FrameId id = frameWith(s, f, text, font("DejaVuSans", 10));
  const FrameLayout* l = s.layout(id);
  ASSERT_EQ(l->lines.size(), 1u);
  int32_t n = l->glyphCount;
  EXPECT_GT(n, 5);
  EXPECT_LT(n, 40);
  const GlyphRun& r = l->lines[0].runs[0];
  // Rotations are in radians: the last glyph that fits stands on the upward segment and is turned
  // by a quarter circle.
  EXPECT_NEAR(r.rotations.back(), 3.14159f / 2, 0.01);  // going up the second segment
}

TEST(Layout, ChangesToTheStoryLayOutAgain) {
  TextStore s;
  FrameId id = frameWith(s, rect(0, 100, 300, 0), u"short", font("DejaVuSans", 12));
  EXPECT_EQ(s.layout(id)->glyphCount, 5);
  // Eleven characters join the five already there, which gives the 16 below. The layout is fetched
  // anew after the change instead of keeping the earlier pointer.
  s.insert(s.storyOf(id), 5, u" and longer");
  EXPECT_EQ(s.layout(id)->glyphCount, 16);
  TextFrame smaller = rect(0, 10, 300, 0);
  s.setFrame(id, smaller);
  EXPECT_EQ(s.layout(id)->glyphCount, 0);  // no line fits 10 points
}

TEST(Layout, MissingGlyphsComeFromAFallbackFont) {
  TextStore s;
  FrameId id = frameWith(s, rect(0, 100, 300, 0), u"ab漢字", font("DejaVuSans", 12));
  const auto& runs = s.layout(id)->lines.at(0).runs;
  // A run has one font, so the line splits where the kanji begin: "ab" in the first run, the two
  // kanji in the second.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].font, "DejaVuSans");
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test; either IPA font will do.
  EXPECT_EQ(runs[1].font.rfind("IPA", 0), 0u) << runs[1].font;
  EXPECT_NE(runs[1].glyphs[0], 0u);
}

}  // namespace
}  // namespace host::text

namespace host::text {
namespace {

TEST(Layout, DegenerateFramesAndFeaturesEndWithoutAHang) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    TextFrame frame;
    CharFeatures cf;
    ParaFeatures pf;
    int32_t glyphs;  // -1: any count
  } cases[] = {
      {"not a number in the path", rect(0, nan, 100, 0), font("DejaVuSans", 12), {}, 0},
      {"no area", rect(0, 0, 100, 0), font("DejaVuSans", 12), {}, 0},
      {"a very tall frame narrower than any character",
       rect(0, 1e8f, 0.5f, 0),
       font("DejaVuSans", 12),
       {},
       0},
      {"a negative size lays out as zero", rect(0, 100, 100, 0), font("DejaVuSans", -5), {}, 11},
      {"indents wider than the frame", rect(0, 100, 100, 0), font("DejaVuSans", 12),
       [] {
         ParaFeatures p;
         // The two indents take 160 points from a frame of 100, so no width is left for a line.
         p.startIndent = 80;
         p.endIndent = 80;
         return p;
       }(),
       0},
      {"a huge font", rect(0, 100, 100, 0), font("DejaVuSans", 1e30f), {}, 0},
      {"no height far from the origin, where a step of 1 is lost",
       rect(0, 1e30f, 100, 1e30f),
       font("DejaVuSans", 0),
       {},
       0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    TextStore s;
    FrameId id = frameWith(s, cases[i].frame, u"hello world", cases[i].cf, cases[i].pf);
    const FrameLayout* l = s.layout(id);
    ASSERT_NE(l, nullptr) << "i:" << i;
    if (cases[i].glyphs >= 0) {
      // A frame without room still has a layout, only with no glyphs. The negative size gives 11,
      // the length of "hello world", because characters of no width all fit.
      EXPECT_EQ(l->glyphCount, cases[i].glyphs) << "i:" << i << " " << cases[i].what;
    }
  }
}

TEST(Layout, FontSuiteAdvancesAgreeWithTheLayout) {
  // The fitting of overflowing text measures with the font's advances; they
  // must be what the layout sets, or a fitted line would still overflow.
  struct Case {
    const char* font;
    std::u16string text;
    Orientation o;
  } cases[] = {
      {"DejaVuSans", u"AVA", Orientation::kHorizontal},
      {"DejaVuSans", u"AB", Orientation::kVertical},  // no vertical metrics
      {"IPAGothic", u"あA、", Orientation::kVertical},
      {"IPAMincho", u"漢a", Orientation::kHorizontal},
  };
  const FontList& fonts = FontList::installed();
  for (size_t i = 0; i < std::size(cases); ++i) {
    TextStore s;
    // 500 points each way leave room for the whole text on one line, so the first run can be
    // compared character by character.
    FrameId id =
        frameWith(s, rect(0, 500, 500, 0, cases[i].o), cases[i].text, font(cases[i].font, 10));
    const GlyphRun& r = s.layout(id)->lines.at(0).runs.at(0);
    int32_t f = fonts.find(cases[i].font);
    for (size_t g = 0; g < cases[i].text.size(); ++g) {
      // The font's advance is per unit of size and the text is set at 10 pt, hence the factor. One
      // index serves both glyph and character because each character here is a single UTF-16 unit.
      float expected =
          10 * fonts.advance(f, cases[i].text[g], cases[i].o == Orientation::kVertical);
      // Pair kerning may move a Latin glyph by a little; the advance itself agrees.
      EXPECT_NEAR(r.advances.at(g), expected, 1.0) << "i:" << i << " g:" << g;
      // Vertical text gets no allowance for kerning: its advances must agree to 0.01.
      if (cases[i].o == Orientation::kVertical) {
        EXPECT_NEAR(r.advances.at(g), expected, 0.01) << "i:" << i << " g:" << g;
      }
    }
  }
}

TEST(Layout, TabsAreSetAsSpaces) {
  TextStore s;
  FrameId id = frameWith(s, rect(0, 100, 300, 0), u"a\tb", font("DejaVuSans", 12));
  const GlyphRun& r = s.layout(id)->lines.at(0).runs.at(0);
  // The tab keeps a glyph of its own, so glyphs and characters stay in step and index 1 is the
  // tab.
  ASSERT_EQ(r.glyphs.size(), 3u);
  EXPECT_NE(r.glyphs[1], 0u) << "no .notdef box for the tab";
}

}  // namespace
}  // namespace host::text
