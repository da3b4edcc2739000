// Paint: SVG's fill and stroke values, our exact colours, and the names of
// the blend modes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/color.h"

namespace host::svg {

// An SVG paint: none, a colour, or a reference (url(#id)).
struct Paint {
  enum Kind { None, Rgb, Url, CurrentColor } kind = None;
  double r = 0, g = 0, b = 0;
  std::string url;
};
std::optional<Paint> parsePaint(std::string_view s);
std::string formatRgbHex(double r, double g, double b);

// The colour of an Rgb paint.
Color rgbColor(const Paint& p);

// The fill colour SVG gives art that names none: black.
Color defaultFillColor();

// Our own colour text for what SVG cannot say: "gray G", "cmyk C M Y K",
// "rgb R G B", "spot NAME TINT", "pattern NAME", "gradient NAME", "none".
std::string formatColor(const Color& c);
std::optional<Color> parseColor(std::string_view s);

// mix-blend-mode's values, in the order of the model's blend modes.
inline constexpr const char* kBlendModes[] = {
    "normal",      "multiply",   "screen", "overlay",   "soft-light", "hard-light",
    "color-dodge", "color-burn", "darken", "lighten",   "difference", "exclusion",
    "hue",         "saturation", "color",  "luminosity"};

}  // namespace host::svg
