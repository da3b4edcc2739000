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

namespace host::unicode {

// One character of well-formed UTF-8 at text[*at]; *at moves past it. False
// (and *at unchanged) for bytes that are not UTF-8 or a sequence cut short.
bool NextUTF8(std::string_view text, size_t* at, char32_t* c);
// The CP932 bytes iconv gives for one character, empty when CP932 has none.
// They may read back as another character (iconv maps U+301C to the byte pair
// of U+FF5E): callers that need a round trip compare.
std::string EncodeCP932Char(char32_t c);
// CP932 to UTF-8, exactly: false with the offset of the first byte that is
// not CP932 in *bad.
bool DecodeCP932Exact(std::string_view text, std::string* utf8, size_t* bad);

}  // namespace host::unicode
