// SP Basic, SP Blocks, SP Access, AI Plugin and AI MdMemory.
#include "varda_sdk/sp_suites.h"

#include <cstdlib>
#include <cstring>

#include "host/host.h"
#include "suites.h"
#include "varda_sdk/ai_md_memory.h"
#include "varda_sdk/ai_plugin.h"

namespace host {
namespace {

// Needs a live Host, because the pointer is dereferenced without a check.
Host& h() {
  return *Host::current();
}

// ---- SP Basic
ASErr AcquireSuite(const char* name, ASInt32 version, const void** suite) {
  return h().registry().acquire(name, version, suite);
}
ASErr ReleaseSuite(const char* name, ASInt32 version) {
  return h().registry().release(name, version);
}
ASBoolean IsEqual(const char* a, const char* b) {
  // Null equals nothing here, not even another null.
  return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}
ASErr AllocateBlock(size_t size, void** block) {
  if (block == nullptr) return kSPBadParameterError;
  *block = std::malloc(size == 0 ? 1 : size);
  return *block == nullptr ? kSPOutOfMemoryError : kNoErr;
}
ASErr FreeBlock(void* block) {
  std::free(block);
  return kNoErr;
}
ASErr ReallocateBlock(void* block, size_t size, void** newblock) {
  if (newblock == nullptr) return kSPBadParameterError;
  // A null block makes realloc() allocate a new one. On failure the old block stays valid and
  // *newblock is not written, so the caller still owns what it had.
  void* p = std::realloc(block, size == 0 ? 1 : size);
  if (p == nullptr) return kSPOutOfMemoryError;
  *newblock = p;
  return kNoErr;
}
// Fills the last slot of the basic table, so calling it returns an error instead of jumping
// through a null pointer.
ASErr Undefined() {
  return kSPUnimplementedError;
}
// Not const, because basicSuite() hands it out through a non-const pointer.
SPBasicSuite gBasic = {AcquireSuite, ReleaseSuite,    IsEqual,  AllocateBlock,
                       FreeBlock,    ReallocateBlock, Undefined};

// ---- SP Blocks
ASErr BlocksAllocate(size_t size, const char*, void** block) {
  // The unnamed string argument is ignored; blocks come from the same heap as the basic suite's,
  // so FreeBlock() serves both.
  return AllocateBlock(size, block);
}
ASErr BlocksReallocate(void* block, size_t size, const char*, void** out) {
  return ReallocateBlock(block, size, out);
}
const SPBlocksSuite kBlocks = {
    .AllocateBlock = BlocksAllocate, .FreeBlock = FreeBlock, .ReallocateBlock = BlocksReallocate};

// ---- SP Access
ASErr GetPluginName(SPPluginRef ref, const char** name) {
  LoadedPlugin* p = h().plugin(ref);
  if (p == nullptr || name == nullptr) return kSPBadParameterError;
  *name = p->name.c_str();
  return kNoErr;
}
ASErr GetPluginFilePath(SPPluginRef ref, const char** path) {
  LoadedPlugin* p = h().plugin(ref);
  if (p == nullptr || path == nullptr) return kSPBadParameterError;
  *path = p->path.c_str();
  return kNoErr;
}
const SPAccessSuite kAccess = {.GetPluginName = GetPluginName,
                               .GetPluginFilePath = GetPluginFilePath};

// ---- AI Plugin
ASErr GetPluginOptions(SPPluginRef ref, ASInt32* options) {
  LoadedPlugin* p = h().plugin(ref);
  if (p == nullptr || options == nullptr) return kSPBadParameterError;
  *options = p->options;
  return kNoErr;
}
ASErr SetPluginOptions(SPPluginRef ref, ASInt32 options) {
  LoadedPlugin* p = h().plugin(ref);
  if (p == nullptr) return kSPBadParameterError;
  p->options = options;
  return kNoErr;
}
const AIPluginSuite kPlugin = {.GetPluginOptions = GetPluginOptions,
                               .SetPluginOptions = SetPluginOptions,
                               .GetPluginName = GetPluginName};

// ---- AI MdMemory: a handle points at the block pointer of a small record.
struct MdBlock {
  // Must stay the first member: the handle is the address of this field, and blockOf() casts it
  // back to the whole record. Plug-ins read the block's address through the handle.
  char* data;
  size_t size;
};
MdBlock* blockOf(AIMdMemoryHandle h) {
  return reinterpret_cast<MdBlock*>(h);
}

ASErr NewHandle(size_t size, AIMdMemoryHandle* out) {
  if (out == nullptr) return kSPBadParameterError;
  *out = nullptr;
  auto* b = static_cast<MdBlock*>(std::malloc(sizeof(MdBlock)));
  if (b == nullptr) return kSPOutOfMemoryError;
  // calloc() gives zeroed memory, and one byte is reserved for size 0, while the size recorded
  // below stays 0.
  b->data = static_cast<char*>(std::calloc(size == 0 ? 1 : size, 1));
  if (b->data == nullptr) {
    // The record is freed when its data cannot be allocated, so a failed call leaves nothing
    // behind.
    std::free(b);
    return kSPOutOfMemoryError;
  }
  b->size = size;
  *out = &b->data;
  return kNoErr;
}
ASErr DisposeHandle(AIMdMemoryHandle h) {
  if (h == nullptr) return kNoErr;
  // The data goes first, because its address is stored in the record freed next.
  std::free(blockOf(h)->data);
  std::free(blockOf(h));
  return kNoErr;
}
ASErr GetSize(AIMdMemoryHandle h, size_t* size) {
  if (h == nullptr || size == nullptr) return kSPBadParameterError;
  *size = blockOf(h)->size;
  return kNoErr;
}
ASErr Resize(AIMdMemoryHandle h, size_t size) {
  if (h == nullptr) return kSPBadParameterError;
  MdBlock* b = blockOf(h);
  // The data may move, but the handle stays valid because it points at the record. On failure the
  // old data and size are left as they were.
  auto* p = static_cast<char*>(std::realloc(b->data, size == 0 ? 1 : size));
  if (p == nullptr) return kSPOutOfMemoryError;
  // Clears only the added bytes. Shrinking from 10 to 4 and growing back to 10 zeroes bytes 4 to
  // 9, so old contents do not reappear.
  if (size > b->size) std::memset(p + b->size, 0, size - b->size);
  b->data = p;
  b->size = size;
  return kNoErr;
}
const AIMdMemorySuite kMdMemory = {.MdMemoryNewHandle = NewHandle,
                                   .MdMemoryDisposeHandle = DisposeHandle,
                                   .MdMemoryGetSize = GetSize,
                                   .MdMemoryResize = Resize};

}  // namespace

// Host::send() puts this table in each message, which lets a plug-in acquire its other suites.
SPBasicSuite* basicSuite() {
  return &gBasic;
}

std::vector<SuiteEntry> spSuites() {
  return {{kSPBasicSuite, kSPBasicSuiteVersion, &gBasic},
          {kSPBlocksSuite, kSPBlocksSuiteVersion, &kBlocks},
          {kSPAccessSuite, kSPAccessSuiteVersion, &kAccess},
          {kAIPluginSuite, kAIPluginSuiteVersion, &kPlugin},
          {kAIMdMemorySuite, kAIMdMemorySuiteVersion, &kMdMemory}};
}

}  // namespace host
