// The suite tables, one source file per group.
#pragma once

#include "varda_sdk/ate_arrays.h"
#include "varda_sdk/ate_char_features.h"
#include "varda_sdk/ate_font.h"
#include "varda_sdk/ate_kinsoku.h"
#include "varda_sdk/ate_paint.h"
#include "varda_sdk/ate_para_features.h"
#include "varda_sdk/ate_story.h"
#include "varda_sdk/ate_text_frame.h"
#include "varda_sdk/ate_text_range.h"

namespace host::text::suites {

// Declares the constant function tables that textSuites pairs with their suite names and versions.
// That list takes just the address of each table, so it needs the declarations here and not the
// functions behind them. A const object at namespace scope has internal linkage unless an extern
// declaration comes first, so a source that defines one of these tables has to include this header
// or the linker will not find it.
extern const TextRangeSuite kTextRange;
extern const TextRangesSuite kTextRanges;
extern const StorySuite kStory;
extern const ParagraphSuite kParagraph;
extern const ParagraphsIteratorSuite kParagraphsIterator;
extern const TextFrameSuite kTextFrame;
extern const TextLinesIteratorSuite kTextLinesIterator;
extern const TextLineSuite kTextLine;
extern const GlyphRunsIteratorSuite kGlyphRunsIterator;
extern const GlyphRunSuite kGlyphRun;
extern const ArrayRealPointSuite kArrayRealPoint;
extern const ArrayGlyphIDSuite kArrayGlyphID;
extern const ArrayRealSuite kArrayReal;
extern const CharFeaturesSuite kCharFeatures;
extern const ParaFeaturesSuite kParaFeatures;
extern const FontSuite kFont;
extern const AIFontSuite kAIFont;
extern const ApplicationPaintSuite kApplicationPaint;
extern const KinsokuSuite kKinsoku;
extern const KinsokuSetSuite kKinsokuSet;
extern const ApplicationTextResourcesSuite kApplicationTextResources;

}  // namespace host::text::suites
