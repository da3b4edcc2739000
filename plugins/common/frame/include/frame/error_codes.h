// How the error report reads string list 16050 and shows a code.
#pragma once

#include <cstddef>

#include "varda_sdk/types.h"

// A code text of the list: beginning with a digit or '-', a decimal number;
// otherwise a four-character code, its first four bytes in reading order (a
// shorter text matches nothing).
bool ErrorCodeMatches(const char* codeText, ASErr error);
// The code as the user sees it: its four characters when the upper 16 bits are
// neither 0 nor all ones, else the decimal number. Always NUL-terminated.
void FormatErrorCode(ASErr error, char* out, size_t capacity);
// 0, 1 and 'S!Fd' are never reported by PluginMain.
bool IsReportedResult(ASErr error);
