/*
 * Finds a byte's line and field by scanning from the start of the text, counting line breaks and
 * unquoted commas, then parses the first record separately to look up that column's title. A
 * doubled quote toggles the quoted state twice in the position scan, which leaves it unchanged,
 * while the title parse turns it into one quote.
 */
#include "text_position.h"

#include <vector>

namespace host::datafile {

namespace {

// The fields of the first record, quotes taken off.
std::vector<std::string> firstRow(std::string_view text) {
  std::vector<std::string> fields(1);
  bool inQuotes = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      if (inQuotes && i + 1 < text.size() && text[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else {
        inQuotes = !inQuotes;
      }
    } else if (c == ',' && !inQuotes) {
      fields.emplace_back();
    } else if ((c == '\r' || c == '\n') && !inQuotes) {
      break;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

}  // namespace

TextPosition positionOf(std::string_view text, size_t offset) {
  TextPosition p;
  bool inQuotes = false;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      inQuotes = !inQuotes;
    } else if (c == ',' && !inQuotes) {
      ++p.column;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < offset && text[i + 1] == '\n') ++i;
      ++p.line;
      if (!inQuotes) p.column = 1;
    }
  }
  const std::vector<std::string> titles = firstRow(text);
  if (p.column - 1 < static_cast<int>(titles.size()))
    p.title = titles[static_cast<size_t>(p.column - 1)];
  return p;
}

}  // namespace host::datafile
