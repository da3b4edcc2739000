/* SP Blocks and SP Access: memory blocks and plug-in access of the host. */
#ifndef VARDA_SDK_SP_SUITES_H
#define VARDA_SDK_SP_SUITES_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kSPBlocksSuite "SP Blocks Suite"
#define kSPBlocksSuiteVersion 2

typedef struct SPBlocksSuite {
  /* *block receives a new block of size bytes; the caller frees it with FreeBlock. */
  ASErr (*AllocateBlock)(size_t size, const char* debugInfo, void** block);
  /* Frees a block of AllocateBlock or ReallocateBlock; null is accepted. */
  ASErr (*FreeBlock)(void* block);
  /* Resizes a block; on success the old pointer is invalid and *newblock owns it. */
  ASErr (*ReallocateBlock)(void* block, size_t newSize, const char* debugInfo, void** newblock);
} SPBlocksSuite;

#define kSPAccessSuite "SP Access Suite"
#define kSPAccessSuiteVersion 3

typedef struct SPAccessSuite {
  /* *name receives the plug-in's name (its module's file name without extension);
   * the host keeps the string while the plug-in is loaded. */
  ASErr (*GetPluginName)(SPPluginRef plugin, const char** name);
  /* *path receives the module's full path (UTF-8), kept by the host as above. */
  ASErr (*GetPluginFilePath)(SPPluginRef plugin, const char** path);
} SPAccessSuite;

VARDA_EXTERN_C_END

#endif
