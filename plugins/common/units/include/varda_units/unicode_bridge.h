// Conversions that the plug-ins leave to the host's Unicode strings. The
// plug-in passes in the suite it acquired; tests pass any table with the same
// functions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "varda_sdk/ai_unicode_string.h"

// Platform-encoded text (Shift-JIS) as UTF-8. Bytes that are not Shift-JIS
// come back as U+FFFD; empty when the suite fails.
std::string PlatformToUTF8(const AIUnicodeStringSuite& suite, std::string_view text);

// UTF-8 as platform-encoded text; characters without a form are left out.
std::string UTF8ToPlatform(const AIUnicodeStringSuite& suite, std::string_view text);

// The length in UTF-16 units of UTF-8 text as the host holds it; -1 when the
// suite fails.
int32_t UTF8LengthInUTF16(const AIUnicodeStringSuite& suite, std::string_view text);
