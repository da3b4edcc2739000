// Overflow fitting over the text engine's layout: what is laid out is counted
// from the frame's lines and glyph runs; an overflowing one-line paragraph is
// narrowed by one common factor.
#include <string>
#include <vector>

#include "merge_compose/compose.h"
#include "merge_engine/overflow_fit.h"
#include "suite_access.h"

namespace compose {

namespace {

// The suite getters report an error code, an assigned flag and a value separately; the fallback
// stands in when the call fails or the attribute is unassigned. Callers name T themselves because
// &value must match the getter's exact out type, such as ASReal or ASInt32.
template <typename T, typename Getter>
T GetChar(Getter getter, CharFeaturesRef f, T fallback) {
  ATEBool8 assigned = 0;
  T value = fallback;
  if (getter(f, &assigned, &value) != kNoErr || assigned == 0) return fallback;
  return value;
}

template <typename T, typename Getter>
T GetPara(Getter getter, ParaFeaturesRef f, T fallback) {
  ATEBool8 assigned = 0;
  T value = fallback;
  if (getter(f, &assigned, &value) != kNoErr || assigned == 0) return fallback;
  return value;
}

// Tested once on entry so that the helpers can use these suites without checks of their own.
// sATEFont is left out because its one use, releasing a font, tests it on the spot.
bool Ready() {
  return sTextFrame != nullptr && sATETextRange != nullptr && sATETextFrame != nullptr &&
         sATETextLinesIterator != nullptr && sATETextLine != nullptr &&
         sATEGlyphRunsIterator != nullptr && sATEGlyphRun != nullptr && sATEStory != nullptr &&
         sATEParagraphsIterator != nullptr && sATEParagraph != nullptr &&
         sATECharFeatures != nullptr && sATEParaFeatures != nullptr && sFont != nullptr;
}

// Gathers glyph run sizes line by line for LaidOutCount. Without a line iterator the result is 0,
// which DoOverFlow takes as overflow unless the text size is 0 too.
int32_t CountLaidOut(TextFrameRef frame) {
  std::vector<std::vector<int32_t>> lines;
  TextLinesIteratorRef it = nullptr;
  if (sATETextFrame->GetTextLinesIterator(frame, &it) != kNoErr || it == nullptr) return 0;
  ATEBool8 more = 0;
  while (sATETextLinesIterator->IsNotDone(it, &more) == kNoErr && more != 0) {
    Held<TextLineRef, TextLineSuite> line(sATETextLine);
    if (sATETextLinesIterator->Item(it, line.out()) != kNoErr) break;
    std::vector<int32_t> runs;
    GlyphRunsIteratorRef r = nullptr;
    if (sATETextLine->GetGlyphRunsIterator(line.get(), &r) == kNoErr && r != nullptr) {
      ATEBool8 moreRuns = 0;
      while (sATEGlyphRunsIterator->IsNotDone(r, &moreRuns) == kNoErr && moreRuns != 0) {
        Held<GlyphRunRef, GlyphRunSuite> run(sATEGlyphRun);
        if (sATEGlyphRunsIterator->Item(r, run.out()) == kNoErr) {
          ASInt32 n = 0;
          sATEGlyphRun->GetSize(run.get(), &n);
          runs.push_back(n);
        }
        sATEGlyphRunsIterator->Next(r);
      }
      sATEGlyphRunsIterator->Release(r);
    }
    // A line whose runs could not be read still goes in as an empty list, so the outer list keeps
    // one entry per line visited.
    lines.push_back(runs);
    sATETextLinesIterator->Next(it);
  }
  sATETextLinesIterator->Release(it);
  return varda::LaidOutCount(lines);
}

// One paragraph: measured, and narrowed when wider than extent.
void FitOneParagraph(TextRangeRef paragraph, StoryRef story, bool vertical, double extent) {
  ASInt32 start = 0, size = 0;
  sATETextRange->GetStart(paragraph, &start);
  sATETextRange->GetSize(paragraph, &size);
  if (size <= 0) return;
  std::vector<ASUnicode> text(static_cast<size_t>(size) + 1);
  ASInt32 count = 0;
  sATETextRange->GetContents_AsUnicode(paragraph, text.data(), size + 1, &count);

  varda::FitParagraph p;
  Held<ParaFeaturesRef, ParaFeaturesSuite> pf(sATEParaFeatures);
  if (sATETextRange->GetUniqueParaFeatures(paragraph, pf.out()) == kNoErr) {
    p.startIndent = GetPara<ASReal>(sATEParaFeatures->GetStartIndent, pf.get(), 0.0f);
    p.endIndent = GetPara<ASReal>(sATEParaFeatures->GetEndIndent, pf.get(), 0.0f);
    p.firstLineIndent = GetPara<ASReal>(sATEParaFeatures->GetFirstLineIndent, pf.get(), 0.0f);
  }
  // One range object serves both loops and is moved with SetRange. Its first span, start to start
  // + 1, exists because an empty paragraph has already returned.
  HeldRange one = NewHeldRange();
  if (sATEStory->GetTextRange(story, start, start + 1, one.out()) != kNoErr) return;
  const CharFeaturesSuite* C = sATECharFeatures;
  // Characters are read singly so that mixed sizes and scales within the paragraph stay distinct.
  // All reading comes before the first write, so a failed read returns with the paragraph
  // unchanged.
  for (ASInt32 i = 0; i < count; ++i) {
    sATETextRange->SetRange(one.get(), start + i, start + i + 1);
    Held<CharFeaturesRef, CharFeaturesSuite> cf(C);
    if (sATETextRange->GetUniqueCharFeatures(one.get(), cf.out()) != kNoErr) return;
    varda::FitCharacter c;
    c.fontSize = GetChar<ASReal>(C->GetFontSize, cf.get(), 12.0f);
    // Text in a vertical frame advances down the page, so vertical scale is what alters its
    // length. The advance below is requested for the same direction.
    c.scale = vertical ? GetChar<ASReal>(C->GetVerticalScale, cf.get(), 1.0f)
                       : GetChar<ASReal>(C->GetHorizontalScale, cf.get(), 1.0f);
    c.tracking = GetChar<ASInt32>(C->GetTracking, cf.get(), 0);
    c.akiLeft = GetChar<ASReal>(C->GetLeftAki, cf.get(), 0.0f);
    c.akiRight = GetChar<ASReal>(C->GetRightAki, cf.get(), 0.0f);
    // Kerning is read from the story by absolute position: in a paragraph starting at 40, i = 2
    // reads position 42.
    ASInt32 kern = 0;
    sATEStory->GetKern(story, start + i, &kern);
    c.kern = kern;
    ATEBool8 assigned = 0;
    FontRef font = nullptr;
    if (C->GetFont(cf.get(), &assigned, &font) == kNoErr && font != nullptr) {
      AIFontKey key = nullptr;
      ASReal advance = 0;
      if (sFont->FontKeyFromFont(font, &key) == kNoErr &&
          sFont->GetCharAdvance(key, text[static_cast<size_t>(i)], vertical ? 1 : 0, &advance) ==
              kNoErr)
        c.advance = advance;
      if (sATEFont != nullptr) sATEFont->Release(font);
    }
    p.chars.push_back(c);
  }
  // FitParagraphToWidth changes p.chars in place, so this copy is what later tells which tracking
  // and kern values moved. A result of exactly 1.0 ends the work without a write.
  const std::vector<varda::FitCharacter> before = p.chars;
  if (varda::FitParagraphToWidth(p, extent) == 1.0) return;
  for (ASInt32 i = 0; i < count; ++i) {
    const varda::FitCharacter& c = p.chars[static_cast<size_t>(i)];
    sATETextRange->SetRange(one.get(), start + i, start + i + 1);
    Held<CharFeaturesRef, CharFeaturesSuite> cf(C);
    // The new feature set starts with nothing assigned and is merged into the character below, so
    // attributes not set here, such as font and colour, keep their values.
    if (C->Initialize(cf.out()) != kNoErr) return;
    if (vertical)
      C->SetVerticalScale(cf.get(), c.scale);
    else
      C->SetHorizontalScale(cf.get(), c.scale);
    // Unchanged tracking is not written, which avoids adding a local override that repeats the
    // current value. Aki of 0, also the fallback for an unassigned one, is left out likewise.
    if (c.tracking != before[static_cast<size_t>(i)].tracking) C->SetTracking(cf.get(), c.tracking);
    if (c.akiLeft > 0) C->SetLeftAki(cf.get(), c.akiLeft);
    if (c.akiRight > 0) C->SetRightAki(cf.get(), c.akiRight);
    sATETextRange->ReplaceOrAddLocalCharFeatures(one.get(), cf.get());
    if (c.kern != before[static_cast<size_t>(i)].kern) sATEStory->SetKern(story, start + i, c.kern);
  }
}

}  // namespace

}  // namespace compose

using namespace compose;

// Acts on single-line text whose laid-out count differs from its expected size, then fits
// paragraph by paragraph against the same extent. The first SyncText must precede the count, which
// reads the current layout. A failed orientation query leaves the frame treated as horizontal.
void DoOverFlow(AIArtHandle frame) {
  if (!Ready()) return;
  LineOrientation orientation = kHorizontal;
  sTextFrame->GetOrientation(frame, &orientation);
  const bool vertical = orientation == kVertical;
  if (!varda::IsSingleLineText(FramePlatformText(frame))) return;
  SyncText();
  HeldRange range = NewHeldRange();
  Held<TextFrameRef, TextFrameSuite> ate(sATETextFrame);
  if (sTextFrame->GetATETextRange(frame, range.out()) != kNoErr ||
      sTextFrame->GetATETextFrame(frame, ate.out()) != kNoErr)
    return;
  Held<StoryRef, StorySuite> story(sATEStory);
  if (sATETextFrame->GetStory(ate.get(), story.out()) != kNoErr) return;
  ATEBool8 linked = 0;
  sATETextFrame->IsLinked(ate.get(), &linked);
  ASInt32 shown = 0;
  // A linked frame is compared by the size of its whole story, an unlinked one by its own range.
  // The count on the other side comes from this frame's lines alone.
  if (linked != 0)
    sATEStory->GetSize(story.get(), &shown);
  else
    sATETextRange->GetSize(range.get(), &shown);
  if (CountLaidOut(ate.get()) == shown) return;

  // The extent runs along the text direction, and top is the larger vertical coordinate. With left
  // 100, right 300, top 500 and bottom 380, horizontal text gets 200 and vertical text gets 120.
  const AIRealRect b = ArtBounds(frame);
  const double extent =
      vertical ? static_cast<double>(b.top) - b.bottom : static_cast<double>(b.right) - b.left;
  ParagraphsIteratorRef it = nullptr;
  if (sATETextRange->GetParagraphsIterator(range.get(), &it) != kNoErr || it == nullptr) return;
  ATEBool8 more = 0;
  // The iterator is a plain ref, not a Held, so a failure must break out to the Release below and
  // not return. Fitting changes features and kerning but not the characters, so paragraph
  // boundaries stay put during the walk.
  while (sATEParagraphsIterator->IsNotDone(it, &more) == kNoErr && more != 0) {
    Held<ParagraphRef, ParagraphSuite> paragraph(sATEParagraph);
    if (sATEParagraphsIterator->Item(it, paragraph.out()) != kNoErr) break;
    HeldRange pr = NewHeldRange();
    if (sATEParagraph->GetTextRange(paragraph.get(), pr.out()) == kNoErr)
      FitOneParagraph(pr.get(), story.get(), vertical, extent);
    sATEParagraphsIterator->Next(it);
  }
  sATEParagraphsIterator->Release(it);
  SyncText();
}
