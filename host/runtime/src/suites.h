// The C tables of the runtime's own suites (internal to the runtime).
#pragma once

#include <vector>

#include "host/suite_entry.h"
#include "varda_sdk/basic.h"

namespace host {

SPBasicSuite* basicSuite();
std::vector<SuiteEntry> spSuites();      // SP Basic, SP Blocks, SP Access, AI Plugin, AI MdMemory
std::vector<SuiteEntry> eventSuites();   // AI Menu, AI Notifier, AI Timer, AI Preference
std::vector<SuiteEntry> actionSuites();  // AI Action Manager

}  // namespace host
