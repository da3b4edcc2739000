// Finding the installed font for a run's stored font when the exact one is
// gone: by name, by family and style, by kind (gothic or mincho) and the
// host's font information, in that order.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "merge_engine/snapshot_record.h"

namespace varda {

// One font of the host's font list: its name as the font suite gives it and
// the first three values of its font information, cut to 16 bits.
struct FontListEntry {
  std::string name;
  int16_t info[3] = {0, 0, 0};
};

// 1 gothic, 2 mincho, 0 neither, judged from the name.
int FontKind(std::string_view name);

// The index in fonts of the font for face, or -1 (the run keeps the frame's font).
int32_t FindCSFont(const CSFont& face, std::span<const FontListEntry> fonts);

}  // namespace varda
