// The value table of barcode tag parameters (SHOWHRTEXT, TOJI, CHECKDIGIT ...):
// words, list-style markers and their full-width forms, or a leading number.
#pragma once

#include <cstdint>
#include <string_view>

namespace varda {

// Full-width and kanji markers, numbers 6 to 12 of the table, in the two
// encodings a tag's text can arrive in. Kept here, byte by byte, because
// tags written in documents compare against exactly these bytes.
struct QtmlWideMarker {
  const char* name;
  const char* shiftJis;
  const char* utf8;
  int value;
};
extern const QtmlWideMarker kQtmlWideMarkers[7];

// A null text is 0. Anything not in the table gives its leading decimal number
// (optional blanks and sign, saturated to the 32-bit range), 0 when none.
int32_t QtmlStrToInt(const char* text);
int32_t QtmlStrToInt(std::string_view text);

}  // namespace varda
