// Small pieces of PDF syntax: numbers, names, strings and hex.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host::pdf {

// A number with at most four decimals, without trailing zeros ("0.5", "12").
void appendNumber(std::string& out, double v);
std::string number(double v);
// "/Name" with bytes outside the regular characters as #xx.
std::string name(std::string_view s);
// "(text)" with the delimiters and control bytes escaped.
std::string literal(std::string_view s);
// Four hex digits of a 16-bit value, upper case.
void appendHex4(std::string& out, uint32_t v);
std::string hex(std::string_view bytes);

}  // namespace host::pdf
