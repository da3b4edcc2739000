#include "varda_units/aidb_handle.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// size rounded up to a multiple of unit; false when that does not fit size_t.
bool RoundUp(size_t size, size_t unit, size_t* rounded) {
  if (unit == 0 || size % unit == 0) {
    *rounded = size;
    return true;
  }
  const size_t extra = unit - size % unit;
  if (size > std::numeric_limits<size_t>::max() - extra) return false;
  *rounded = size + extra;
  return true;
}

}  // namespace

AidbHandle AidbNewHandleClear(size_t size, size_t unit) {
  size_t rounded = 0;
  if (!RoundUp(size, unit, &rounded)) return nullptr;
  auto* block = static_cast<AidbBlock*>(std::malloc(sizeof(AidbBlock)));
  if (block == nullptr) return nullptr;
  // One byte at least, so that an empty block still has a valid address.
  block->data = static_cast<char*>(std::calloc(rounded == 0 ? 1 : rounded, 1));
  if (block->data == nullptr) {
    std::free(block);
    return nullptr;
  }
  block->size = rounded;
  return block;
}

ASErr AidbSetHandleSize(AidbHandle block, size_t size, size_t unit) {
  if (block == nullptr) return kSPBadParameterError;
  if (size <= block->size) return kNoErr;
  size_t rounded = 0;
  if (!RoundUp(size, unit, &rounded)) return kSPOutOfMemoryError;
  auto* grown = static_cast<char*>(std::realloc(block->data, rounded));
  if (grown == nullptr) return kSPOutOfMemoryError;
  std::memset(grown + block->size, 0, rounded - block->size);
  block->data = grown;
  block->size = rounded;
  return kNoErr;
}

void AidbDisposeHandle(AidbHandle block) {
  if (block == nullptr) return;
  std::free(block->data);
  std::free(block);
}
