// The arithmetic of overflow fitting: measure a one-line paragraph as the
// text engine would set it and narrow its characters by one common factor so
// that it fits the frame's width (height for vertical text). The text engine
// supplies the characters' features and takes the narrowed ones back.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace varda {

struct FitCharacter {
  float fontSize = 0;  // F
  float advance = 0;   // per unit of font size: width, or height for vertical text
  float scale = 1;     // horizontal scale, vertical scale for vertical text
  int32_t kern = 0;    // at this character, thousandths of the base width
  int32_t tracking = 0;
  float akiLeft = 0, akiRight = 0;  // extra spacing, in units of font size
};

struct FitParagraph {
  std::vector<FitCharacter> chars;
  float startIndent = 0, endIndent = 0, firstLineIndent = 0;
};

// Only single-line text is fitted: false when the platform-encoded text holds
// a CR or LF that is a character of its own.
bool IsSingleLineText(std::string_view text);

// What is laid out: per line the glyph origins of each of its glyph runs,
// plus one between one line and the next.
int32_t LaidOutCount(const std::vector<std::vector<int32_t>>& lineRunOrigins);

// W: the width the paragraph's characters take.
double MeasureParagraph(const FitParagraph& p);

// Narrows the paragraph when it is wider than frameExtent less its indents:
// scales times r, kerning and tracking times r (positive) or divided by r
// (negative) rounded half up, positive akis times r. Returns r, or 1 when the
// paragraph fits (or is empty) and nothing changed.
double FitParagraphToWidth(FitParagraph& p, double frameExtent);

}  // namespace varda
