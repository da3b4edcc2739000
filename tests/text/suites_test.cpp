// The text-engine suites as the plug-ins call them, through the C tables.
#include "host/text/suites.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "varda_sdk/ate_arrays.h"
#include "varda_sdk/ate_kinsoku.h"
#include "varda_sdk/ate_story.h"

extern "C" size_t varda_ate_suite_sizes(void);

namespace host::text {
namespace {

// Looks a suite up by name in a map that is filled on the first call, one map for each Suite type.
// The tables are untyped pointers, so the caller must pair the type with the right name; nothing
// checks the cast. An unknown name makes at() throw, which fails the test.
template <class Suite>
const Suite& suite(const char* name) {
  static std::map<std::string, const void*> tables;
  if (tables.empty()) {
    for (const auto& e : textSuites()) tables[std::string(e.name)] = e.table;
  }
  return *static_cast<const Suite*>(tables.at(name));
}

const TextRangeSuite& sRange() {
  return suite<TextRangeSuite>(kTextRangeSuite);
}
const StorySuite& sStory() {
  return suite<StorySuite>(kStorySuite);
}
const TextFrameSuite& sFrame() {
  return suite<TextFrameSuite>(kTextFrameSuite);
}
const CharFeaturesSuite& sChar() {
  return suite<CharFeaturesSuite>(kCharFeaturesSuite);
}
const ParaFeaturesSuite& sPara() {
  return suite<ParaFeaturesSuite>(kParaFeaturesSuite);
}

// The pointer leads into the string's own buffer, so the string must outlive the call; that is why
// the tests keep their text in named variables. c_str() also supplies the closing zero that a
// length of -1 relies on.
const ASUnicode* units(const std::u16string& s) {
  return reinterpret_cast<const ASUnicode*>(s.c_str());
}

// A store with one area frame holding the given text, and a record of each selection the suites
// report. The onSelect callback captures this, so a Doc must stay where it was built and not be
// copied or moved.
struct Doc {
  std::shared_ptr<TextStore> store = std::make_shared<TextStore>();
  FrameId frame = kNoId;
  std::vector<TextSelection> selections;

  explicit Doc(std::u16string_view text, float width = 400) {
    TextFrame f;
    f.kind = FrameKind::kArea;
    f.path = {{0, 100}, {width, 100}, {width, 0}, {0, 0}};
    frame = store->createFrame(f);
    store->insert(store->storyOf(frame), 0, text);
    store->onSelect = [this](const TextSelection& s) { selections.push_back(s); };
  }
  const std::u16string& text() const { return store->story(store->storyOf(frame))->text(); }
  // Gives a Ref to the frame's text that the caller has to release. The frame Ref is only needed
  // for the call and is released here.
  TextRangeRef frameRange() {
    TextFrameRef f = makeTextFrameRef(store, frame);
    TextRangeRef r = nullptr;
    EXPECT_EQ(sFrame().GetTextRange(f, &r), kNoErr);
    release(f);
    return r;
  }
};

std::string contents(TextRangeRef r, ASInt32 max) {
  // Four spare bytes filled with 'X' follow the allowed size. The byte at max must still be 'X'
  // afterwards, which shows that the terminator was written within the limit too.
  std::vector<char> buf(static_cast<size_t>(max) + 4, 'X');
  ASInt32 n = -1;
  EXPECT_EQ(sRange().GetContents_AsChar(r, buf.data(), max, &n), kNoErr);
  EXPECT_EQ(buf[static_cast<size_t>(n)], '\0');
  EXPECT_EQ(buf[static_cast<size_t>(max)], 'X') << "wrote past the buffer";
  return std::string(buf.data(), static_cast<size_t>(n));
}

TEST(Suites, FieldTagIsReplacedByRangeEdits) {
  // As composition does it: an empty range at the tag, the value inserted
  // after it, then the tag removed behind the value.
  Doc d(u"Dear <!--Name-->, hi");
  TextRangeRef r = d.frameRange();
  EXPECT_EQ(contents(r, 2048), "Dear <!--Name-->, hi");
  // "Dear " is five characters long, so this is the point just before the tag.
  ASSERT_EQ(sRange().SetRange(r, 5, 5), kNoErr);
  std::u16string ann = u"Ann";
  ASSERT_EQ(sRange().InsertAfter_AsUnicode(r, units(ann), -1), kNoErr);
  ASInt32 start = 0, end = 0;
  sRange().GetStart(r, &start);
  sRange().GetEnd(r, &end);
  // Inserting after an empty range makes it grow over the new text, from [5, 5) to [5, 8), which
  // gives the position where the tag now starts.
  EXPECT_EQ(start, 5);
  EXPECT_EQ(end, 8);
  // The tag has 11 characters: 4 for the opening, 4 for "Name" and 3 for the closing. After the
  // insert it covers [8, 19).
  ASSERT_EQ(sRange().SetRange(r, 8, 8 + 8 + 3), kNoErr);
  ASSERT_EQ(sRange().Remove(r), kNoErr);
  EXPECT_EQ(d.text(), u"Dear Ann, hi");
  ASInt32 size = -1;
  sRange().GetSize(r, &size);
  EXPECT_EQ(size, 0);
  sRange().Release(r);
}

TEST(Suites, InsertBeforeTheSelectionAndMoveTheCaret) {
  struct Case {
    int32_t start, end;
    std::u16string text;
    int32_t caret;
  } cases[] = {
      {1, 1, u"A<!--Zip-->B", 11},  // an insertion point between A and B
      {0, 2, u"<!--Zip-->AB", 12},  // AB highlighted
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    Doc d(u"AB");
    Story* st = d.store->story(d.store->storyOf(d.frame));
    CharFeatures big;
    big.fontSize = 20;
    // Only A gets 20 points. B stays plain, so a tag that took its style from B would be noticed.
    st->addCharFeatures(0, 1, big);
    TextRangeRef r =
        makeTextRangeRef(d.store, {d.store->storyOf(d.frame), cases[i].start, cases[i].end});
    std::u16string tag = u"<!--Zip-->";
    ASSERT_EQ(sRange().InsertBefore_AsUnicode(r, units(tag), -1), kNoErr) << "i:" << i;
    ASInt32 end = 0;
    sRange().GetEnd(r, &end);
    // The insert made the range take in the ten characters of the tag, [1, 11) or [0, 12). Moving
    // the start to the end leaves an insertion point there, at 11 behind the tag or at 12 behind
    // the highlighted text.
    sRange().SetStart(r, end);
    ASSERT_EQ(sRange().Select(r, false), kNoErr);
    EXPECT_EQ(d.text(), cases[i].text) << "i:" << i;
    // Exactly one selection is reported, the one from Select; the insert and the change of the
    // range report none.
    ASSERT_EQ(d.selections.size(), 1u) << "i:" << i;
    EXPECT_EQ(d.selections[0].frame, d.frame);
    EXPECT_EQ(d.selections[0].range.start, cases[i].caret) << "i:" << i;
    EXPECT_TRUE(d.selections[0].insertionPoint()) << "i:" << i;
    // The tag takes the style of the character before the caret, or of the
    // highlighted text: A's 20 points either way.
    EXPECT_EQ(st->charFeaturesAt(cases[i].start).fontSize, 20.0f) << "i:" << i;
    sRange().Release(r);
  }
}

TEST(Suites, PlatformContentsKeepTheByteLimit) {
  Doc d(u"あいう");
  TextRangeRef r = d.frameRange();
  // Each kana takes two bytes in CP932, so the three need six and the terminator uses the seventh.
  EXPECT_EQ(contents(r, 7), "\x82\xa0\x82\xa2\x82\xa4");
  EXPECT_EQ(contents(r, 6), "\x82\xa0\x82\xa2");  // five bytes of room: two characters
  // One byte holds the terminator and nothing else, so the result is empty but the call succeeds.
  // A size of zero, below, has no room even for that and is an error.
  EXPECT_EQ(contents(r, 1), "");
  char buf[4];
  EXPECT_EQ(sRange().GetContents_AsChar(r, buf, 0, nullptr), kSPBadParameterError);
  ASUnicode wide[3];
  ASInt32 n = 0;
  EXPECT_EQ(sRange().GetContents_AsUnicode(r, wide, 3, &n), kNoErr);
  // The Unicode limit counts units, terminator included, while the returned count leaves the
  // terminator out.
  EXPECT_EQ(n, 2);
  EXPECT_EQ(wide[2], 0);
  sRange().Release(r);
}

// A character CP932 lacks is one "?" in the platform contents, so that the
// plug-ins count every character where it is.
TEST(Suites, PlatformContentsKeepAPlaceForCharactersCp932Lacks) {
  // The limit works on whole characters. In the last two cases the kana takes two bytes and the
  // terminator one, so a limit of 3 is full and a limit of 4 has one byte left for the "?", but
  // none for the b.
  struct Case {
    std::u16string text;
    ASInt32 max;
    std::string want;
  } cases[] = {
      {u"Caf\u00e9 <!--Name-->", 64, "Caf? <!--Name-->"},
      {u"a\U0001F600b", 64, "a?b"},  // a surrogate pair is one character
      {u"\u20ac\u3042\u00e9", 64, "?\x82\xa0?"},
      {u"\u3042\u00e9b", 3, "\x82\xa0"},  // no room left for the "?"
      {u"\u3042\u00e9b", 4, "\x82\xa0?"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    Doc d(cases[i].text);
    TextRangeRef r = d.frameRange();
    EXPECT_EQ(contents(r, cases[i].max), cases[i].want) << "i:" << i;
    sRange().Release(r);
  }
}

// Adds up the glyph origins of all lines, plus one for each line after the first, and compares the
// sum with the 26 characters of the text. A frame 400 wide reaches 26; one 60 wide does not.
TEST(Suites, OverflowIsCountedFromLinesAndGlyphRuns) {
  const auto& lines = suite<TextLinesIteratorSuite>(kTextLinesIteratorSuite);
  const auto& line = suite<TextLineSuite>(kTextLineSuite);
  const auto& runsIt = suite<GlyphRunsIteratorSuite>(kGlyphRunsIteratorSuite);
  const auto& run = suite<GlyphRunSuite>(kGlyphRunSuite);
  const auto& points = suite<ArrayRealPointSuite>(kArrayRealPointSuite);
  struct Case {
    float width;
    bool fits;
  } cases[] = {{400, true}, {60, false}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    Doc d(u"Dear Ann, your code is 42.", cases[i].width);
    TextFrameRef f = makeTextFrameRef(d.store, d.frame);
    TextLinesIteratorRef it = nullptr;
    ASSERT_EQ(sFrame().GetTextLinesIterator(f, &it), kNoErr);
    int32_t shown = 0, count = 0;
    // The loop ends when the iterator reports no more lines or when the call fails. Each Item
    // hands out a Ref that is released in the same round, and the inner loop over glyph runs
    // follows the same pattern.
    for (ATEBool8 more = 0; lines.IsNotDone(it, &more) == kNoErr && more; lines.Next(it)) {
      TextLineRef l = nullptr;
      lines.Item(it, &l);
      if (count++ > 0) ++shown;
      GlyphRunsIteratorRef rit = nullptr;
      line.GetGlyphRunsIterator(l, &rit);
      for (ATEBool8 m = 0; runsIt.IsNotDone(rit, &m) == kNoErr && m; runsIt.Next(rit)) {
        GlyphRunRef g = nullptr;
        runsIt.Item(rit, &g);
        ArrayRealPointRef o = nullptr;
        run.GetOrigins(g, &o);
        ASInt32 n = 0;
        points.GetSize(o, &n);
        shown += n;
        points.Release(o);
        run.Release(g);
      }
      runsIt.Release(rit);
      line.Release(l);
    }
    lines.Release(it);
    EXPECT_EQ(shown == 26, cases[i].fits) << "i:" << i << " shown " << shown;
    // Starts at 1, and the orientation below at -1, so that the expected values can only come from
    // the suite.
    ATEBool8 linked = 1;
    sFrame().IsLinked(f, &linked);
    EXPECT_EQ(linked, 0);
    LineOrientation o = -1;
    sFrame().GetLineOrientation(f, &o);
    EXPECT_EQ(o, kHorizontal);
    release(f);
  }
}

TEST(Suites, CharacterFeaturesAndKerningAtACharacter) {
  Doc d(u"Wide text");
  StoryRef story = makeStoryRef(d.store, d.store->storyOf(d.frame));
  TextRangeRef ch = nullptr;
  ASSERT_EQ(sStory().GetTextRange(story, 2, 3, &ch), kNoErr);
  CharFeaturesRef f = nullptr;
  ASSERT_EQ(sRange().GetUniqueCharFeatures(ch, &f), kNoErr);
  ATEBool8 assigned = 0;
  ASReal size = 0;
  sChar().GetFontSize(f, &assigned, &size);
  EXPECT_TRUE(assigned);
  // The document assigns no size, yet one is reported as assigned: the features read from a range
  // are filled in with defaults, here 12 points.
  EXPECT_EQ(size, 12);
  FontRef font = nullptr;
  sChar().GetFont(f, &assigned, &font);
  ASSERT_TRUE(font);
  AIFontKey key = nullptr;
  const auto& ai = suite<AIFontSuite>(kAIFontSuite);
  ASSERT_EQ(ai.FontKeyFromFont(font, &key), kNoErr);
  ASReal advance = 0;
  ai.GetCharAdvance(key, u'd', 0, &advance);
  // The advance is relative to the font size, as a full-width kana measures 1.0 in a later test.
  EXPECT_GT(advance, 0.5f);
  suite<FontSuite>(kFontSuite).Release(font);
  sChar().Release(f);

  // Narrow the character: only the assigned feature changes.
  CharFeaturesRef narrow = nullptr;
  sChar().Initialize(&narrow);
  sChar().SetHorizontalScale(narrow, 0.5f);
  // A value that is not a number is refused and leaves the 0.5 set before it in place, which the
  // check on the story further down confirms.
  EXPECT_EQ(sChar().SetHorizontalScale(narrow, NAN), kSPBadParameterError);
  ASSERT_EQ(sRange().ReplaceOrAddLocalCharFeatures(ch, narrow), kNoErr);
  sChar().Release(narrow);
  const Story* st = d.store->story(d.store->storyOf(d.frame));
  // Styling [2, 3) splits the nine characters into "Wi", "d" and "e text".
  EXPECT_EQ(st->charRuns().size(), 3u);
  EXPECT_EQ(st->charFeaturesAt(2).horizontalScale, 0.5f);

  ASSERT_EQ(sStory().SetKern(story, 2, -40), kNoErr);
  ASInt32 kern = 0;
  sStory().GetKern(story, 2, &kern);
  EXPECT_EQ(kern, -40);
  // The suite reports an index beyond the text as an error, whereas Story::kerning answers 0 for
  // it.
  EXPECT_EQ(sStory().GetKern(story, 99, &kern), kATEOutOfRangeErr);
  sRange().Release(ch);
  sStory().Release(story);
}

TEST(Suites, RestoreRunsWithFeaturesAtTheInsertionPoint) {
  // As a snapshot is restored: remove everything, then for each run set the
  // paragraph and character features at the end and insert the run's text.
  Doc d(u"old text");
  TextRangeRef r = d.frameRange();
  // The range survives the removal as an empty one at 0 and serves as the insertion point for the
  // first run.
  sRange().Remove(r);
  const auto& res = suite<ApplicationTextResourcesSuite>(kApplicationTextResourcesSuite);
  const auto& sets = suite<KinsokuSetSuite>(kKinsokuSetSuite);
  ApplicationTextResourcesRef app = nullptr;
  res.GetApplicationTextResources(&app);
  KinsokuSetRef set = nullptr;
  res.GetKinsokuSet(app, &set);
  std::u16string hard = u"Hard";
  ASInt32 index = -1;
  sets.Find_ByName(set, units(hard), &index);
  EXPECT_EQ(index, 1);
  KinsokuRef kinsoku = nullptr;
  sets.Item(set, index, &kinsoku);

  struct Run {
    float size;
    std::u16string text;
  } runs[] = {{9, u"Total: "}, {14, u"100"}, {9, u" yen"}};
  for (const Run& run : runs) {
    ParaFeaturesRef p = nullptr;
    sPara().Initialize(&p);
    sPara().SetKinsoku(p, kinsoku);
    sPara().SetJustification(p, kCenterJustify);
    sRange().SetLocalParaFeatures(r, p);
    sPara().Release(p);
    CharFeaturesRef c = nullptr;
    sChar().Initialize(&c);
    sChar().SetFontSize(c, run.size);
    // This has to come before the insert: the range is empty, so the features wait at the point
    // and go to the text inserted next.
    sRange().SetLocalCharFeatures(r, c);
    sChar().Release(c);
    sRange().InsertAfter_AsUnicode(r, units(run.text), static_cast<ASInt32>(run.text.size()));
    ASInt32 end = 0;
    sRange().GetEnd(r, &end);
    // The range has grown over the new text. It is collapsed to its end, or the next round would
    // restyle the run just written and not the one to come.
    sRange().SetRange(r, end, end);
  }
  const Story* st = d.store->story(d.store->storyOf(d.frame));
  EXPECT_EQ(st->text(), u"Total: 100 yen");
  // The runs have 7, 3 and 4 characters. The first and last have the same style but do not join,
  // as the 14-point run lies between them.
  ASSERT_EQ(st->charRuns().size(), 3u);
  EXPECT_EQ(st->charRuns()[1].length, 3);
  EXPECT_EQ(st->charRuns()[1].features.fontSize, 14.0f);
  EXPECT_EQ(st->paraFeatures(0).kinsoku, std::string("Hard"));
  EXPECT_EQ(st->paraFeatures(0).justification, Justification::kCenter);

  // And read back as capture reads it.
  TextRangeRef all = d.frameRange();
  ParaFeaturesRef p = nullptr;
  sRange().GetUniqueParaFeatures(all, &p);
  KinsokuRef k = nullptr;
  ATEBool8 assigned = 0;
  sPara().GetKinsoku(p, &assigned, &k);
  ASUnicode name[8];
  ASInt32 n = 0;
  suite<KinsokuSuite>(kKinsokuSuite).GetName(k, name, 8, &n);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(name), static_cast<size_t>(n)), u"Hard");
  CharFeaturesRef c = nullptr;
  sRange().GetUniqueCharFeatures(all, &c);
  ASReal size = 0;
  sChar().GetFontSize(c, &assigned, &size);
  // A feature counts as assigned only if the whole range agrees on it. The sizes are 9 and 14, so
  // there is no single answer.
  EXPECT_FALSE(assigned) << "sizes differ across the range";
  // The kinsoku read back and the one taken from the set are two Refs, each with a release of its
  // own.
  suite<KinsokuSuite>(kKinsokuSuite).Release(k);
  suite<KinsokuSuite>(kKinsokuSuite).Release(kinsoku);
  sets.Release(set);
  res.Release(app);
  sPara().Release(p);
  sChar().Release(c);
  sRange().Release(all);
  sRange().Release(r);
}

TEST(Suites, BadAndStaleRefsAreRefused) {
  auto d = std::make_unique<Doc>(u"text");
  TextRangeRef r = d->frameRange();
  // Both names hold the same pointer. AddRef raises the count to two and the release takes it back
  // to one, so the Ref stays valid through the other name.
  TextRangeRef kept = r;
  sRange().AddRef(kept);
  sRange().Release(r);
  ASInt32 v = 0;
  EXPECT_EQ(sRange().GetSize(kept, &v), kNoErr);  // one count left
  EXPECT_EQ(sRange().GetSize(nullptr, &v), kSPBadParameterError);
  int junk = 0;
  // The address is valid memory but no Ref. It has to be recognised as foreign and answered with
  // an error.
  EXPECT_EQ(sRange().GetSize(reinterpret_cast<TextRangeRef>(&junk), &v), kSPBadParameterError);
  // A Ref of another kind is not taken for a range.
  TextFrameRef f = makeTextFrameRef(d->store, d->frame);
  EXPECT_EQ(sRange().GetSize(reinterpret_cast<TextRangeRef>(f), &v), kSPBadParameterError);
  release(f);
  // The document goes; its Refs stay safe to call and to release.
  d.reset();
  // The Doc held the store, and a Ref does not keep it alive. The Ref itself remains until its
  // last release, so calls get an error that tells a missing document from a bad Ref.
  EXPECT_EQ(sRange().GetSize(kept, &v), kATEDocumentGoneErr);
  std::u16string x = u"x";
  EXPECT_EQ(sRange().InsertAfter_AsUnicode(kept, units(x), 1), kATEDocumentGoneErr);
  EXPECT_EQ(sRange().Release(kept), kNoErr);
  EXPECT_EQ(sRange().Release(kept), kSPBadParameterError);  // already gone
}

TEST(Suites, FontsThatAreNotInstalledKeepTheirNames) {
  const auto& ai = suite<AIFontSuite>(kAIFontSuite);
  CharFeatures cf;
  cf.font = std::string("KozMinPro-Regular");
  CharFeaturesRef f = makeCharFeaturesRef(cf);
  FontRef font = nullptr;
  ATEBool8 assigned = 0;
  sChar().GetFont(f, &assigned, &font);
  AIFontKey key = nullptr, again = nullptr;
  // Asking twice for the same missing font must give the same key, so that plug-ins can compare
  // keys.
  ASSERT_EQ(ai.FontKeyFromFont(font, &key), kNoErr);
  ASSERT_EQ(ai.FontKeyFromFont(font, &again), kNoErr);
  EXPECT_EQ(key, again);
  char name[64];
  ai.GetPostScriptFontName(key, name, sizeof name);
  EXPECT_STREQ(name, "KozMinPro-Regular");
  ai.GetFontFamilyName(key, name, sizeof name);
  // The family is the PostScript name without its "-Regular" ending.
  EXPECT_STREQ(name, "KozMinPro");
  AIFontInfo info;
  ai.GetFontInfo(key, &info);
  EXPECT_EQ(info.weightClass, 400);
  // Its text is set in the default font, Japanese from a fallback font.
  ASReal a = 0;
  ai.GetCharAdvance(key, u'あ', 0, &a);
  EXPECT_FLOAT_EQ(a, 1.0f);
  AIFontKey sans = nullptr;
  ai.FindFont("DejaVuSans", &sans);
  // DejaVuSans is installed but has no kana, so the width comes from the fallback font.
  ai.GetCharAdvance(sans, u'あ', 0, &a);
  EXPECT_FLOAT_EQ(a, 1.0f) << "the fallback's advance, as the layout sets it";
  suite<FontSuite>(kFontSuite).Release(font);
  sChar().Release(f);
}

TEST(Suites, EveryTextSuiteOfTheImportTableIsOffered) {
  std::set<std::string> names;
  // The insert reports false for a name already in the set. One set collects both lists, so a
  // suite that is offered and also has a placeholder fails as a duplicate.
  for (const auto& e : textSuites())
    EXPECT_TRUE(names.insert(std::string(e.name)).second) << e.name;
  for (const auto& e : textSuitePlaceholders()) {
    EXPECT_TRUE(names.insert(std::string(e.name)).second) << e.name;
    // A placeholder still needs a table, so a plug-in that looks the suite up does not get a null
    // pointer.
    EXPECT_NE(e.table, nullptr);
  }
  // 74 "ATE ..." suites, and the font suite.
  EXPECT_EQ(names.size(), 75u);
  EXPECT_EQ(names.count("AI Font Suite"), 1u);
}

TEST(Suites, FontListNamesAndInfo) {
  const auto& ai = suite<AIFontSuite>(kAIFontSuite);
  ASInt32 count = 0;
  ai.CountFonts(&count);
  ASSERT_GT(count, 0);
  AIFontKey key = nullptr;
  ASSERT_EQ(ai.FindFont("IPAMincho", &key), kNoErr);
  char name[64];
  ai.GetPostScriptFontName(key, name, sizeof name);
  EXPECT_STREQ(name, "IPAMincho");
  // Four bytes hold three letters and the terminator, so a long name is cut and still ends
  // properly.
  ai.GetPostScriptFontName(key, name, 4);
  EXPECT_STREQ(name, "IPA");
  AIFontInfo info;
  ai.GetFontInfo(key, &info);
  EXPECT_EQ(info.weightClass, 400);
  EXPECT_EQ(info.script, 1);
  // Valid indexes run from 0 to count - 1, so count itself is the first one refused.
  EXPECT_EQ(ai.IndexFontList(count, &key), kATEOutOfRangeErr);
  // The key is a made-up number far above the font count. It must be refused with an error and not
  // used as a pointer.
  EXPECT_EQ(
      ai.GetFontInfo(reinterpret_cast<AIFontKey>(static_cast<uintptr_t>(count) + 100000), &info),
      kSPBadParameterError);
  EXPECT_GT(varda_ate_suite_sizes(), 0u);
}

}  // namespace
}  // namespace host::text
