// A suite as a host module offers it to the runtime's registry.
#pragma once

#include <cstdint>
#include <string_view>

namespace host {

struct SuiteEntry {
  std::string_view name;  // as the plug-ins' import tables spell it
  int32_t version;
  const void* table;  // struct of function pointers; lives as long as the host
};

}  // namespace host
