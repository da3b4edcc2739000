// The host's Unicode string suite: platform text (CP932) and UTF-8 in and out,
// UTF-16 lengths and units. Offered to the registry as a SuiteEntry.
#pragma once

#include "host/suite_entry.h"
#include "varda_sdk/ai_unicode_string.h"

namespace host {

// The suite's table; lives as long as the program.
const AIUnicodeStringSuite& UnicodeStringSuite();

// "AI Unicode String Suite" version 1006 for the registry.
SuiteEntry unicodeStringSuiteEntry();

}  // namespace host
