/* AI MdMemory Suite: relocatable handles from the host's allocator. */
#ifndef VARDA_SDK_AI_MD_MEMORY_H
#define VARDA_SDK_AI_MD_MEMORY_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kAIMdMemorySuite "AI MdMemory Suite"
#define kAIMdMemorySuiteVersion 1001

typedef struct AIMdMemorySuite {
  /* *h receives a handle of size zeroed bytes; the caller disposes of it. */
  ASErr (*MdMemoryNewHandle)(size_t size, AIMdMemoryHandle* h);
  /* Frees the handle and its block; null is accepted. */
  ASErr (*MdMemoryDisposeHandle)(AIMdMemoryHandle h);
  ASErr (*MdMemoryGetSize)(AIMdMemoryHandle h, size_t* size);
  /* Resizes the block; *h may then point elsewhere. New bytes are zero. */
  ASErr (*MdMemoryResize)(AIMdMemoryHandle h, size_t newSize);
} AIMdMemorySuite;

VARDA_EXTERN_C_END

#endif
