// Arbitrary bytes as the text of a template frame: every reader of tags in it
// must stay inside the text and give positions that lie inside it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "merge_engine/barcode_style.h"
#include "merge_engine/compose_decision.h"
#include "merge_engine/qtml_value.h"
#include "merge_engine/sjis_count.h"
#include "merge_engine/tag_grammar.h"
#include "merge_engine/write_back.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The copy adds a terminating zero, which the readers taking c_str() below rely on. Those stop
  // at the first zero byte in the input, while the others see the full length.
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)varda::ClassifyFrameText(text);
  if (const auto tag = varda::FindFieldTag(text)) {
    // The close position may equal the text length, when the tag ends the text, but a tag must
    // never be empty.
    if (tag->close > text.size() || tag->start >= tag->close) __builtin_trap();
    const varda::FieldTagPositions p = varda::FieldTagCharPositions(text, *tag);
    if (p.P < 0 || p.T < 0 || static_cast<size_t>(p.P + p.T) > text.size()) __builtin_trap();
  }
  (void)varda::ParseImageTag(text);
  if (const auto params = varda::BarcodeTagParameters(text)) {
    if (params->size() > varda::kBarcodeParamsMax) __builtin_trap();
    const varda::BarcodeTagStyle s =
        varda::ReadBarcodeTagStyle(*params, varda::SharedTagKeyLookup());
    // The last byte must stay zero even when a parameter is longer than the array, so that the
    // item can be read as a C string.
    if (s.barcode.item[varda::codes::kItemSize - 1] != 0) __builtin_trap();
  }
  // The second half of the same input serves as the edited text. size / 2 never exceeds the
  // length, so substr cannot throw.
  if (const auto field = varda::WriteBackFieldOf(text)) {
    (void)varda::WriteBackValue(*field, std::string_view(text).substr(size / 2));
  }
  (void)varda::ParseTagID(text);
  (void)varda::QtmlStrToInt(text.c_str());
  (void)varda::strmlen(text.c_str());
  varda::ComposeInputs in;
  in.dataFolder = "/data";
  (void)varda::DecideTextFrame(text, {0, 1, 1, 0}, in);
  return 0;
}
