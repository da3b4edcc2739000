// The host's conversions between the plug-ins' platform encoding (Shift-JIS, as
// CP932 so that the vendor extensions survive) and the host's UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace host {

// Bytes that are not CP932 become U+FFFD; the rest converts one to one.
std::string cp932_to_utf8(std::string_view text);
// Characters CP932 cannot hold become '?'; so does invalid UTF-8.
std::string utf8_to_cp932(std::string_view text);

// Copies text into dest[0..capacity-1], cut at a whole character of CP932 and always
// NUL-terminated (nothing is written when capacity is 0). Returns the bytes copied.
size_t copy_cp932(std::string_view text, char* dest, size_t capacity);

}  // namespace host
