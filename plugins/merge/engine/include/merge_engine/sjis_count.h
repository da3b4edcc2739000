// Character counts of platform-encoded (Shift-JIS) text: the text engine takes
// positions in characters, the tag search finds byte offsets. A byte in
// 0x81-0x9F or 0xE0-0xFC starts a two-byte character; any other byte is one
// character. None of them reads past the terminating NUL, even when a lead
// byte stands right before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varda {

bool IsSjisLeadByte(unsigned char c);

int32_t strmlen(const char* text);

// Characters that start within the first n bytes (or before the NUL). The tag
// offsets handed in always fall on character boundaries, where "characters in
// the first n bytes" and "characters starting there" agree.
int32_t strnmlen(const char* text, size_t n);
int32_t CountChractor(const char* text, size_t n);

// The same count over a byte range that need not be NUL-terminated.
int32_t CountChractor(std::string_view text);

}  // namespace varda
