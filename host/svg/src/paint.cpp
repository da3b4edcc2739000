/*
 * Reads SVG paint text into a Paint, and turns the model's Color into a private one-line text and
 * back. parsePaint trims its input, settles the two keywords itself and hands the rest, by its
 * first characters, to one reader for references, hex digits, rgb() or names; a reader that fails
 * makes the whole result empty. formatColor and parseColor mirror each other word by word, so a
 * change to one form must be made in both.
 */
#include "paint.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "svg_values.h"

namespace host::svg {

namespace {

struct NamedColor {
  const char* name;
  unsigned rgb;
};
// The CSS colour keywords that drawings commonly use.
const NamedColor kNamed[] = {
    {"black", 0x000000},     {"white", 0xffffff},    {"red", 0xff0000},
    {"green", 0x008000},     {"blue", 0x0000ff},     {"yellow", 0xffff00},
    {"cyan", 0x00ffff},      {"aqua", 0x00ffff},     {"magenta", 0xff00ff},
    {"fuchsia", 0xff00ff},   {"gray", 0x808080},     {"grey", 0x808080},
    {"silver", 0xc0c0c0},    {"maroon", 0x800000},   {"olive", 0x808000},
    {"lime", 0x00ff00},      {"navy", 0x000080},     {"purple", 0x800080},
    {"teal", 0x008080},      {"orange", 0xffa500},   {"lightgray", 0xd3d3d3},
    {"lightgrey", 0xd3d3d3}, {"darkgray", 0xa9a9a9}, {"darkgrey", 0xa9a9a9},
    {"brown", 0xa52a2a},     {"pink", 0xffc0cb},     {"gold", 0xffd700}};

// url(#id), the id quoted or not.
std::optional<Paint> urlPaint(std::string_view s) {
  // The prefix "url(" is already matched, so the bracket is at index 4 or later and the length
  // below cannot wrap. In "url(#a)" it is at 6, which leaves "#a" and the url "a". Text after the
  // bracket is not read.
  size_t close = s.find(')');
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view ref = s.substr(4, close - 4);
  if (!ref.empty() && (ref.front() == '"' || ref.front() == '\''))
    ref = ref.substr(1, ref.size() - 2);
  if (ref.empty() || ref[0] != '#') return std::nullopt;
  Paint p;
  p.kind = Paint::Url;
  p.url = std::string(ref.substr(1));
  return p;
}

// The digits after "#": three or six.
bool readHexColor(std::string_view h, Paint& p) {
  int v[6];
  // Checked before the loop, since v has room for six digits.
  if (h.size() != 3 && h.size() != 6) return false;
  for (size_t i = 0; i < h.size(); ++i)
    if ((v[i] = hexValue(h[i])) < 0) return false;
  if (h.size() == 3) {
    // Times 17 doubles a digit, as 0x8 * 17 = 0x88, so "f80" reads like "ff8800": 255, 136, 0.
    p.r = v[0] * 17 / 255.0;
    p.g = v[1] * 17 / 255.0;
    p.b = v[2] * 17 / 255.0;
  } else {
    p.r = (v[0] * 16 + v[1]) / 255.0;
    p.g = (v[2] * 16 + v[3]) / 255.0;
    p.b = (v[4] * 16 + v[5]) / 255.0;
  }
  return true;
}

// What stands between "rgb(" and ")": three numbers, each of 255 or a
// percentage.
bool readRgbFunction(std::string_view in, Paint& p) {
  double c[3];
  for (int i = 0; i < 3; ++i) {
    // The number, and a percent sign if there is one, are taken off the front of in, so each round
    // starts where the last one stopped.
    skipSeparators(in);
    std::optional<double> n = parseNumber(in);
    if (!n) return false;
    skipSpaces(in);
    bool pct = !in.empty() && in[0] == '%';
    if (pct) in.remove_prefix(1);
    // Both forms end in 0 to 1: "50%" gives 0.5, "51" gives 0.2, and "300" is held at 1.
    c[i] = std::clamp(pct ? *n / 100 : *n / 255, 0.0, 1.0);
  }
  p.r = c[0];
  p.g = c[1];
  p.b = c[2];
  return true;
}

bool readNamedColor(std::string_view s, Paint& p) {
  std::string lower(s);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 0x7f can be.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (const NamedColor& n : kNamed)
    if (lower == n.name) {
      p.r = ((n.rgb >> 16) & 0xff) / 255.0;
      p.g = ((n.rgb >> 8) & 0xff) / 255.0;
      p.b = (n.rgb & 0xff) / 255.0;
      return true;
    }
  return false;
}

// The words of s, split at spaces.
std::vector<std::string_view> words(std::string_view s) {
  // The words are views into the caller's text and must not outlive it. Runs of spaces make no
  // empty words.
  std::vector<std::string_view> w;
  while (!s.empty()) {
    skipSpaces(s);
    size_t e = s.find(' ');
    std::string_view word = s.substr(0, e);
    if (!word.empty()) w.push_back(word);
    s = e == std::string_view::npos ? std::string_view{} : s.substr(e);
  }
  return w;
}

}  // namespace

std::optional<Paint> parsePaint(std::string_view s) {
  s = trimSpaces(s);
  Paint p;
  if (s == "none") return p;
  if (s == "currentColor") {
    p.kind = Paint::CurrentColor;
    return p;
  }
  if (s.substr(0, 4) == "url(") return urlPaint(s);
  p.kind = Paint::Rgb;
  bool read = false;
  // "rgb(" with a last ")" means at least five characters, so size - 5 cannot wrap.
  if (!s.empty() && s[0] == '#')
    read = readHexColor(s.substr(1), p);
  else if (s.substr(0, 4) == "rgb(" && s.back() == ')')
    read = readRgbFunction(s.substr(4, s.size() - 5), p);
  else
    read = readNamedColor(s, p);
  if (!read) return std::nullopt;
  return p;
}

std::string formatRgbHex(double r, double g, double b) {
  // Clamping keeps a channel to two hex digits, which buf relies on: "#", six digits and the
  // closing zero fill its eight bytes. Rounding is to the nearest, so 0.5 becomes 128, "80".
  auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(r), byte(g), byte(b));
  return buf;
}

// The kind of p is not looked at: a Url or CurrentColor paint has to be resolved by the caller
// first.
Color rgbColor(const Paint& p) {
  Color c;
  c.kind = ColorKind::kRgb;
  c.r = static_cast<float>(p.r);
  c.g = static_cast<float>(p.g);
  c.b = static_cast<float>(p.b);
  return c;
}

Color defaultFillColor() {
  Color c;
  c.kind = ColorKind::kRgb;
  return c;
}

std::string formatColor(const Color& c) {
  auto f = [](float v) { return formatExact(v); };
  switch (c.kind) {
    case ColorKind::kNone:
      return "none";
    case ColorKind::kGray:
      return "gray " + f(c.gray);
    case ColorKind::kCmyk:
      return "cmyk " + f(c.c) + " " + f(c.m) + " " + f(c.y) + " " + f(c.k);
    case ColorKind::kRgb:
      return "rgb " + f(c.r) + " " + f(c.g) + " " + f(c.b);
    case ColorKind::kPattern:
      // Names are encoded because parseColor splits at spaces.
      return "pattern " + percentEncode(c.name);
    case ColorKind::kGradient:
      return "gradient " + percentEncode(c.name);
    case ColorKind::kCustom:
      return "spot " + percentEncode(c.name) + " " + f(c.tint);
  }
  return "none";
}

std::optional<Color> parseColor(std::string_view s) {
  const std::vector<std::string_view> w = words(s);
  if (w.empty()) return std::nullopt;
  auto num = [&](size_t i, float* out) {
    if (i >= w.size()) return false;
    std::string_view v = w[i];
    std::optional<double> n = parseNumber(v);
    // The whole word must be a number, so "0.5x" fails, and it must fit a float before the
    // narrowing cast. Values are not clamped to 0 to 1.
    if (!n || !v.empty() || !fitsFloat(*n)) return false;
    *out = static_cast<float>(*n);
    return true;
  };
  // A failed num may leave some channels set, but that c is not returned: no later form accepts
  // the same first word, so the end is reached.
  Color c;
  if (w[0] == "none" && w.size() == 1) return c;
  if (w[0] == "gray" && w.size() == 2 && num(1, &c.gray)) {
    c.kind = ColorKind::kGray;
    return c;
  }
  if (w[0] == "cmyk" && w.size() == 5 && num(1, &c.c) && num(2, &c.m) && num(3, &c.y) &&
      num(4, &c.k)) {
    c.kind = ColorKind::kCmyk;
    return c;
  }
  if (w[0] == "rgb" && w.size() == 4 && num(1, &c.r) && num(2, &c.g) && num(3, &c.b)) {
    c.kind = ColorKind::kRgb;
    return c;
  }
  // An empty name leaves its word out.
  if ((w[0] == "pattern" || w[0] == "gradient") && w.size() <= 2) {
    c.kind = w[0] == "pattern" ? ColorKind::kPattern : ColorKind::kGradient;
    c.name = w.size() == 2 ? percentDecode(w[1]) : "";
    return c;
  }
  // The tint is the last word with or without a name: "spot Red 0.5" has it at index 2, "spot 0.5"
  // at index 1.
  if (w[0] == "spot" && (w.size() == 3 || w.size() == 2) && num(w.size() - 1, &c.tint)) {
    c.kind = ColorKind::kCustom;
    c.name = w.size() == 3 ? percentDecode(w[1]) : "";
    return c;
  }
  return std::nullopt;
}

}  // namespace host::svg
