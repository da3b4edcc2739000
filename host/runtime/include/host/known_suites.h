// Every suite name and version that the merge and the tag plug-in import, in
// the merge plug-in's table order, with the tag plug-in's "AI Filter Suite" at
// the end. The registry offers each of them.
#pragma once

#include <cstdint>
#include <span>

namespace host {

struct KnownSuite {
  const char* name;
  int32_t version;
};

std::span<const KnownSuite> importedSuites();

}  // namespace host
