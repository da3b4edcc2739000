// Which zint (libzint 2.11) symbology draws each barcode type name a tag can
// hold, with the module width a size of 1.0 stands for.
#pragma once

#include <span>
#include <string_view>

namespace varda::codes {

// How the tag's CHECKDIGIT reaches zint.
enum class CheckDigitRule {
  Fixed,        // the symbology's check digits are mandatory (EAN, UPC, Code 128 ...)
  OptionalAdd,  // option_2 = 1 adds the optional check digit (2 of 5, Code 39, Codabar)
  Code11,       // option_2: 0 two check digits (zint's default), 2 none
};

struct SymbologyEntry {
  std::string_view name;  // the type name as written in tags
  int zint;               // BARCODE_...; 0: no encoder, nothing is drawn
  double moduleMm;        // nominal X-dimension at ELEMENTSIZE 1.0
  CheckDigitRule check;
  float heightX;       // bar height in modules when not truncated; 0: zint's standard height
  const char* source;  // where the choice comes from
};

std::span<const SymbologyEntry> SymbologyTable();

// The entry for a type name (exact comparison), or null when the name is not
// a barcode type of the tags.
const SymbologyEntry* FindSymbology(std::string_view typeName);

}  // namespace varda::codes
