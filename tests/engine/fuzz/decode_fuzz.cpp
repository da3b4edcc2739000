// Arbitrary text as the hexadecimal value of a "QVTag": both readers of it
// must stay inside their buffers whatever it holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "merge_engine/image_tag.h"
#include "merge_engine/snapshot_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  varda::stImageTag tag = varda::MakeImageTag("<!--varda:image-->", {1, 2, 3, 4});
  varda::DecodeTag(text, tag);
  const std::string cstr(text);
  varda::DecodeTag(cstr.c_str(), tag);
  if (varda::ImageTagText(tag).size() >= varda::kImageTagTextSize) __builtin_trap();

  varda::CSTextRecord record;
  if (varda::DecodeSnapshot(text, record) == varda::SnapshotStatus::Ok) {
    // What reads back must write back to a record of the same shape.
    varda::CSTextRecord again;
    if (varda::DecodeSnapshot(varda::EncodeSnapshot(record), again) != varda::SnapshotStatus::Ok ||
        again.runs.size() != record.runs.size()) {
      __builtin_trap();
    }
  }
  return 0;
}
