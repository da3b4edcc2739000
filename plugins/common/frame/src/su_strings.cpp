/*
 * Converts between C strings and length-prefixed Pascal strings in place and edits the latter,
 * whose length byte caps them at 255 characters.
 */
#include "frame/su_strings.h"

#include <cstring>

size_t SUstrlen(const char* s) {
  return s == nullptr ? 0 : std::strlen(s);
}

unsigned char* SUctopstr(char* s) {
  if (s == nullptr) return nullptr;
  size_t n = std::strlen(s);
  // Longer text doesn't fit the length byte and is left unchanged. Otherwise the count takes the
  // terminator's room, so the buffer needn't grow: "abc" becomes 3, a, b, c.
  if (n > 255) return nullptr;
  std::memmove(s + 1, s, n);
  auto* p = reinterpret_cast<unsigned char*>(s);
  p[0] = static_cast<unsigned char>(n);
  return p;
}

char* SUptocstr(unsigned char* p) {
  if (p == nullptr) return nullptr;
  size_t n = p[0];
  std::memmove(p, p + 1, n);
  p[n] = '\0';
  return reinterpret_cast<char*>(p);
}

unsigned char* SUpstrcat(unsigned char* dst, const unsigned char* src) {
  if (dst == nullptr || src == nullptr) return dst;
  size_t have = dst[0];
  size_t add = src[0];
  // What doesn't fit is cut from src: 250 + 10 adds only 5.
  if (have + add > 255) add = 255 - have;
  std::memmove(dst + 1 + have, src + 1, add);
  dst[0] = static_cast<unsigned char>(have + add);
  return dst;
}

unsigned char* SUpstrinsert(unsigned char* dst, const unsigned char* src) {
  if (dst == nullptr || src == nullptr) return dst;
  size_t add = src[0];
  size_t keep = dst[0];
  if (add > 255) add = 255;
  // Here dst loses its tail instead: inserting 10 before 250 keeps 245.
  if (add + keep > 255) keep = 255 - add;
  // Open the gap first, or src would overwrite the start of dst.
  std::memmove(dst + 1 + add, dst + 1, keep);
  std::memmove(dst + 1, src + 1, add);
  dst[0] = static_cast<unsigned char>(add + keep);
  return dst;
}

void SUmemmove(void* dst, const void* src, long length) {
  if (length <= 0 || dst == nullptr || src == nullptr) return;
  std::memmove(dst, src, static_cast<size_t>(length));
}
