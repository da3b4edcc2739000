/*
 * Turns values into PDF tokens for the other writers of the file. appendNumber() and appendHex4()
 * add to a string the caller already has, as page content holds very many of them; the others
 * return a new string.
 */
#include "pdf_syntax.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace host::pdf {

void appendNumber(std::string& out, double v) {
  if (!std::isfinite(v)) v = 0;
  // Rounding first lets tiny values, and a negative zero, come out as a plain 0.
  double r = std::round(v * 10000) / 10000;
  if (r == 0) {
    out += '0';
    return;
  }
  // to_chars: no locale, and far quicker than printf for the many numbers
  // of a page.
  char buf[48];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed, 4);
  if (ec != std::errc()) {
    out += '0';
    return;
  }
  // Four decimals are always printed, so the trimming stops at the point: 12.5000 becomes 12.5,
  // and 100.0000 becomes 100, not 1.
  size_t n = static_cast<size_t>(end - buf);
  while (n > 0 && buf[n - 1] == '0') --n;
  if (n > 0 && buf[n - 1] == '.') --n;
  out.append(buf, n);
}

std::string number(double v) {
  std::string s;
  appendNumber(s, v);
  return s;
}

std::string name(std::string_view s) {
  static const char* digits = "0123456789ABCDEF";
  std::string out = "/";
  // Unsigned, since a negative char would index outside the digits.
  for (unsigned char c : s) {
    bool regular =
        c > 32 && c < 127 &&
        std::string_view("()<>[]{}/%#").find(static_cast<char>(c)) == std::string_view::npos;
    if (regular) {
      out += static_cast<char>(c);
    } else {
      out += '#';
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

std::string literal(std::string_view s) {
  std::string out = "(";
  for (unsigned char c : s) {
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 32) {
      char buf[8];
      // Three octal digits keep a digit that follows from being read as part of the escape.
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + ")";
}

void appendHex4(std::string& out, uint32_t v) {
  static const char* digits = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) out += digits[(v >> shift) & 15];
}

std::string hex(std::string_view bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

}  // namespace host::pdf
