/*
 * Counts characters in Shift-JIS text, where a lead byte and the byte after it make one character.
 */
#include "merge_engine/sjis_count.h"

namespace varda {

bool IsSjisLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

int32_t CountChractor(std::string_view text) {
  int32_t count = 0;
  for (size_t i = 0; i < text.size(); ++count) {
    i += IsSjisLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
  }
  return count;
}

int32_t CountChractor(const char* text, size_t n) {
  if (text == nullptr) return 0;
  int32_t count = 0;
  size_t i = 0;
  while (i < n && text[i] != '\0') {
    const bool lead = IsSjisLeadByte(static_cast<unsigned char>(text[i]));
    ++count;
    ++i;
    // A NUL after a lead byte is not skipped, so the loop still sees the end of the string.
    if (lead && text[i] != '\0') ++i;
  }
  return count;
}

int32_t strnmlen(const char* text, size_t n) {
  return CountChractor(text, n);
}

int32_t strmlen(const char* text) {
  // The largest size_t means no limit, so only the NUL ends the count.
  return CountChractor(text, static_cast<size_t>(-1));
}

}  // namespace varda
