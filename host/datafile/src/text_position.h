// Where a byte of a CSV text stands, as a person reads the file: its physical
// line and the field of its record, with that column's title from the first
// row. A plain reading of the quotes, for messages only.
#pragma once

#include <string>
#include <string_view>

namespace host::datafile {

struct TextPosition {
  int line = 1;
  int column = 1;
  std::string title;
};

TextPosition positionOf(std::string_view text, size_t offset);

}  // namespace host::datafile
