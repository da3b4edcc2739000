// Arbitrary input as the hexadecimal value of a "QVTag": both readers of it
// must stay inside their buffers whatever it holds. The first byte picks how
// the rest is used: as the text itself, or as patches over a valid snapshot
// (so that the run reader is reached, not only the header checks).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "merge_engine/hex_codec.h"
#include "merge_engine/image_tag.h"
#include "merge_engine/snapshot_record.h"

namespace {

std::vector<uint8_t> ValidSnapshot() {
  varda::CSTextRecord rec;
  rec.runs.resize(2);
  rec.runs[0].text = "Dear ";
  rec.runs[0].font.name = "Font-Regular";
  rec.runs[1].text = "<!--Name-->";
  rec.runs[1].paint.fill.kind = 4;
  return varda::WriteSnapshot(rec);
}

void CheckSnapshot(std::string_view hex) {
  varda::CSTextRecord record;
  if (varda::DecodeSnapshot(hex, record) != varda::SnapshotStatus::Ok) return;
  // What reads back must write back to a record of the same shape.
  varda::CSTextRecord again;
  if (varda::DecodeSnapshot(varda::EncodeSnapshot(record), again) != varda::SnapshotStatus::Ok ||
      again.runs.size() != record.runs.size()) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] & 1) {
    varda::stImageTag tag = varda::MakeImageTag("<!--varda:image-->", {1, 2, 3, 4});
    varda::DecodeTag(text, tag);
    const std::string cstr(text);
    varda::DecodeTag(cstr.c_str(), tag);
    if (varda::ImageTagText(tag).size() >= varda::kImageTagTextSize) __builtin_trap();
    CheckSnapshot(text);
    return 0;
  }
  // Patches: two bytes of offset, one byte of value, repeated; a final odd
  // byte cuts the record to a length.
  static const std::vector<uint8_t> valid = ValidSnapshot();
  std::vector<uint8_t> bytes = valid;
  size_t i = 0;
  for (; i + 3 <= text.size(); i += 3) {
    const size_t at =
        (static_cast<uint8_t>(text[i]) | (static_cast<uint8_t>(text[i + 1]) << 8)) % bytes.size();
    bytes[at] = static_cast<uint8_t>(text[i + 2]);
  }
  if (i < text.size()) bytes.resize(static_cast<uint8_t>(text[i]) * 64u % (bytes.size() + 1));
  CheckSnapshot(varda::EncodeHex(bytes));
  return 0;
}
