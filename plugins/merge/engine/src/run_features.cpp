/*
 * Converts the paint, paragraph, font and character settings of a text run between floating-point
 * feature structs and the fixed-point CSRun that a snapshot holds. CaptureRun goes one way and
 * RestoreRun the other, and both need the same CustomColorTable so that colour numbers handed out
 * at capture still resolve on restore. Ratios are held as percentages and several choices are
 * folded into small codes, so some settings come back changed. Neither function sets the text of a
 * run.
 */
#include "merge_engine/run_features.h"

#include <algorithm>
#include <cmath>

namespace varda {

namespace {

AIFixed X(double v) {
  return FixedFromReal(v);
}
float F(AIFixed v) {
  return static_cast<float>(RealFromFixed(v));
}
// Turns a stored percentage back into a ratio: 5242880 is 80.0 in fixed point and comes back as
// 0.8.
float Percent(AIFixed v) {
  return static_cast<float>(RealFromFixed(v) / 100.0);
}

// A stored scale below 1% in magnitude, such as 0, comes back as 1.0 so that characters do not
// shrink to nothing. Larger negative scales pass through.
float Scale(AIFixed v) {
  const float s = Percent(v);
  return std::fabs(s) < 0.01f ? 1.0f : s;
}

// Patterns are not restored (the fill or stroke goes off); gradients come
// back as gray 0, as the host cannot rebuild them from the record.
void RestorePaint(bool on, const CSColor& record, const CustomColorTable& table, bool& outOn,
                  DBColor& out) {
  outOn = on;
  out = DBColor{};
  switch (static_cast<CSColorKind>(record.kind)) {
    case CSColorKind::Pattern:
      outOn = false;
      break;
    case CSColorKind::Gradient:
      out.kind = CSColorKind::Gray;
      out.gray = 0;
      break;
    default:
      AIDBToColor(record, table, out, nullptr);
      break;
  }
}

}  // namespace

// Converting the two paints may append custom colours to the table, the fill before the stroke, so
// this order decides their numbers.
CSRun CaptureRun(const RunFeatures& f, CustomColorTable& table) {
  CSRun r;
  CSPaint& a = r.paint;
  a.fillOn = f.paint.fillOn ? 1 : 0;
  a.strokeOn = f.paint.strokeOn ? 1 : 0;
  a.fill = DBColorToRecord(f.paint.fill, table, nullptr);
  a.stroke = DBColorToRecord(f.paint.stroke, table, nullptr);
  a.fillOverprint = f.paint.fillOverprint ? 1 : 0;
  a.strokeOverprint = f.paint.strokeOverprint ? 1 : 0;
  a.strokeWidth = X(f.paint.strokeWidth);
  // Dashes past kMaxDashes are dropped. The count is cut first because it bounds the copy into the
  // fixed array below.
  a.dashCount = static_cast<int16_t>(std::min<size_t>(f.paint.dashes.size(), kMaxDashes));
  a.dashOffset = X(f.paint.dashOffset);
  for (int i = 0; i < a.dashCount; ++i) a.dash[i] = X(f.paint.dashes[static_cast<size_t>(i)]);
  a.lineCap = f.paint.lineCap;
  a.lineJoin = f.paint.lineJoin;
  a.miterLimit = X(f.paint.miterLimit);

  const ParagraphFeatures& p = f.paragraph;
  CSParagraph& g = r.paragraph;
  // Spacing ratios are multiplied by 100, but the indents and autoLeadingPercent are not, so
  // RestoreRun reads the first group through Percent and the others through F.
  g.minWordSpacing = X(p.minWordSpacing * 100.0);
  g.desiredWordSpacing = X(p.desiredWordSpacing * 100.0);
  g.maxWordSpacing = X(p.maxWordSpacing * 100.0);
  g.minLetterSpacing = X(p.minLetterSpacing * 100.0);
  g.desiredLetterSpacing = X(p.desiredLetterSpacing * 100.0);
  g.maxLetterSpacing = X(p.maxLetterSpacing * 100.0);
  g.firstLineIndent = X(p.firstLineIndent);
  g.startIndent = X(p.startIndent);
  g.endIndent = X(p.endIndent);
  g.justification = JustificationToCode(p.justification);
  // Burasagari is split over two fields, flag and variant: None is stored as 0 and 0, Forced as 1
  // and 1, and the remaining case as 1 and 0, which RestoreRun reads as Standard.
  g.hangingPunctuation = p.burasagari != Burasagari::None ? 1 : 0;
  g.burasagariVariant = p.burasagari == Burasagari::Forced ? 1 : 0;
  // Only the hard set keeps its identity. A different non-empty set is stored as on with code 0
  // and comes back as kKinsokuSoft.
  g.kinsokuOn = p.kinsokuSet.empty() ? 0 : 1;
  g.kinsokuSet = p.kinsokuSet == kKinsokuHard ? 1 : 0;
  g.autoHyphenate = p.autoHyphenate ? 1 : 0;
  g.hyphenBefore = p.hyphenBefore;
  g.hyphenAfter = p.hyphenAfter;
  g.hyphenLimit = p.hyphenLimit;
  g.kurikaeshiMojiShori = p.kurikaeshiMojiShori ? 1 : 0;
  g.bunriKinshi = p.bunriKinshi ? 1 : 0;
  g.autoLeadingPercent = X(p.autoLeadingPercent);

  r.font = f.font;
  if (r.font.name.size() > kRunFontNameMax) r.font.name.resize(kRunFontNameMax);

  const CharacterFeatures& c = f.character;
  r.character.fontSize = X(c.fontSize);
  r.character.baselineShift = X(c.baselineShift);
  r.character.leading = X(c.leading);
  r.character.tracking = X(c.tracking);
  r.character.horizontalScale = X(c.horizontalScale * 100.0);
  r.character.verticalScale = X(c.verticalScale * 100.0);
  r.character.autoLeading = c.autoLeading ? 1 : 0;
  return r;
}

RunFeatures RestoreRun(const CSRun& r, const CustomColorTable& table) {
  RunFeatures f;
  PaintFeatures& a = f.paint;
  RestorePaint(r.paint.fillOn != 0, r.paint.fill, table, a.fillOn, a.fill);
  RestorePaint(r.paint.strokeOn != 0, r.paint.stroke, table, a.strokeOn, a.stroke);
  a.fillOverprint = r.paint.fillOverprint != 0;
  a.strokeOverprint = r.paint.strokeOverprint != 0;
  a.strokeWidth = F(r.paint.strokeWidth);
  a.lineCap = r.paint.lineCap;
  a.lineJoin = r.paint.lineJoin;
  a.miterLimit = F(r.paint.miterLimit);
  a.dashOffset = F(r.paint.dashOffset);
  // GetRun refuses counts outside this range, but a CSRun can also be built in memory, so the
  // clamp keeps the loop inside the dash array.
  const int n = std::clamp<int>(r.paint.dashCount, 0, kMaxDashes);
  for (int i = 0; i < n; ++i) a.dashes.push_back(F(r.paint.dash[i]));

  const CSParagraph& g = r.paragraph;
  ParagraphFeatures& p = f.paragraph;
  p.firstLineIndent = F(g.firstLineIndent);
  p.startIndent = F(g.startIndent);
  p.endIndent = F(g.endIndent);
  p.autoHyphenate = g.autoHyphenate != 0;
  p.hyphenBefore = g.hyphenBefore;
  p.hyphenAfter = g.hyphenAfter;
  p.hyphenLimit = g.hyphenLimit;
  p.minWordSpacing = Percent(g.minWordSpacing);
  p.desiredWordSpacing = Percent(g.desiredWordSpacing);
  p.maxWordSpacing = Percent(g.maxWordSpacing);
  p.minLetterSpacing = Percent(g.minLetterSpacing);
  p.desiredLetterSpacing = Percent(g.desiredLetterSpacing);
  p.maxLetterSpacing = Percent(g.maxLetterSpacing);
  // CaptureRun derives the stored flag from burasagari and not from this field, so both are set
  // from the one flag here.
  p.hangingPunctuation = g.hangingPunctuation != 0;
  p.justification = JustificationFromCode(g.justification);
  p.autoLeadingPercent = F(g.autoLeadingPercent);
  p.kurikaeshiMojiShori = g.kurikaeshiMojiShori != 0;
  p.bunriKinshi = g.bunriKinshi != 0;
  p.burasagari = g.hangingPunctuation == 0  ? Burasagari::None
                 : g.burasagariVariant == 0 ? Burasagari::Standard
                                            : Burasagari::Forced;
  // With the flag off, the set keeps the default of ParagraphFeatures.
  if (g.kinsokuOn != 0) p.kinsokuSet = g.kinsokuSet == 0 ? kKinsokuSoft : kKinsokuHard;

  f.font = r.font;

  CharacterFeatures& c = f.character;
  c.fontSize = F(r.character.fontSize);
  c.leading = F(r.character.leading);
  c.baselineShift = F(r.character.baselineShift);
  c.autoLeading = r.character.autoLeading != 0;
  // Tracking is a whole number in the features, so it is rounded and not truncated: a stored 24.6
  // becomes 25.
  c.tracking = static_cast<int32_t>(std::lround(RealFromFixed(r.character.tracking)));
  c.horizontalScale = Scale(r.character.horizontalScale);
  c.verticalScale = Scale(r.character.verticalScale);
  return f;
}

}  // namespace varda
