// Zero-filled resizable blocks, sized in multiples of a unit so that growing
// one a little at a time does not reallocate on every step.
#pragma once

#include <cstddef>

#include "varda_sdk/types.h"

struct AidbBlock {
  char* data;   // size bytes, zero-filled when made and when grown
  size_t size;  // bytes held
};
typedef AidbBlock* AidbHandle;

// A new block of size rounded up to a multiple of unit (unit 0: no rounding),
// every byte 0; null when the memory cannot be had.
AidbHandle AidbNewHandleClear(size_t size, size_t unit);

// Grows the block to size rounded up to a multiple of unit when it is smaller;
// never shrinks it. kSPOutOfMemoryError (block unchanged) when it cannot grow.
ASErr AidbSetHandleSize(AidbHandle block, size_t size, size_t unit);

void AidbDisposeHandle(AidbHandle block);
