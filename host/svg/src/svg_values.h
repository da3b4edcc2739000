// Values of SVG attributes: numbers, lengths, transforms, path data, colours
// and style declarations, read and written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/color.h"
#include "host/document/art.h"
#include "host/document/geometry.h"

namespace host::svg {

// Numbers as the writer prints them: rounded to `decimals`, no trailing
// zeros, no "-0". A value read back and printed again gives the same text.
std::string formatNumber(double v, int decimals = 4);

// The shortest text that reads back as exactly the same value.
std::string formatExact(float v);
std::string formatExact(double v);

// A number at the start of s (SVG's number grammar); advances s past it.
std::optional<double> parseNumber(std::string_view& s);
// The whole of s as one number, optionally followed by "px".
std::optional<double> parseUserLength(std::string_view s);
// A length with a unit, in points (a CSS pixel is 0.75 pt); nothing for "%"
// or an unknown unit.
std::optional<double> parseLengthPt(std::string_view s);

// The transform attribute; nothing when it is malformed.
std::optional<Matrix> parseTransform(std::string_view s);
std::string formatMatrix(const Matrix& m);

struct Contour {
  std::vector<Segment> segments;
  bool closed = false;
};
// Path data to contours (arcs and quadratic curves become cubic ones). A
// malformed part ends the data there, as SVG renderers do; `error` says so.
std::vector<Contour> parsePathData(std::string_view d, bool* error = nullptr);
std::string formatPathData(const std::vector<Contour>& contours, const Matrix& toUser);

// The "a:b; c:d" declarations of a style attribute, in order.
using Declarations = std::vector<std::pair<std::string, std::string>>;
Declarations parseStyle(std::string_view style);
std::string formatStyle(const Declarations& d);
const std::string* findDeclaration(const Declarations& d, std::string_view name);

// An SVG paint: none, a colour, or a reference (url(#id)).
struct Paint {
  enum Kind { None, Rgb, Url, CurrentColor } kind = None;
  double r = 0, g = 0, b = 0;
  std::string url;
};
std::optional<Paint> parsePaint(std::string_view s);
std::string formatRgbHex(double r, double g, double b);

// The fill colour SVG gives art that names none: black.
Color defaultFillColor();

// Our own colour text for what SVG cannot say: "gray G", "cmyk C M Y K",
// "rgb R G B", "spot NAME TINT", "pattern NAME", "gradient NAME", "none".
std::string formatColor(const Color& c);
std::optional<Color> parseColor(std::string_view s);

// Bytes as our attributes carry them: every byte outside printable ASCII, and
// "%", ";" and " ", as %XX.
std::string percentEncode(std::string_view bytes);
std::string percentDecode(std::string_view text);

// String tags hold snapshots of text frames in hexadecimal, mostly zeros (a
// run of a frame is 13328 digits): in our attributes a run of zeros is
// written "%zN." (N zeros), which percent-encoded text never holds. The
// expansion stops growing at limit bytes.
inline constexpr size_t kZeroRunMin = 12;
std::string compactZeros(std::string_view encoded);
std::string expandZeros(std::string_view text, size_t limit = size_t{1} << 26);

}  // namespace host::svg
