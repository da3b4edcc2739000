// Values of SVG attributes that the others are built of: numbers and
// lengths, style declarations, and the bytes our own attributes carry.
#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host::svg {

// Sizes beyond this (user units or points) are taken as broken input.
inline constexpr double kMaxCoordinate = 1e7;
inline bool sane(double v) {
  return std::isfinite(v) && std::fabs(v) <= kMaxCoordinate;
}
// Whether v converts to a float: a double beyond float's range does not
// (the conversion is undefined).
inline bool fitsFloat(double v) {
  return std::fabs(v) <= std::numeric_limits<float>::max();
}

// Numbers as the writer prints them: rounded to `decimals`, no trailing
// zeros, no "-0"; from 1e21 on as formatExact does. A value read back and
// printed again gives the same text.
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

// The scanning the value readers share: white space of XML (space, tab and
// line ends), a separator of SVG's lists (white space with at most one comma
// in it), white space of CSS at both ends, and a hexadecimal digit's value
// (-1 for anything else).
void skipSpaces(std::string_view& s);
void skipSeparators(std::string_view& s);
std::string_view trimSpaces(std::string_view s);
// Lists of points and the viewBox: any run of commas and white space.
void skipCommasAndSpaces(std::string_view& s);
int hexValue(char c);

// The "a:b; c:d" declarations of a style attribute, in order.
using Declarations = std::vector<std::pair<std::string, std::string>>;
Declarations parseStyle(std::string_view style);
std::string formatStyle(const Declarations& d);
const std::string* findDeclaration(const Declarations& d, std::string_view name);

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
