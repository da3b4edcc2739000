/*
 * Compares, prints and filters error codes, which are either plain numbers or four characters
 * packed into 32 bits.
 */
#include "frame/error_codes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

bool ErrorCodeMatches(const char* codeText, ASErr error) {
  if (codeText == nullptr || codeText[0] == '\0') return false;
  // A digit or minus sign picks the decimal reading; other text needs four characters, and those
  // past the fourth are ignored.
  if ((codeText[0] >= '0' && codeText[0] <= '9') || codeText[0] == '-') {
    char* end = nullptr;
    long v = std::strtol(codeText, &end, 10);
    return end != codeText && v == error;
  }
  if (std::strlen(codeText) < 4) return false;
  return VARDA_FOURCC(codeText[0], codeText[1], codeText[2], codeText[3]) == error;
}

void FormatErrorCode(ASErr error, char* out, size_t capacity) {
  if (out == nullptr || capacity == 0) return;
  auto u = static_cast<ASUInt32>(error);
  ASUInt32 top = u >> 16;
  // A high half of 0 or 0xffff means a small number: -1 is 0xffffffff and prints as "-1", while
  // 0x41424344 prints as "ABCD".
  if (top != 0 && top != 0xffff) {
    char four[5] = {static_cast<char>(u >> 24), static_cast<char>(u >> 16),
                    static_cast<char>(u >> 8), static_cast<char>(u), '\0'};
    std::snprintf(out, capacity, "%s", four);
  } else {
    std::snprintf(out, capacity, "%d", static_cast<int>(error));
  }
}

bool IsReportedResult(ASErr error) {
  return error != kNoErr && error != 1 && error != kSPSuiteNotFoundError;
}
