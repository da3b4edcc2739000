// Conversions between UTF-8 (data values in memory), Shift-JIS (text shown to
// the user, the data file) and UTF-16 (what the text engine inserts), and the
// decoding of the few XML character entities that values may carry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// UTF-8 text (or null) in Shift-JIS with the Windows and Mac extensions
// (CP932), so that characters such as the circled digits survive. Characters
// with no Shift-JIS form, and bytes that are not UTF-8, are left out; a
// sequence cut short at the end is dropped. Empty when the converter cannot
// be had. The result only ever holds bytes that the converter produced.
std::string UTF8toSJIS(const char* text);

// Shift-JIS (CP932) text as UTF-8. Each byte that is not CP932 (an unmapped
// byte, a lead byte without a second that pairs with it) becomes U+FFFD and
// the reading goes on with the next byte; *bad, when given, receives the
// offset of the first such byte, or npos, so that a caller that needs the
// text exactly can refuse it. All U+FFFD when the converter cannot be had.
std::string SJIStoUTF8(std::string_view text, size_t* bad = nullptr);

// NUL-terminated UTF-8 into destination as NUL-terminated UTF-16, never more
// than capacity units with the terminator. Follows the classic lenient decoder:
// continuation bytes are not checked, overlong forms are taken, a lead byte
// announcing four or five continuation bytes gives U+FFFD, code points beyond
// U+10FFFF give U+FFFD. Stops before a character that would not fit with the
// terminator, and at a sequence cut short by the terminator (never reading
// past it). Callers give 3 units per source byte plus 2. Returns the units
// written, terminator not counted.
int32_t UTF8toUTF16(const char* source, uint16_t* destination, int32_t capacity);

// source (or null) with the entities &#xD; and &#13; turned into CR, &#xA;
// dropped, and &amp; &gt; &lt; decoded, in one pass: what an entity gives is
// not decoded again. Anything else is copied as it is.
void ConvertXMLCtrl(const char* source, std::string& result);
