// UTF-8, UTF-16 and CP932 conversions of the host's Unicode strings: the
// host's one converter to and from the plug-ins' platform encoding (CP932,
// Shift-JIS with the vendor extensions).
//
// One rule for what does not convert: bytes that are not CP932 decode to
// U+FFFD, never silently dropped; a character CP932 lacks is never replaced
// by another, the encoder reports it and the caller decides.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace host::unicode {

// Well-formed UTF-8 to UTF-16; each ill-formed part becomes U+FFFD.
std::u16string decodeUtf8(std::string_view text);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string encodeUtf8(std::u16string_view units);
// Lone surrogates replaced by U+FFFD.
std::u16string cleanUtf16(std::u16string_view units);
// One character of well-formed UTF-8 at text[*at]; *at moves past it. False
// (and *at unchanged) for bytes that are not UTF-8 or a sequence cut short.
bool nextUtf8(std::string_view text, size_t* at, char32_t* c);

// CP932 to UTF-16. Each byte that is not CP932 (an unmapped byte, or a lead
// byte whose second does not pair with it) becomes U+FFFD and decoding goes on
// with the next byte, so a bad second byte keeps the ASCII character it may
// be. *bad, when given, receives the offset of the first such byte, or npos.
std::u16string decodeCp932(std::string_view text, size_t* bad = nullptr);
// The same, as UTF-8.
std::string cp932ToUtf8(std::string_view text, size_t* bad = nullptr);

// Text in the encoding iconv knows by that name ("ISO-8859-1", "UTF-16",
// "Shift_JIS") to UTF-8. Each unit that does not convert becomes U+FFFD;
// *bad, when given, receives the offset in the UTF-8 text of the first such
// U+FFFD, or npos. Null when the encoding is not known.
std::optional<std::string> toUtf8(const char* encoding, std::string_view text,
                                  size_t* bad = nullptr);

// What the encoder does at a character CP932 lacks (it always reports the
// first one): stop there, or leave it out and go on.
enum class Unmapped { kStop, kLeaveOut };

struct Cp932Text {
  std::string bytes;
  size_t consumed = 0;                       // UTF-16 units taken (converted or left out)
  size_t unmapped = std::string_view::npos;  // UTF-16 index of the first character CP932 lacks
  bool complete() const { return unmapped == std::string_view::npos; }
};

// UTF-16 to CP932, at most `limit` bytes and never a double-byte character
// cut: the encoding stops before a character that does not fit whole. A lone
// surrogate is a character CP932 lacks.
Cp932Text encodeCp932(std::u16string_view units, Unmapped mode = Unmapped::kStop,
                      size_t limit = std::string::npos);
// UTF-8 to CP932 (ill-formed UTF-8 reads as U+FFFD, which CP932 lacks);
// consumed and unmapped count UTF-16 units of decodeUtf8(utf8).
Cp932Text utf8ToCp932(std::string_view utf8, Unmapped mode = Unmapped::kStop);
// The CP932 bytes iconv gives for one character, empty when CP932 has none.
// They may read back as another character (iconv maps U+301C to the byte pair
// of U+FF5E): callers that need a round trip compare.
std::string encodeCp932Char(char32_t c);

// Copies text into dest[0..capacity-1], cut at a whole character of CP932 and
// always NUL-terminated (nothing is written when capacity is 0). A text that
// fits is copied whole. Returns the bytes copied.
size_t copyCp932(std::string_view text, char* dest, size_t capacity);

// Names that ASCII spells (encodings, parameter keys) compared with a-z and
// A-Z alike. Every other byte compares exactly, whatever the C locale, so the
// bytes of a UTF-8 character are never folded (CP932 is not for these: its
// second bytes may be ASCII letters).
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);
bool startsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix);

}  // namespace host::unicode
