/* The basic suite: how a plug-in reaches every other suite. */
#ifndef VARDA_SDK_BASIC_H
#define VARDA_SDK_BASIC_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kSPBasicSuite "SP Basic Suite"
#define kSPBasicSuiteVersion 4

typedef struct SPBasicSuite {
  /* Looks a suite up by name and version; *suite receives the function table,
   * which stays valid until the matching Release. Unknown: kSPSuiteNotFoundError. */
  ASErr (*AcquireSuite)(const char* name, ASInt32 version, const void** suite);
  /* Gives back one acquisition; the table may go with the last. */
  ASErr (*ReleaseSuite)(const char* name, ASInt32 version);
  /* Non-zero when the two NUL-terminated strings are equal. */
  ASBoolean (*IsEqual)(const char* token1, const char* token2);
  /* Blocks from the host's allocator; the caller frees them with FreeBlock. */
  ASErr (*AllocateBlock)(size_t size, void** block);
  /* Frees a block of AllocateBlock or ReallocateBlock (null: nothing). */
  ASErr (*FreeBlock)(void* block);
  /* *newblock replaces block, which the caller no longer frees; on failure block stays the
   * caller's, unchanged. */
  ASErr (*ReallocateBlock)(void* block, size_t newSize, void** newblock);
  ASErr (*Undefined)(void);
} SPBasicSuite;

VARDA_EXTERN_C_END

#endif
