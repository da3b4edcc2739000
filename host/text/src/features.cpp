/*
 * Combines sparse sets of character and paragraph features, in which an unassigned feature means
 * that the set says nothing about it. overlay lays one set over another, intersect narrows a set
 * to what it shares with another, and the two default functions give a value to every feature that
 * overlay copies. Overlaying local features on the defaults therefore leaves no gaps. A new
 * feature needs its own line in overlay, in intersect and in the defaults, since nothing here
 * walks the fields by itself.
 */
#include "host/text/features.h"

namespace host::text {
namespace {

// Tests whether a value is assigned, not what it is: an assigned 0 or false replaces the old
// value, an unassigned one leaves it alone.
template <class T>
void take(std::optional<T>& to, const std::optional<T>& from) {
  if (from) to = from;
}

// Two unassigned values compare equal and stay unassigned; assigned against unassigned differs and
// resets. A reset value does not come back: over the sizes 12, 10, 12 the second step clears it
// and the third compares unassigned with 12.
template <class T>
void keep(std::optional<T>& mine, const std::optional<T>& theirs) {
  if (mine != theirs) mine.reset();
}

}  // namespace

void CharFeatures::overlay(const CharFeatures& o) {
  take(font, o.font);
  take(fontSize, o.fontSize);
  take(leading, o.leading);
  take(autoLeading, o.autoLeading);
  take(tracking, o.tracking);
  take(kerning, o.kerning);
  take(baselineShift, o.baselineShift);
  take(horizontalScale, o.horizontalScale);
  take(verticalScale, o.verticalScale);
  take(leftAki, o.leftAki);
  take(rightAki, o.rightAki);
  take(fill, o.fill);
  take(fillColor, o.fillColor);
  take(fillOverprint, o.fillOverprint);
  take(stroke, o.stroke);
  take(strokeColor, o.strokeColor);
  take(strokeOverprint, o.strokeOverprint);
  take(strokeWidth, o.strokeWidth);
  take(dashArray, o.dashArray);
  take(dashOffset, o.dashOffset);
  take(lineCap, o.lineCap);
  take(lineJoin, o.lineJoin);
  take(miterLimit, o.miterLimit);
}

// To find what several sets share, start from a copy of the first and intersect the others;
// starting from an empty set would leave everything unassigned. A feature left out of this list
// would keep its own value as if both sets agreed on it.
void CharFeatures::intersect(const CharFeatures& o) {
  keep(font, o.font);
  keep(fontSize, o.fontSize);
  keep(leading, o.leading);
  keep(autoLeading, o.autoLeading);
  keep(tracking, o.tracking);
  keep(kerning, o.kerning);
  keep(baselineShift, o.baselineShift);
  keep(horizontalScale, o.horizontalScale);
  keep(verticalScale, o.verticalScale);
  keep(leftAki, o.leftAki);
  keep(rightAki, o.rightAki);
  keep(fill, o.fill);
  keep(fillColor, o.fillColor);
  keep(fillOverprint, o.fillOverprint);
  keep(stroke, o.stroke);
  keep(strokeColor, o.strokeColor);
  keep(strokeOverprint, o.strokeOverprint);
  keep(strokeWidth, o.strokeWidth);
  keep(dashArray, o.dashArray);
  keep(dashOffset, o.dashOffset);
  keep(lineCap, o.lineCap);
  keep(lineJoin, o.lineJoin);
  keep(miterLimit, o.miterLimit);
}

// An assigned 0 or false still differs from an unassigned feature, so a set holding only such
// values is not empty.
bool CharFeatures::empty() const {
  return *this == CharFeatures{};
}

void ParaFeatures::overlay(const ParaFeatures& o) {
  take(justification, o.justification);
  take(firstLineIndent, o.firstLineIndent);
  take(startIndent, o.startIndent);
  take(endIndent, o.endIndent);
  take(wordSpacingMin, o.wordSpacingMin);
  take(wordSpacingDesired, o.wordSpacingDesired);
  take(wordSpacingMax, o.wordSpacingMax);
  take(letterSpacingMin, o.letterSpacingMin);
  take(letterSpacingDesired, o.letterSpacingDesired);
  take(letterSpacingMax, o.letterSpacingMax);
  take(autoHyphenate, o.autoHyphenate);
  take(preHyphenSize, o.preHyphenSize);
  take(postHyphenSize, o.postHyphenSize);
  take(consecutiveHyphenLimit, o.consecutiveHyphenLimit);
  take(autoLeadingPercentage, o.autoLeadingPercentage);
  take(burasagariType, o.burasagariType);
  take(kinsoku, o.kinsoku);
  take(kurikaeshiMojiShori, o.kurikaeshiMojiShori);
  take(bunriKinshi, o.bunriKinshi);
}

void ParaFeatures::intersect(const ParaFeatures& o) {
  keep(justification, o.justification);
  keep(firstLineIndent, o.firstLineIndent);
  keep(startIndent, o.startIndent);
  keep(endIndent, o.endIndent);
  keep(wordSpacingMin, o.wordSpacingMin);
  keep(wordSpacingDesired, o.wordSpacingDesired);
  keep(wordSpacingMax, o.wordSpacingMax);
  keep(letterSpacingMin, o.letterSpacingMin);
  keep(letterSpacingDesired, o.letterSpacingDesired);
  keep(letterSpacingMax, o.letterSpacingMax);
  keep(autoHyphenate, o.autoHyphenate);
  keep(preHyphenSize, o.preHyphenSize);
  keep(postHyphenSize, o.postHyphenSize);
  keep(consecutiveHyphenLimit, o.consecutiveHyphenLimit);
  keep(autoLeadingPercentage, o.autoLeadingPercentage);
  keep(burasagariType, o.burasagariType);
  keep(kinsoku, o.kinsoku);
  keep(kurikaeshiMojiShori, o.kurikaeshiMojiShori);
  keep(bunriKinshi, o.bunriKinshi);
}

bool ParaFeatures::empty() const {
  return *this == ParaFeatures{};
}

CharFeatures defaultCharFeatures() {
  CharFeatures f;
  // The same name that FontList::index looks up first for the list's default font.
  f.font = std::string("DejaVuSans");
  f.fontSize = 12;
  // The size 12 times the default autoLeadingPercentage of 1.2; the three belong together.
  f.leading = 14.4f;
  f.autoLeading = true;
  f.tracking = 0;
  f.kerning = 0;
  f.baselineShift = 0;
  f.horizontalScale = 1;
  f.verticalScale = 1;
  f.leftAki = 0;
  f.rightAki = 0;
  f.fill = true;
  host::Color black;
  black.kind = host::ColorKind::kGray;
  black.gray = 1;
  f.fillColor = black;
  f.fillOverprint = false;
  f.stroke = false;
  f.strokeColor = host::Color{};
  f.strokeOverprint = false;
  f.strokeWidth = 1;
  // Assigned though it has no entries, so overlaying this set also clears a dash array set before.
  f.dashArray = std::vector<float>{};
  f.dashOffset = 0;
  f.lineCap = LineCap::kButt;
  f.lineJoin = LineJoin::kMiter;
  f.miterLimit = 4;
  return f;
}

ParaFeatures defaultParaFeatures() {
  ParaFeatures f;
  f.justification = Justification::kLeft;
  f.firstLineIndent = 0;
  f.startIndent = 0;
  f.endIndent = 0;
  f.wordSpacingMin = 0.8f;
  f.wordSpacingDesired = 1;
  f.wordSpacingMax = 1.33f;
  f.letterSpacingMin = 0;
  f.letterSpacingDesired = 0;
  f.letterSpacingMax = 0;
  f.autoHyphenate = false;
  f.preHyphenSize = 2;
  f.postHyphenSize = 2;
  f.consecutiveHyphenLimit = 0;
  f.autoLeadingPercentage = 1.2f;
  f.burasagariType = BurasagariType::kNone;
  f.kinsoku = std::string();
  f.kurikaeshiMojiShori = false;
  f.bunriKinshi = false;
  return f;
}

}  // namespace host::text
