#include "line_breaking.h"

#include <string_view>

namespace host::text {
namespace {

// Latin punctuation that never begins or ends a line, whatever the kinsoku.
constexpr std::u16string_view kLatinClosing = u")]},.;:!?%";
constexpr std::u16string_view kLatinOpening = u"([{";

bool isLeader(char16_t c) {
  return c == u'\u2014' || c == u'\u2025' || c == u'\u2026';
}

bool isHyphen(char16_t c) {
  return c == u'-' || c == u'\u2010' || c == u'\u2013';
}

bool isWordChar(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
         (c >= 0x00C0 && c < 0x0250);
}

bool kinsokuForbids(char16_t a, char16_t b, const BreakRules& r) {
  if (!r.kinsoku) return false;
  if (r.kinsoku->cannotStart(b) || r.kinsoku->cannotEnd(a)) return true;
  return r.bunriKinshi && r.kinsoku->inseparable(a, b);
}

}  // namespace

bool isCjk(char16_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

bool canBreakBetween(char16_t a, char16_t b, const BreakRules& r) {
  if (isSpaceChar(b)) return false;
  if (kLatinClosing.find(b) != std::u16string_view::npos) return false;
  if (kLatinOpening.find(a) != std::u16string_view::npos) return false;
  if (kinsokuForbids(a, b, r)) return false;
  // A no-break space glues its neighbours; other spaces end a line after them.
  if (a == u'\u00A0' || b == u'\u00A0') return false;
  if (isSpaceChar(a)) return true;
  if (isCjk(a) || isCjk(b)) return true;
  // Dashes and leaders set full width in Japanese: between them only bunri
  // kinshi holds a line together.
  if (isLeader(a) || isLeader(b)) return true;
  return isHyphen(a) && isWordChar(b);
}

size_t breakLine(const Measured& m, size_t first, float width, const BreakRules& rules) {
  constexpr float kSlack = 0.01f;
  const size_t n = m.chars.size();
  float w = 0;
  size_t opportunity = 0;  // 0: none yet (a line never ends before `first`)
  for (size_t i = first; i < n; ++i) {
    const MeasuredChar& c = m.chars[i];
    if (c.separator || c.lineBreak) return i + 1;
    if (i > first && canBreakBetween(m.chars[i - 1].c, c.c, rules)) opportunity = i;
    if (!c.space && i > first && w + c.advance > width + kSlack) {
      // Burasagari: a comma or full stop may hang past the end instead of
      // being pushed to the next line with the character before it.
      if (rules.burasagari != BurasagariType::kNone && rules.kinsoku &&
          rules.kinsoku->canHang(c.c)) {
        return i + 1;
      }
      if (opportunity > first) return opportunity;
      // No opportunity: break inside the word, still keeping the kinsoku.
      for (size_t k = i; k > first + 1; --k) {
        if (!kinsokuForbids(m.chars[k - 1].c, m.chars[k].c, rules) && !isSpaceChar(m.chars[k].c))
          return k;
      }
      return i;
    }
    w += c.advance;
  }
  return n;
}

}  // namespace host::text
