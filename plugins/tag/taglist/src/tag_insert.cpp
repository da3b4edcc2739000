// Insertion at the document's text selection through the text engine.
#include "taglist/tag_insert.h"

#include <cstring>
#include <vector>

#include "frame/frame.h"
#include "varda_sdk/ai_document.h"
#include "varda_sdk/ai_unicode_string.h"
#include "varda_sdk/ate_text_range.h"
#include "varda_units/text_convert.h"
#include "varda_units/unicode_bridge.h"

namespace {

// A suite whose every entry is filled: a host without documents answers these
// names with empty tables.
template <class Suite>
const Suite* Ready(const void* table) {
  if (table == nullptr) return nullptr;
  using Entry = void (*)();
  static_assert(sizeof(Suite) % sizeof(Entry) == 0, "a suite holds function pointers only");
  Entry entries[sizeof(Suite) / sizeof(Entry)];
  std::memcpy(entries, table, sizeof entries);
  for (Entry e : entries)
    if (e == nullptr) return nullptr;
  return static_cast<const Suite*>(table);
}

const AIDocumentSuite* DocumentSuite() {
  return Ready<AIDocumentSuite>(sDocument);
}
const TextRangesSuite* RangesSuite() {
  return Ready<TextRangesSuite>(sATETextRanges);
}
const TextRangeSuite* RangeSuite() {
  return Ready<TextRangeSuite>(sATETextRange);
}

// The document's text selection, released with the holder.
class Selection {
 public:
  Selection() : rangesSuite_(RangesSuite()) {
    const AIDocumentSuite* document = DocumentSuite();
    if (document == nullptr || rangesSuite_ == nullptr) return;
    if (document->GetTextSelection(&ranges_) != kNoErr) ranges_ = nullptr;
  }
  ~Selection() {
    if (ranges_ != nullptr && rangesSuite_ != nullptr) rangesSuite_->Release(ranges_);
  }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

  ASInt32 size() const {
    ASInt32 n = 0;
    if (ranges_ == nullptr || rangesSuite_ == nullptr ||
        rangesSuite_->GetSize(ranges_, &n) != kNoErr)
      return 0;
    return n;
  }
  // The first range, a new Ref the caller releases; null when there is none.
  TextRangeRef first() const {
    TextRangeRef range = nullptr;
    if (size() < 1 || rangesSuite_->Item(ranges_, 0, &range) != kNoErr) return nullptr;
    return range;
  }

 private:
  const TextRangesSuite* rangesSuite_;
  TextRangesRef ranges_ = nullptr;
};

}  // namespace

bool HasTextSelectionRange() {
  return Selection().size() > 0;
}

bool HasTextCaret() {
  ASBoolean caret = 0;
  const AIDocumentSuite* document = DocumentSuite();
  if (document == nullptr || document->HasTextCaret(&caret) != kNoErr) return false;
  return caret != 0;
}

void InsertAtTextSelection(const std::string& text) {
  const auto* unicode = Ready<AIUnicodeStringSuite>(sUnicodeString);
  const TextRangeSuite* rangeSuite = RangeSuite();
  if (rangeSuite == nullptr || unicode == nullptr) return;
  const Selection selection;
  TextRangeRef range = selection.first();
  if (range == nullptr) return;
  const std::string utf8 = PlatformToUTF8(*unicode, text);
  std::vector<uint16_t> utf16(utf8.size() * 3 + 2, 0);
  UTF8toUTF16(utf8.c_str(), utf16.data(), static_cast<int32_t>(utf16.size()));
  // The range grows over the inserted text; its end is then where the
  // insertion point goes: after the tag, or after the text that was selected.
  ASInt32 end = 0;
  if (rangeSuite->InsertBefore_AsUnicode(range, utf16.data(), -1) == kNoErr &&
      rangeSuite->GetEnd(range, &end) == kNoErr && rangeSuite->SetStart(range, end) == kNoErr) {
    rangeSuite->Select(range, false);
  }
  rangeSuite->Release(range);
}
