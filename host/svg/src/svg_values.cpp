/*
 * Converts numbers, lengths, style declarations and bytes to and from attribute text, keeping no
 * state between calls. The skipping functions and parseNumber take the view by reference and move
 * it forward, so a list is read by calling them in turn on one view. The two length readers work
 * on their own copy and accept it only if nothing but a known unit is left after the number. Bytes
 * pass through two layers: percentEncode runs before compactZeros, so a reader has to call
 * expandZeros before percentDecode, or a decoded "%25z12." would look like a run of zeros.
 */
#include "svg_values.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace host::svg {

std::string formatNumber(double v, int decimals) {
  if (!std::isfinite(v)) return "0";
  // Far beyond any drawing's size, in the exponent form: the digits of the
  // fixed form would pass what this buffer and a reader of numbers take.
  if (std::fabs(v) >= 1e21) return formatExact(v);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  // Zeros are dropped only after a decimal point: 2.5 goes from "2.5000" to "2.5", but "100"
  // printed with no decimals must keep its zeros.
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  // A tiny negative such as -0.00001 prints as "-0.0000" with four decimals and is down to "-0"
  // here.
  if (s == "-0" || s.empty()) s = "0";
  return s;
}

namespace {

template <class T>
std::string shortestText(T v) {
  if (!std::isfinite(v)) return "0";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string formatExact(float v) {
  // The float overload matters: 0.1f gives "0.1", while the same value widened to double would
  // need many more digits.
  return shortestText(v);
}

std::string formatExact(double v) {
  return shortestText(v);
}

void skipSpaces(std::string_view& s) {
  while (!s.empty() && (s[0] == ' ' || s[0] == '\t' || s[0] == '\n' || s[0] == '\r'))
    s.remove_prefix(1);
}

void skipSeparators(std::string_view& s) {
  skipSpaces(s);
  // One comma at most is taken, so in "1,,2" the second stays and the next parseNumber fails on
  // it.
  if (!s.empty() && s[0] == ',') {
    s.remove_prefix(1);
    skipSpaces(s);
  }
}

void skipCommasAndSpaces(std::string_view& s) {
  while (!s.empty() && (s[0] == ',' || std::isspace(static_cast<unsigned char>(s[0]))))
    s.remove_prefix(1);
}

std::string_view trimSpaces(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<double> parseNumber(std::string_view& s) {
  skipSpaces(s);
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  }
  // A lone sign or point is no number; s has then lost only its leading spaces. "5." and ".5" both
  // pass.
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    // The exponent counts only if a digit follows, so "2em" reads as 2 and leaves "em" for the
    // caller.
    if (j < s.size() && isDigit(s[j])) {
      while (j < s.size() && isDigit(s[j])) ++j;
      i = j;
    }
  }
  // strtod needs a terminated copy; numbers are short.
  char buf[64];
  if (i >= sizeof buf) return std::nullopt;
  std::memcpy(buf, s.data(), i);
  buf[i] = 0;
  double v = std::strtod(buf, nullptr);
  s.remove_prefix(i);
  // An overflow such as "1e999" gives nothing, yet s has already moved past it.
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<double> parseUserLength(std::string_view s) {
  std::optional<double> v = parseNumber(s);
  if (!v) return std::nullopt;
  skipSpaces(s);
  if (s == "px") s = {};
  skipSpaces(s);
  return s.empty() ? v : std::nullopt;
}

std::optional<double> parseLengthPt(std::string_view s) {
  std::optional<double> v = parseNumber(s);
  if (!v) return std::nullopt;
  skipSpaces(s);
  struct Unit {
    const char* name;
    double pt;
  };
  static const Unit units[] = {{"", 0.75},        {"px", 0.75},      {"pt", 1}, {"pc", 12},
                               {"mm", 72 / 25.4}, {"cm", 72 / 2.54}, {"in", 72}};
  while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t'))
    s.remove_suffix(1);
  // The match is exact and case-sensitive. "10mm" gives 10 * 72 / 25.4, about 28.35, and a bare
  // "4" counts as pixels and gives 3.
  for (const Unit& u : units)
    if (s == u.name) return *v * u.pt;
  return std::nullopt;
}

Declarations parseStyle(std::string_view style) {
  Declarations out;
  while (!style.empty()) {
    size_t semi = style.find(';');
    std::string_view decl = style.substr(0, semi);
    style = semi == std::string_view::npos ? std::string_view{} : style.substr(semi + 1);
    // The first colon splits, so a value may hold more of them. Pieces without a colon or a name
    // are dropped, and repeated names are all kept.
    size_t colon = decl.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view name = trimSpaces(decl.substr(0, colon));
    std::string_view value = trimSpaces(decl.substr(colon + 1));
    if (name.empty()) continue;
    out.emplace_back(std::string(name), std::string(value));
  }
  return out;
}

std::string formatStyle(const Declarations& d) {
  std::string s;
  for (const auto& [k, v] : d) {
    if (!s.empty()) s += ';';
    s += k + ":" + v;
  }
  return s;
}

const std::string* findDeclaration(const Declarations& d, std::string_view name) {
  // The result points into d, so it lasts only until d is changed or destroyed; null means the
  // name is absent.
  const std::string* found = nullptr;
  for (const auto& [k, v] : d)
    if (k == name) found = &v;  // the last one wins, as in CSS
  return found;
}

std::string percentEncode(std::string_view bytes) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    // Unsigned, since a negative char would make the shift below index outside hex.
    auto b = static_cast<unsigned char>(ch);
    if (b > 0x20 && b < 0x7F && b != '%' && b != ';') {
      out += ch;
    } else {
      out += '%';
      out += hex[b >> 4];
      out += hex[b & 15];
    }
  }
  return out;
}

std::string percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A "%" without two hexadecimal digits after it is copied as it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string compactZeros(std::string_view encoded) {
  std::string out;
  out.reserve(encoded.size());
  for (size_t i = 0; i < encoded.size();) {
    size_t run = 0;
    while (i + run < encoded.size() && encoded[i + run] == '0') ++run;
    // Twelve zeros and a 7 become "%z12.7"; the point keeps the count apart from digits that
    // follow.
    if (run >= kZeroRunMin) {
      out += "%z" + std::to_string(run) + ".";
      i += run;
    } else if (run > 0) {
      out.append(run, '0');
      i += run;
    } else {
      out += encoded[i++];
    }
  }
  return out;
}

std::string expandZeros(std::string_view text, size_t limit) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 2) == "%z") {
      size_t j = i + 2;
      size_t n = 0;
      // Stopping once n passes limit keeps a long count from overflowing n.
      while (j < text.size() && text[j] >= '0' && text[j] <= '9' && n <= limit)
        n = n * 10 + static_cast<size_t>(text[j++] - '0');
      // The size test comes first because limit - out.size() would wrap around if out were longer.
      // A run that is malformed or does not fit stays as text.
      if (j > i + 2 && j < text.size() && text[j] == '.' && out.size() <= limit &&
          n <= limit - out.size()) {
        out.append(n, '0');
        // j is at the closing point, which the loop's own increment then steps over.
        i = j;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace host::svg
