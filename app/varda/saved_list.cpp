/*
 * Turns quoted, comma-separated bytes into rows of UTF-8 values. readSavedList decodes the bytes,
 * looks for the line end outside quotes, then walks the text value by value; a missing quote or a
 * differing line end rejects the whole input. firstLineEnd works apart from it, on the raw bytes
 * and without regard to quotes.
 */
#include "saved_list.h"

#include "host/unicode/utf.h"

namespace varda_cli {

std::string firstLineEnd(const std::string& bytes) {
  const size_t i = bytes.find_first_of("\r\n");
  if (i == std::string::npos) return {};
  // "a\r\n" gives "\r", since its LF is the last byte, while "a\r\nb" gives "\r\n".
  if (bytes[i] == '\r' && i + 2 < bytes.size() && bytes[i + 1] == '\n') return "\r\n";
  return std::string(1, bytes[i]);
}

std::optional<SavedList> readSavedList(
    const std::string& bytes, const std::optional<host::datafile::FileEncoding>& encoding) {
  std::string text;
  if (encoding && encoding->utf8) {
    text = encoding->bom ? bytes.substr(3) : bytes;
  } else {
    size_t bad = 0;
    text = host::unicode::cp932ToUtf8(bytes, &bad);
    if (bad != std::string::npos) return std::nullopt;
  }
  SavedList out;
  // The line end follows the first row's closing quote.
  bool inQuotes = false;
  for (size_t i = 0; i < text.size() && out.lineEnd.empty(); ++i) {
    // A doubled quote flips the state twice, so a line break after it still counts as part of the
    // value.
    if (text[i] == '"') inQuotes = !inQuotes;
    if (!inQuotes && (text[i] == '\r' || text[i] == '\n'))
      out.lineEnd = text.compare(i, 2, "\r\n") == 0 ? "\r\n" : std::string(1, text[i]);
  }
  std::vector<std::string> row;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    if (text[i] != '"') return std::nullopt;
    std::string value;
    for (++i; i < n; ++i) {
      if (text[i] == '"') {
        if (i + 1 < n && text[i + 1] == '"') {
          value += '"';
          ++i;
          continue;
        }
        break;
      }
      value += text[i];
    }
    if (i >= n) return std::nullopt;  // no closing quote
    ++i;
    row.push_back(std::move(value));
    if (i < n && text[i] == ',') {
      ++i;
      continue;
    }
    out.rows.push_back(std::move(row));
    row.clear();
    // The last row may lack a line end.
    if (i == n) break;
    if (out.lineEnd.empty() || text.compare(i, out.lineEnd.size(), out.lineEnd) != 0)
      return std::nullopt;
    i += out.lineEnd.size();
  }
  return out;
}

}  // namespace varda_cli
