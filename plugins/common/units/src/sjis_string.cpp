/*
 * Measures, compares and searches NUL-terminated byte strings that may hold Shift-JIS text, and
 * copies between them and length-prefixed strings. Comparisons go by unsigned byte value, so bytes
 * above 0x7F sort after ASCII even where char is signed. Null counts as an empty string, except in
 * a search, where it finds nothing. No state is kept between calls.
 */
#include "varda_units/sjis_string.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kMaxLength = 32000;

unsigned char Byte(const char* s, int32_t i) {
  return static_cast<unsigned char>(s[i]);
}

unsigned char FoldAscii(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

}  // namespace

int32_t CStrLeng(const char* s) {
  if (s == nullptr) return 0;
  int32_t n = 0;
  while (n < kMaxLength && s[n] != '\0') ++n;
  return n;
}

int32_t CStrComp(const char* a, const char* b) {
  if (a == nullptr) a = "";
  if (b == nullptr) b = "";
  for (int32_t i = 0; i < kMaxLength; ++i) {
    const unsigned char ca = Byte(a, i);
    const unsigned char cb = Byte(b, i);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
  return 0;
}

// Compares at most n bytes and gives -1, 0 or 1. With fold, A to Z equal a to z, but only outside
// double-byte characters.
int32_t CStrNComp(const char* a, const char* b, int32_t n, bool fold) {
  if (a == nullptr) a = "";
  if (b == nullptr) b = "";
  int32_t k = 0;
  while (k < n) {
    const unsigned char ca = Byte(a, k);
    const unsigned char cb = Byte(b, k);
    if (IsSJISLeadByte(ca)) {
      // The two bytes of a double-byte character are compared as they stand:
      // its second byte may look like an ASCII letter but is not one.
      if (ca != cb) return ca < cb ? -1 : 1;
      // When n ends between the two bytes, only the lead bytes are compared, and they were equal.
      if (k + 1 >= n) return 0;
      const unsigned char sa = Byte(a, k + 1);
      const unsigned char sb = Byte(b, k + 1);
      if (sa != sb) return sa < sb ? -1 : 1;
      if (sa == 0) return 0;
      k += 2;
      continue;
    }
    const unsigned char fa = fold ? FoldAscii(ca) : ca;
    const unsigned char fb = fold ? FoldAscii(cb) : cb;
    if (fa != fb) return fa < fb ? -1 : 1;
    if (ca == 0) return 0;
    ++k;
  }
  return 0;
}

int32_t stricmp(const char* a, const char* b) {
  const size_t la = a == nullptr ? 0 : std::strlen(a);
  // One byte beyond a takes in its terminator: "ab" against "abc" compares 3 bytes and gives -1 at
  // 0 against 'c'.
  const int32_t n = static_cast<int32_t>(std::min<size_t>(la, INT32_MAX - 1)) + 1;
  return CStrNComp(a, b, n, true);
}

int32_t CStrFind(const char* s, const char* p) {
  return CStrFind(s, p, false);
}

int32_t CStrFind(const char* s, const char* p, bool fold) {
  if (s == nullptr || p == nullptr) return -1;
  const size_t lp = std::strlen(p);
  for (size_t i = 0; s[i] != '\0' && i < INT32_MAX; ++i) {
    size_t j = 0;
    while (j < lp && s[i + j] != '\0') {
      const unsigned char cs = static_cast<unsigned char>(s[i + j]);
      const unsigned char cp = static_cast<unsigned char>(p[j]);
      if (fold ? FoldAscii(cs) != FoldAscii(cp) : cs != cp) break;
      ++j;
    }
    if (j == lp) return static_cast<int32_t>(i);
  }
  return -1;
}

// Gives 1 for a lead byte at i, 2 for a second byte, else 0. The walk starts at the beginning
// because a byte's value alone does not tell its role: in 0x83 0x41, index 1 gives 2, not a plain
// 'A'.
int32_t NCharIsKanji(const char* s, int32_t i) {
  if (s == nullptr || i < 0) return 0;
  int32_t j = 0;
  while (j < i) {
    const unsigned char c = Byte(s, j);
    if (c == 0) return 0;
    if (IsSJISLeadByte(c)) {
      if (s[j + 1] == '\0') return 0;
      if (j + 1 == i) return 2;
      j += 2;
    } else {
      ++j;
    }
  }
  return IsSJISLeadByte(Byte(s, i)) ? 1 : 0;
}

void PtoCStr(char* dst, const unsigned char* p, size_t size) {
  if (dst == nullptr || size == 0) return;
  size_t n = p == nullptr ? 0 : p[0];
  // size includes the terminator: a count of 10 with size 4 copies 3 bytes.
  n = std::min(n, size - 1);
  if (n > 0) std::memcpy(dst, p + 1, n);
  dst[n] = '\0';
}

void CtoPStr(unsigned char* dst, const char* s, size_t size) {
  if (dst == nullptr || size == 0) return;
  size_t n = s == nullptr ? 0 : std::strlen(s);
  // The length byte takes one place of size and can count no further than 255.
  n = std::min({n, size - 1, size_t{255}});
  if (n > 0) std::memcpy(dst + 1, s, n);
  dst[0] = static_cast<unsigned char>(n);
}
