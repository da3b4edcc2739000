/*
 * Puts values in place of the comment-style tags in a text frame, one tag per pass. A pass reads
 * the frame, finds the first complete tag, looks up its value through the context, inserts the
 * value in front of the tag and then removes the tag. ReplaceFieldTags repeats this while the pass
 * returns Again, so positions are found afresh after each edit.
 */
#include "merge_engine/field_pass.h"

#include <vector>

#include "merge_engine/tag_grammar.h"
#include "varda_units/text_convert.h"

namespace varda {

namespace {

constexpr std::u16string_view kOpen16 = u"<!--";
constexpr std::u16string_view kClose16 = u"-->";

std::u16string ToUTF16(const std::string& utf8) {
  // UTF-8 gives at most one UTF-16 unit per byte, so the buffer has room to spare. A count of zero
  // or less becomes an empty string.
  std::vector<uint16_t> units(utf8.size() * 3 + 2, 0);
  const int32_t n = UTF8toUTF16(utf8.c_str(), units.data(), static_cast<int32_t>(units.size()));
  return std::u16string(units.begin(), units.begin() + (n > 0 ? n : 0));
}

}  // namespace

PassResult FieldTagPass(FrameTextEditor& frame, const FieldPassContext& context, bool& changed) {
  const std::u16string text = frame.ReadUTF16();
  const size_t open = text.find(kOpen16);
  if (open == std::u16string::npos) return PassResult::Done;
  const size_t close = text.find(kClose16, open + kOpen16.size());
  if (close == std::u16string::npos) return PassResult::Done;

  if (!changed && context.beforeFirstChange) {
    if (context.beforeFirstChange(frame.ToPlatform(text)) != kNoErr) return PassResult::Stop;
  }
  // The bounds of a field tag are counted in bytes of the platform encoding,
  // as the tags were written.
  const std::string body = frame.ToPlatform(
      std::u16string_view(text).substr(open + kOpen16.size(), close - open - kOpen16.size()));
  const size_t span = kTagOpen.size() + body.size();
  int32_t inserted = 0;
  // A tag outside these limits, or one without a value, skips the insertion but is still removed
  // below.
  if (span >= kFieldTagMinSpan && span <= kFieldTagMaxSpan && context.value) {
    // Without a "=" find gives npos, and the whole body is the name.
    const std::string_view name = std::string_view(body).substr(0, body.find('='));
    const std::optional<std::string> value = context.value(name);
    if (value && !value->empty()) {
      std::string decoded;
      ConvertXMLCtrl(value->c_str(), decoded);
      const std::u16string units = ToUTF16(decoded);
      if (!units.empty()) {
        if (frame.InsertUTF16(static_cast<int32_t>(open), units) != kNoErr) {
          return PassResult::Stop;
        }
        inserted = static_cast<int32_t>(units.size());
      }
    }
  }
  // The tag now stands right after the value: remove it whole, "-->" included.
  const int32_t start = static_cast<int32_t>(open) + inserted;
  // With open 5, close 12 and a value of 3 units, start is 8 and length 10, so units 8 to 17 go.
  const int32_t length = static_cast<int32_t>(close + kClose16.size() - open);
  if (frame.RemoveRange(start, start + length) != kNoErr) return PassResult::Stop;
  changed = true;
  if (context.refresh) context.refresh();
  // An unchanged text, as when the value is the tag itself, would repeat the same pass without
  // end.
  if (frame.ReadUTF16() == text) return PassResult::Stop;
  return PassResult::Again;
}

PassResult ReplaceFieldTags(FrameTextEditor& frame, const FieldPassContext& context,
                            bool& changed) {
  PassResult r;
  while ((r = FieldTagPass(frame, context, changed)) == PassResult::Again) {
  }
  return r;
}

}  // namespace varda
