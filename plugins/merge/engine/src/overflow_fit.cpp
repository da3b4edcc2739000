/*
 * Narrows a paragraph that is too wide for its frame, and offers the tests and counts that go with
 * it. FitParagraphToWidth measures the characters, takes the ratio of available to measured width
 * and applies it to every character in place.
 */
#include "merge_engine/overflow_fit.h"

#include <cmath>
#include <limits>

#include "merge_engine/sjis_count.h"

namespace varda {

namespace {

int32_t Narrowed(int32_t v, double r) {
  // A negative value is divided so that it tightens further: with r 0.5, 100 becomes 50 and -100
  // becomes -200. r must be above zero.
  const double x = v > 0 ? v * r : v / r;
  const double rounded = std::floor(x + 0.5);
  if (rounded >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (rounded <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(rounded);
}

}  // namespace

bool IsSingleLineText(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The byte after a lead byte belongs to the same character and is skipped unread.
    if (IsSjisLeadByte(c)) {
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n') return false;
  }
  return true;
}

int32_t LaidOutCount(const std::vector<std::vector<int32_t>>& lines) {
  int32_t count = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Each break between lines counts as one: {{2, 1}, {4}} gives 3 + 1 + 4 = 8.
    if (i > 0) ++count;
    for (int32_t origins : lines[i]) count += origins > 0 ? origins : 0;
  }
  return count;
}

double MeasureParagraph(const FitParagraph& p) {
  double width = 0;
  for (const FitCharacter& c : p.chars) {
    const double base = static_cast<double>(c.fontSize) * c.advance;
    double w = base * c.scale;
    // Kern and tracking are thousandths of the unscaled advance: a base of 10 and a kern of -100
    // take off 1.
    w += c.kern * base / 1000.0;
    w += c.tracking * base / 1000.0;
    if (c.akiLeft > 0) w += static_cast<double>(c.fontSize) * c.akiLeft;
    if (c.akiRight > 0) w += static_cast<double>(c.fontSize) * c.akiRight;
    width += w;
  }
  return width;
}

double FitParagraphToWidth(FitParagraph& p, double frameExtent) {
  if (p.chars.empty()) return 1.0;
  const double width = MeasureParagraph(p);
  const double available = frameExtent - p.startIndent - p.endIndent - p.firstLineIndent;
  // Text that already fits is never widened.
  if (!(available < width) || width <= 0) return 1.0;
  const double r = available / width;
  // A frame narrower than its indents gives r <= 0: nothing sensible can be
  // set, so the text stays as it is.
  if (!(r > 0)) return 1.0;
  // Negative kern can leave the line narrower than asked: base 10, scale 1 and kern -100 measure
  // 9, and r 0.5 gives 5 - 2 = 3, not 4.5.
  for (FitCharacter& c : p.chars) {
    c.scale = static_cast<float>(c.scale * r);
    if (c.kern != 0) c.kern = Narrowed(c.kern, r);
    if (c.tracking != 0) c.tracking = Narrowed(c.tracking, r);
    if (c.akiLeft > 0) c.akiLeft = static_cast<float>(c.akiLeft * r);
    if (c.akiRight > 0) c.akiRight = static_cast<float>(c.akiRight * r);
  }
  return r;
}

}  // namespace varda
