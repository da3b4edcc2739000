/*
 * Maps a suite's exact name and version to its function table and counts how often it is held.
 * Placeholders let a plug-in acquire known suites that the host does not implement;
 * isPlaceholder() tells them from real ones.
 */
#include "host/registry.h"

#include "host/known_suites.h"

namespace host {
namespace {
// What a placeholder answers with: a table nobody calls into yet. Large enough for
// any suite struct to be read without leaving the array.
const void* const kEmptyTable[256] = {};
}  // namespace

// Replaces a placeholder in the same slot and leaves its held count unchanged.
void SuiteRegistry::add(const SuiteEntry& entry) {
  Slot& s = suites_[Key(std::string(entry.name), entry.version)];
  s.table = entry.table;
  s.placeholder = false;
}

bool SuiteRegistry::remove(std::string_view name, int32_t version) {
  return suites_.erase(Key(std::string(name), version)) > 0;
}

void SuiteRegistry::addImportPlaceholders() {
  for (const KnownSuite& k : importedSuites()) {
    // try_emplace leaves an existing entry alone, so a real suite is not overwritten by a
    // placeholder.
    auto [it, inserted] = suites_.try_emplace(Key(k.name, k.version));
    if (inserted) {
      it->second.table = kEmptyTable;
      it->second.placeholder = true;
    }
  }
}

const SuiteRegistry::Slot* SuiteRegistry::find(std::string_view name, int32_t version) const {
  auto it = suites_.find(Key(std::string(name), version));
  return it == suites_.end() ? nullptr : &it->second;
}

ASErr SuiteRegistry::acquire(const char* name, int32_t version, const void** table) {
  // Counts each request, including those that fail below.
  ++acquireCalls_;
  if (table != nullptr) *table = nullptr;
  if (name == nullptr || table == nullptr) return kSPBadParameterError;
  auto it = suites_.find(Key(name, version));
  if (it == suites_.end()) return kSPSuiteNotFoundError;
  // Each success needs its own release: after two acquires the count is 2. Placeholders are
  // counted too.
  ++it->second.held;
  *table = it->second.table;
  return kNoErr;
}

ASErr SuiteRegistry::release(const char* name, int32_t version) {
  if (name == nullptr) return kSPBadParameterError;
  auto it = suites_.find(Key(name, version));
  // Releasing a suite that is not held gives the same error as an unknown one, so the count cannot
  // fall below zero.
  if (it == suites_.end() || it->second.held <= 0) return kSPSuiteNotFoundError;
  --it->second.held;
  return kNoErr;
}

bool SuiteRegistry::has(std::string_view name, int32_t version) const {
  return find(name, version) != nullptr;
}

const void* SuiteRegistry::table(std::string_view name, int32_t version) const {
  const Slot* s = find(name, version);
  return s == nullptr ? nullptr : s->table;
}

bool SuiteRegistry::isPlaceholder(std::string_view name, int32_t version) const {
  const Slot* s = find(name, version);
  return s != nullptr && s->placeholder;
}

int SuiteRegistry::held(std::string_view name, int32_t version) const {
  const Slot* s = find(name, version);
  return s == nullptr ? 0 : s->held;
}

}  // namespace host
