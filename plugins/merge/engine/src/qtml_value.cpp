/*
 * Turns the text of an attribute value into a number. QtmlStrToInt compares the whole text with
 * several tables of words and markers in a fixed order, and reads a leading decimal number only
 * when none of them matches. The wide markers are held in two encodings, so text in either one is
 * recognised without being converted.
 */
#include "merge_engine/qtml_value.h"

#include <cstdint>
#include <limits>

namespace varda {

// Shift-JIS (CP932) and UTF-8 forms of U+FF11, U+FF41, U+FF21, U+FF49,
// U+FF29, U+4E00 and U+5341.
const QtmlWideMarker kQtmlWideMarkers[7] = {
    {"FULLWIDTH DIGIT ONE", "\x82\x50", "\xEF\xBC\x91", 6},
    {"FULLWIDTH LATIN SMALL LETTER A", "\x82\x81", "\xEF\xBD\x81", 7},
    {"FULLWIDTH LATIN CAPITAL LETTER A", "\x82\x60", "\xEF\xBC\xA1", 8},
    {"FULLWIDTH LATIN SMALL LETTER I", "\x82\x89", "\xEF\xBD\x89", 9},
    {"FULLWIDTH LATIN CAPITAL LETTER I", "\x82\x68", "\xEF\xBC\xA9", 10},
    {"CJK IDEOGRAPH ONE", "\x88\xEA", "\xE4\xB8\x80", 11},
    {"CJK IDEOGRAPH TEN", "\x8F\x5C", "\xE5\x8D\x81", 12},
};

namespace {

struct Word {
  std::string_view text;
  int value;
};

// Order matters: the first match gives the number.
constexpr Word kFoldedWords[] = {{"TRUE", 1},  {"FALSE", 0}, {"LEFT", 0},   {"CENTER", 1},
                                 {"RIGHT", 2}, {"TOP", 3},   {"MIDDLE", 4}, {"BOTTOM", 5}};
// Compared with case, since "a" and "A" stand for 2 and 3, and "i" and "I" for 4 and 5.
constexpr Word kExactMarkers[] = {{"1", 1}, {"a", 2}, {"A", 3}, {"i", 4}, {"I", 5}};
constexpr Word kFoldedShapes[] = {{"DISK", 1}, {"CIRCLE", 2}, {"SQUARE", 3}, {"NOWRAP", 1}};

char UpperAscii(char c) {
  // Only ASCII letters change, whatever the locale; bytes of wide characters pass through as they
  // are.
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

bool EqualsFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

// Reading ends at the first character that is no digit: " -12px" gives -12, and text without a
// leading number gives 0.
int32_t LeadingNumber(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int64_t v = 0;
  // One above the largest int32_t, so that -2147483648 can still be reached. Capping v at each
  // digit keeps the next multiplication from overflowing, however long the number is.
  constexpr int64_t kLimit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    v = v * 10 + (s[i] - '0');
    if (v > kLimit) v = kLimit;
  }
  if (negative) return static_cast<int32_t>(-v);
  return v > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                 : static_cast<int32_t>(v);
}

}  // namespace

int32_t QtmlStrToInt(std::string_view text) {
  // The match covers the whole text: "right" gives 2, but "right " with a trailing space falls
  // through to LeadingNumber and gives 0.
  for (const Word& w : kFoldedWords) {
    if (EqualsFolded(text, w.text)) return w.value;
  }
  for (const Word& w : kExactMarkers) {
    if (text == w.text) return w.value;
  }
  for (const QtmlWideMarker& m : kQtmlWideMarkers) {
    if (text == m.shiftJis) return m.value;
  }
  // The Shift-JIS forms have two bytes and these have three, so no text can match in both loops.
  for (const QtmlWideMarker& m : kQtmlWideMarkers) {
    if (text == m.utf8) return m.value;
  }
  for (const Word& w : kFoldedShapes) {
    if (EqualsFolded(text, w.text)) return w.value;
  }
  return LeadingNumber(text);
}

int32_t QtmlStrToInt(const char* text) {
  // Null gives 0, the same as "FALSE", "LEFT" or text without a number; callers can't tell them
  // apart.
  return text ? QtmlStrToInt(std::string_view(text)) : 0;
}

}  // namespace varda
