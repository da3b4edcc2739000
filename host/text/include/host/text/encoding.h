// Text in the platform encoding (CP932, Shift-JIS with the vendor
// extensions), as the plug-ins read and write it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host::text {

// UTF-16 to CP932. At most `limit` bytes are written and a double-byte
// character is never cut: conversion stops before a character that does not
// fit whole. Characters without a CP932 form become '?'. Returns the bytes;
// *consumed (when given) receives how many UTF-16 units were converted.
std::string toPlatform(std::u16string_view s, size_t limit = std::string::npos,
                       size_t* consumed = nullptr);
// CP932 to UTF-16; invalid bytes become U+FFFD.
std::u16string fromPlatform(std::string_view s);

}  // namespace host::text
