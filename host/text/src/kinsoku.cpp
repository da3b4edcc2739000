/*
 * Holds the line-breaking character classes for Japanese text and the two built-in sets of them.
 * index turns a set's four lists into one table of class bits per UTF-16 unit, and the query
 * methods all go through has, which reads that table or, before index has run, searches the lists.
 * The built-in sets are indexed once, on first use, and findKinsokuSet hands out pointers into
 * them.
 */
#include "host/text/kinsoku.h"

namespace host::text {
namespace {
enum : uint8_t { kNoStart = 1, kNoEnd = 2, kNoBreak = 4, kHanging = 8 };
}  // namespace

void KinsokuSet::index() {
  // Once filled, the table is all that has looks at, so a change to the lists takes effect only
  // after another call. Bits are or-ed in: a full stop in both noStart and hanging gets 1 | 8 = 9.
  classes.assign(0x10000, 0);
  auto mark = [&](const std::u16string& list, uint8_t cls) {
    for (char16_t c : list) classes[c] |= cls;
  };
  mark(noStart, kNoStart);
  mark(noEnd, kNoEnd);
  mark(noBreak, kNoBreak);
  mark(hanging, kHanging);
}

bool KinsokuSet::has(char16_t c, uint8_t cls) const {
  if (!classes.empty()) return (classes[c] & cls) != 0;
  const std::u16string& list = cls == kNoStart   ? noStart
                               : cls == kNoEnd   ? noEnd
                               : cls == kNoBreak ? noBreak
                                                 : hanging;
  return list.find(c) != std::u16string::npos;
}

bool KinsokuSet::cannotStart(char16_t c) const {
  return has(c, kNoStart);
}
bool KinsokuSet::cannotEnd(char16_t c) const {
  return has(c, kNoEnd);
}
bool KinsokuSet::inseparable(char16_t a, char16_t b) const {
  // Only a pair of the same character holds together: two ellipses do, a dash followed by an
  // ellipsis does not.
  return a == b && has(a, kNoBreak);
}
bool KinsokuSet::canHang(char16_t c) const {
  return has(c, kHanging);
}

const std::vector<KinsokuSet>& applicationKinsokuSets() {
  // The two sets follow the line-start and line-end classes of JIS X 4051:
  // "Hard" also keeps small kana, the prolonged sound mark and iteration
  // marks off the start of a line; "Soft" only closing brackets and
  // punctuation.
  static const std::vector<KinsokuSet> sets = [] {
    std::vector<KinsokuSet> v = {
        {"Soft",
         u"）〕］｝〉》」』】〙〗〟’”、。，．・：；？！々ゝゞヽヾ)]},.:;?!%",
         u"（〔［｛〈《「『【〘〖〝‘“([{",
         u"—…‥",
         u"、。，．,.",
         {}},
        {"Hard",
         u"）〕］｝〉》」』】〙〗〟’”、。，．・：；？！ーぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョ"
         u"ヮ"
         u"ヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ々〻ゝゞヽヾ゛゜‐゠–〜"
         u"？！‼⁇⁈⁉｡｣､･ｧｨｩｪｫｬｭｮｯｰﾞﾟ)]},.:;?!%°′″℃¢‰",
         u"（〔［｛〈《「『【〘〖〝‘“｢([{£$¥＄￥＃＠#",
         u"—…‥",
         u"、。，．,.",
         {}},
    };
    for (auto& s : v) s.index();
    return v;
  }();
  return sets;
}

// The match is exact, including case. An unknown name gives null, which the line breaker treats as
// having no kinsoku.
const KinsokuSet* findKinsokuSet(std::string_view name) {
  for (const auto& s : applicationKinsokuSets()) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

}  // namespace host::text
