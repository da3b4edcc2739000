#include "host/text/kinsoku.h"

namespace host::text {

bool KinsokuSet::cannotStart(char16_t c) const { return noStart.find(c) != std::u16string::npos; }
bool KinsokuSet::cannotEnd(char16_t c) const { return noEnd.find(c) != std::u16string::npos; }
bool KinsokuSet::inseparable(char16_t a, char16_t b) const {
  return a == b && noBreak.find(a) != std::u16string::npos;
}
bool KinsokuSet::canHang(char16_t c) const { return hanging.find(c) != std::u16string::npos; }

const std::vector<KinsokuSet>& applicationKinsokuSets() {
  // The two sets follow the line-start and line-end classes of JIS X 4051:
  // "Hard" also keeps small kana, the prolonged sound mark and iteration
  // marks off the start of a line; "Soft" only closing brackets and
  // punctuation.
  static const std::vector<KinsokuSet> sets = {
      {"Soft", u"）〕］｝〉》」』】〙〗〟’”、。，．・：；？！々ゝゞヽヾ)]},.:;?!%",
       u"（〔［｛〈《「『【〘〖〝‘“([{", u"—…‥", u"、。，．,."},
      {"Hard",
       u"）〕］｝〉》」』】〙〗〟’”、。，．・：；？！ーぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ々〻ゝゞヽヾ゛゜‐゠–〜"
       u"？！‼⁇⁈⁉｡｣､･ｧｨｩｪｫｬｭｮｯｰﾞﾟ)]},.:;?!%°′″℃¢‰",
       u"（〔［｛〈《「『【〘〖〝‘“｢([{£$¥＄￥＃＠#", u"—…‥", u"、。，．,."},
  };
  return sets;
}

const KinsokuSet* findKinsokuSet(std::string_view name) {
  for (const auto& s : applicationKinsokuSets()) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

}  // namespace host::text
