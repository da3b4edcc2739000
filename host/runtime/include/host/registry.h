// The suite registry: every suite the host offers, by name and version. The
// basic suite's AcquireSuite and ReleaseSuite come here.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "host/suite_entry.h"
#include "varda_sdk/types.h"

namespace host {

class SuiteRegistry {
 public:
  // Offers a suite; an entry of the same name and version is replaced, so a host
  // module can take over a suite that was only a placeholder.
  void add(const SuiteEntry& entry);
  // The same for every entry of a host module's list.
  void addAll(std::span<const SuiteEntry> entries) {
    for (const SuiteEntry& e : entries) add(e);
  }
  // Takes a suite away (tests of missing suites). Returns whether it was there.
  bool remove(std::string_view name, int32_t version);
  // Placeholders for every name and version the plug-ins import: an empty table,
  // so that they start before every host module exists. Existing entries stay.
  void addImportPlaceholders();

  // kSPSuiteNotFoundError (and *table null) for an unknown name or version.
  ASErr acquire(const char* name, int32_t version, const void** table);
  // kSPSuiteNotFoundError for a suite not held.
  ASErr release(const char* name, int32_t version);

  bool has(std::string_view name, int32_t version) const;
  const void* table(std::string_view name, int32_t version) const;
  bool isPlaceholder(std::string_view name, int32_t version) const;
  // Acquisitions not yet released.
  int held(std::string_view name, int32_t version) const;
  // Every AcquireSuite call so far, successful or not.
  long acquireCalls() const { return acquireCalls_; }
  size_t size() const { return suites_.size(); }

 private:
  struct Slot {
    const void* table = nullptr;
    bool placeholder = false;
    int held = 0;
  };
  using Key = std::pair<std::string, int32_t>;
  const Slot* find(std::string_view name, int32_t version) const;

  std::map<Key, Slot> suites_;
  long acquireCalls_ = 0;
};

}  // namespace host
