#include "host/text/suites.h"

#include "refs.h"
#include "suite_tables.h"

namespace host::text {

using namespace refs;

// Each row ties a suite's name and version to its table. An entry accepts a pointer to any of
// these table types, so the compiler does not notice a row that pairs a name with another suite's
// table; a caller would then run the wrong functions. The tables are namespace-scope objects, so
// their addresses stay valid after the returned vector is gone.
std::vector<host::SuiteEntry> textSuites() {
  using namespace suites;
  return {
      {kTextRangeSuite, kTextRangeSuiteVersion, &kTextRange},
      {kTextRangesSuite, kTextRangesSuiteVersion, &kTextRanges},
      {kStorySuite, kStorySuiteVersion, &kStory},
      {kParagraphSuite, kParagraphSuiteVersion, &kParagraph},
      {kParagraphsIteratorSuite, kParagraphsIteratorSuiteVersion, &kParagraphsIterator},
      {kTextFrameSuite, kTextFrameSuiteVersion, &kTextFrame},
      {kTextLinesIteratorSuite, kTextLinesIteratorSuiteVersion, &kTextLinesIterator},
      {kTextLineSuite, kTextLineSuiteVersion, &kTextLine},
      {kGlyphRunsIteratorSuite, kGlyphRunsIteratorSuiteVersion, &kGlyphRunsIterator},
      {kGlyphRunSuite, kGlyphRunSuiteVersion, &kGlyphRun},
      {kArrayRealPointSuite, kArrayRealPointSuiteVersion, &kArrayRealPoint},
      {kArrayGlyphIDSuite, kArrayGlyphIDSuiteVersion, &kArrayGlyphID},
      {kArrayRealSuite, kArrayRealSuiteVersion, &kArrayReal},
      {kCharFeaturesSuite, kCharFeaturesSuiteVersion, &kCharFeatures},
      {kParaFeaturesSuite, kParaFeaturesSuiteVersion, &kParaFeatures},
      {kFontSuite, kFontSuiteVersion, &kFont},
      {kAIFontSuite, kAIFontSuiteVersion, &kAIFont},
      {kApplicationPaintSuite, kApplicationPaintSuiteVersion, &kApplicationPaint},
      {kKinsokuSuite, kKinsokuSuiteVersion, &kKinsoku},
      {kKinsokuSetSuite, kKinsokuSetSuiteVersion, &kKinsokuSet},
      {kApplicationTextResourcesSuite, kApplicationTextResourcesSuiteVersion,
       &kApplicationTextResources},
  };
}

// Builds one entry per name, in array order, so the order of kNames is the order of the result.
std::vector<host::SuiteEntry> textSuitePlaceholders() {
  // The text-engine suites of the plug-ins' import table that neither
  // plug-in calls, in the table's order. Their tables hold no function.
  static const char* const kNames[] = {"ATE CompFont Suite",
                                       "ATE CompFontClass Suite",
                                       "ATE CompFontClassSet Suite",
                                       "ATE CompFontComponent Suite",
                                       "ATE CompFontSet Suite",
                                       "ATE MojiKumi Suite",
                                       "ATE MojiKumiSet Suite",
                                       "ATE TextFramesIterator Suite",
                                       "ATE TextResources Suite",
                                       "ATE DocumentTextResources Suite",
                                       "ATE ArrayApplicationPaintRef Suite",
                                       "ATE ArrayBool Suite",
                                       "ATE ArrayInteger Suite",
                                       "ATE ArrayLineCapType Suite",
                                       "ATE ArrayFigureStyle Suite",
                                       "ATE ArrayLineJoinType Suite",
                                       "ATE ArrayWariChuJustification Suite",
                                       "ATE ArrayStyleRunAlignment Suite",
                                       "ATE ArrayAutoKernType Suite",
                                       "ATE ArrayBaselineDirection Suite",
                                       "ATE ArrayLanguage Suite",
                                       "ATE ArrayFontCapsOption Suite",
                                       "ATE ArrayFontBaselineOption Suite",
                                       "ATE ArrayParagraphJustification Suite",
                                       "ATE ArrayArrayReal Suite",
                                       "ATE ArrayBurasagariType Suite",
                                       "ATE ArrayPreferredKinsokuOrder Suite",
                                       "ATE ArrayKinsokuRef Suite",
                                       "ATE ArrayMojiKumiRef Suite",
                                       "ATE ArrayMojiKumiSetRef Suite",
                                       "ATE ArrayTabStopsRef Suite",
                                       "ATE ArrayLeadingType Suite",
                                       "ATE ArrayFontRef Suite",
                                       "ATE ArrayRealMatrix Suite",
                                       "ATE CharInspector Suite",
                                       "ATE CharStyle Suite",
                                       "ATE CharStyles Suite",
                                       "ATE CharStylesIterator Suite",
                                       "ATE Find Suite",
                                       "ATE Glyph Suite",
                                       "ATE Glyphs Suite",
                                       "ATE GlyphsIterator Suite",
                                       "ATE ParaInspector Suite",
                                       "ATE ParaStyle Suite",
                                       "ATE ParaStyles Suite",
                                       "ATE ParaStylesIterator Suite",
                                       "ATE Spell Suite",
                                       "ATE Stories Suite",
                                       "ATE TabStop Suite",
                                       "ATE TabStops Suite",
                                       "ATE TabStopsIterator Suite",
                                       "ATE TextRangesIterator Suite",
                                       "ATE TextRunsIterator Suite",
                                       "ATE WordsIterator Suite"};
  // One block of 64 null pointers serves all the placeholders. It is static because the entries
  // keep its address after this function returns; a local array would leave them dangling. A
  // caller has to test a slot before calling through it, and a slot index of 64 or more lies
  // outside the block.
  static const void* const kEmpty[64] = {};
  std::vector<host::SuiteEntry> out;
  // Each placeholder is given version 1. The name pointer comes from a string literal, so it too
  // outlives the call.
  for (const char* n : kNames) out.push_back({n, 1, kEmpty});
  return out;
}

// Wraps the store and range in a RangeObj and returns it as an opaque handle. textRangeOf reads it
// back, and release(TextRangeRef) is the matching way to give it up; the functions below follow
// the same pattern for their own object types.
TextRangeRef makeTextRangeRef(const std::shared_ptr<TextStore>& store, const TextRange& range) {
  return toRef<TextRangeRef>(make<RangeObj>(store, range));
}

TextRangesRef makeTextRangesRef(const std::shared_ptr<TextStore>& store,
                                const std::vector<TextRange>& ranges) {
  return toRef<TextRangesRef>(make<RangesObj>(store, ranges));
}

TextFrameRef makeTextFrameRef(const std::shared_ptr<TextStore>& store, FrameId frame) {
  return toRef<TextFrameRef>(make<FrameObj>(store, frame));
}

StoryRef makeStoryRef(const std::shared_ptr<TextStore>& store, StoryId story) {
  return toRef<StoryRef>(make<StoryObj>(store, story));
}

// A paint object is built from the colour alone, with no store, so paintColor can read it without
// the store check that ranges and frames need.
ApplicationPaintRef makePaintRef(const host::Color& color) {
  return toRef<ApplicationPaintRef>(make<PaintObj>(color));
}

CharFeaturesRef makeCharFeaturesRef(const CharFeatures& features) {
  return toRef<CharFeaturesRef>(make<CharFeaturesObj>(features));
}

ParaFeaturesRef makeParaFeaturesRef(const ParaFeatures& features) {
  return toRef<ParaFeaturesRef>(make<ParaFeaturesObj>(features));
}

// Fails on a ref that yields no RangeObj, on a range whose store can't be had, and on a null
// output pointer. The result is the range held at the time of the call, so a caller that edits the
// text afterwards should ask again rather than reuse it.
bool textRangeOf(TextRangeRef ref, TextRange* range) {
  auto* o = get<RangeObj>(ref);
  if (!o || !storeOf(o) || !range) return false;
  *range = o->live.range;
  return true;
}

// A frame may have been removed from its store while a ref to it is still held, so having the
// object is not enough: hasFrame must confirm the id as well. Both outputs are written after every
// check has passed.
bool textFrameOf(TextFrameRef ref, FrameId* frame, std::shared_ptr<TextStore>* store) {
  auto* o = get<FrameObj>(ref);
  if (!o || !frame) return false;
  auto s = storeOf(o);
  if (!s || !s->hasFrame(o->id)) return false;
  *frame = o->id;
  // The store is optional, and a caller that passes null gets the id alone. One that asks for it
  // receives a shared pointer, which keeps the store alive while the id is in use.
  if (store) *store = std::move(s);
  return true;
}

bool paintColor(ApplicationPaintRef ref, host::Color* color) {
  auto* o = get<PaintObj>(ref);
  if (!o || !color) return false;
  *color = o->color;
  return true;
}

// Needs no store, as the features are held in the object itself; a null ref object or output gives
// false.
bool charFeaturesOf(CharFeaturesRef ref, CharFeatures* features) {
  auto* o = get<CharFeaturesObj>(ref);
  if (!o || !features) return false;
  *features = o->features;
  return true;
}

bool paraFeaturesOf(ParaFeaturesRef ref, ParaFeatures* features) {
  auto* o = get<ParaFeaturesObj>(ref);
  if (!o || !features) return false;
  *features = o->features;
  return true;
}

// The overload is chosen by the ref's type, and the object type named in the body must be the one
// the matching make function used, or the handle would be treated as a different class. The refs::
// qualifier with its template argument selects the shared template rather than one of these
// overloads.
void release(TextRangeRef ref) {
  refs::release<RangeObj>(ref);
}
void release(TextRangesRef ref) {
  refs::release<RangesObj>(ref);
}
void release(TextFrameRef ref) {
  refs::release<FrameObj>(ref);
}
void release(StoryRef ref) {
  refs::release<StoryObj>(ref);
}
void release(ApplicationPaintRef ref) {
  refs::release<PaintObj>(ref);
}
void release(CharFeaturesRef ref) {
  refs::release<CharFeaturesObj>(ref);
}
void release(ParaFeaturesRef ref) {
  refs::release<ParaFeaturesObj>(ref);
}

}  // namespace host::text
