// Colours as the host's document and text engine hold them. The plug-ins see
// them through the suites; this is the host's own form.
#pragma once

#include <string>

namespace host {

enum class ColorKind { kNone, kGray, kCmyk, kRgb, kPattern, kGradient, kCustom };

struct Color {
  ColorKind kind = ColorKind::kNone;
  // Gray: the amount of black, 0 (white) to 1 (black), as a tint is counted.
  float gray = 0;
  // Process CMYK, each 0 to 1.
  float c = 0, m = 0, y = 0, k = 0;
  // RGB, each 0 to 1.
  float r = 0, g = 0, b = 0;
  // Pattern, Gradient and Custom: the name of the swatch in the document.
  std::string name;
  // Custom (spot) colours: the tint of the swatch, 0 to 1.
  float tint = 1;

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace host
