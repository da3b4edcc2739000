// Write-back of an edited composed frame: from its template text and its
// present text, which column gets which new value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varda {

// A template with exactly one tag: its column (every byte between "<!--" and
// "-->", not cut at "=", so key tags never match a title) and the byte lengths
// of the text before and after the tag.
struct WriteBackField {
  std::string column;
  size_t prefixLength = 0;
  size_t suffixLength = 0;
};
std::optional<WriteBackField> WriteBackFieldOf(std::string_view templateText);

// The bytes of the present text between prefix and suffix (matched by length
// only); none when nothing is left between them.
std::optional<std::string> WriteBackValue(const WriteBackField& field, std::string_view present);

// The record index of "QVTagID": a whole decimal number other than -1. Text
// that is not a number gives none, so that junk never selects record 0.
std::optional<int32_t> ParseTagID(std::string_view text);

}  // namespace varda
