// The C tables of the runtime's own suites (internal to the runtime).
#pragma once

#include <vector>

#include "host/suite_entry.h"
#include "varda_sdk/basic.h"

namespace host {

SPBasicSuite* basic_suite();
std::vector<SuiteEntry> sp_suites();      // SP Basic, SP Blocks, SP Access, AI Plugin, AI MdMemory
std::vector<SuiteEntry> event_suites();   // AI Menu, AI Notifier, AI Timer, AI Preference
std::vector<SuiteEntry> action_suites();  // AI Action Manager

}  // namespace host
