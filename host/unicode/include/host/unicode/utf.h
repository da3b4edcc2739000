// UTF-8, UTF-16 and CP932 conversions of the host's Unicode strings.
#pragma once

#include <string>
#include <string_view>

namespace host::unicode {

// Well-formed UTF-8 to UTF-16; each ill-formed part becomes U+FFFD.
std::u16string DecodeUTF8(std::string_view text);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string EncodeUTF8(std::u16string_view units);
// Lone surrogates replaced by U+FFFD.
std::u16string CleanUTF16(std::u16string_view units);
// CP932 to UTF-16; bytes that are not CP932 become U+FFFD.
std::u16string DecodeCP932(std::string_view text);
// UTF-16 to CP932; characters without a CP932 form are left out.
std::string EncodeCP932(std::u16string_view units);

}  // namespace host::unicode
