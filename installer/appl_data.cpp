/*
 * Keeps the installer's strings as records appended to one byte store, and finds them again by
 * walking from record to record. The first match wins, so adding an id twice does not change what
 * GetResString returns.
 */
#include "appl_data.h"

#include <cstring>

#include "univstr.h"

APPLDATAREC ApplData{};

void ResetApplData() {
  ApplData = APPLDATAREC{};
}

void AddSetString(WORD id, const char* text) {
  if (text == nullptr) return;
  // The limit leaves room for the NUL: 65534 + 1 still fits the 16-bit size.
  size_t len = strnlen(text, 65534);
  if (len == 0) return;
  // Record: id, size (text length with its NUL), then the text.
  uint16_t size = static_cast<uint16_t>(len + 1);
  auto& s = ApplData.hStrList;
  s.push_back(static_cast<unsigned char>(id & 0xFF));
  s.push_back(static_cast<unsigned char>(id >> 8));
  s.push_back(static_cast<unsigned char>(size & 0xFF));
  s.push_back(static_cast<unsigned char>(size >> 8));
  s.insert(s.end(), text, text + len);
  s.push_back(0);
  ApplData.hStrSize = static_cast<int32_t>(s.size());
}

void AddResString(WORD id) {
  char text[kTextLen];
  long n = KoralLoadString(id + ApplData.fLanguage, text, kTextLen - 1);
  text[n < kTextLen ? n : kTextLen - 1] = 0;
  AddSetString(id, text);
}

void GetResString(WORD id, char text[kTextLen]) {
  text[0] = 0;
  const auto& s = ApplData.hStrList;
  size_t pos = 0;
  while (pos + 4 <= s.size()) {
    WORD rid = static_cast<WORD>(s[pos] | (s[pos + 1] << 8));
    size_t size = static_cast<size_t>(s[pos + 2] | (s[pos + 3] << 8));
    pos += 4;
    if (pos + size > s.size()) return;
    if (rid == id) {
      // A longer text is cut to kTextLen, with its last byte made the NUL.
      size_t n = size < kTextLen ? size : kTextLen;
      memcpy(text, &s[pos], n);
      text[kTextLen - 1] = 0;
      text[n - 1] = 0;
      return;
    }
    pos += size;
  }
}
