/*
 * Compares and searches Shift-JIS text with optional matching across letter case and character
 * width, and picks key values out of a parameter string. TakeChar reads one character and
 * normalises it, CStrNCompParam compares two strings character by character with it, and
 * CStrFindParam tries that comparison at successive positions. A flag of 0 for case or width means
 * that the difference is ignored. Because matching characters may differ in byte length, lengths
 * in the two strings are counted apart.
 */
#include "varda_units/search_param.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "varda_units/sjis_string.h"

// Full-width Shift-JIS forms and their one-byte forms, pair by pair: the ten
// digits, the 26 capitals, the 26 small letters, then ! " # $ % & ' ( ) = ~ |
// yen [ ] { } < > @ * + - _ , . ^ ; : and the middle dot (half-width 0xA5).
// Checked against the system's CP932 converter by the unit tests.
const char kWidthTableFull[185] =
    "\x82\x4F\x82\x50\x82\x51\x82\x52\x82\x53\x82\x54\x82\x55\x82\x56\x82\x57\x82\x58"
    "\x82\x60\x82\x61\x82\x62\x82\x63\x82\x64\x82\x65\x82\x66\x82\x67\x82\x68\x82\x69"
    "\x82\x6A\x82\x6B\x82\x6C\x82\x6D\x82\x6E\x82\x6F\x82\x70\x82\x71\x82\x72\x82\x73"
    "\x82\x74\x82\x75\x82\x76\x82\x77\x82\x78\x82\x79\x82\x81\x82\x82\x82\x83\x82\x84"
    "\x82\x85\x82\x86\x82\x87\x82\x88\x82\x89\x82\x8A\x82\x8B\x82\x8C\x82\x8D\x82\x8E"
    "\x82\x8F\x82\x90\x82\x91\x82\x92\x82\x93\x82\x94\x82\x95\x82\x96\x82\x97\x82\x98"
    "\x82\x99\x82\x9A\x81\x49\x81\x68\x81\x94\x81\x90\x81\x93\x81\x95\x81\x66\x81\x69"
    "\x81\x6A\x81\x81\x81\x60\x81\x62\x81\x8F\x81\x6D\x81\x6E\x81\x6F\x81\x70\x81\x83"
    "\x81\x84\x81\x97\x81\x96\x81\x7B\x81\x7C\x81\x51\x81\x43\x81\x44\x81\x4F\x81\x47"
    "\x81\x46\x81\x45";
const char kWidthTableHalf[93] =
    "0123456789"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "abcdefghijklmnopqrstuvwxyz"
    "!\"#$%&'()=~|\\[]{}<>@*+-_,.^;:\xA5";

namespace {

constexpr int kWidthPairs = 92;

bool IsWordByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '1' && c <= '9');
}

// One character of s at its start, normalised under the search options.
// Returns the bytes of s it took (0 at the terminator).
int TakeChar(const char* s, int32_t caseFlag, int32_t widthFlag, unsigned char out[2],
             int* outLen) {
  const auto c = static_cast<unsigned char>(s[0]);
  if (c == 0) return 0;
  const auto c2 = static_cast<unsigned char>(s[1]);
  int taken = 1;
  out[0] = c;
  *outLen = 1;
  // A lead byte just before the terminator is taken as a single byte, so the caller never steps
  // past the end.
  if (IsSJISLeadByte(c) && c2 != 0) {
    taken = 2;
    out[1] = c2;
    *outLen = 2;
    if (widthFlag == 0) {
      if (const unsigned char half = WidthTableHalfForm(c, c2); half != 0) {
        out[0] = half;
        *outLen = 1;
      }
    }
  }
  // Runs after the width step, so a full-width capital is folded only when width is ignored too.
  if (*outLen == 1 && caseFlag == 0 && out[0] >= 'A' && out[0] <= 'Z') {
    out[0] = static_cast<unsigned char>(out[0] - 'A' + 'a');
  }
  return taken;
}

// Orders by unsigned bytes; if one character is the start of the other, the shorter comes first.
int CompareChars(const unsigned char* a, int la, const unsigned char* b, int lb) {
  const int common = std::min(la, lb);
  for (int k = 0; k < common; ++k) {
    if (a[k] != b[k]) return a[k] < b[k] ? -1 : 1;
  }
  if (la != lb) return la < lb ? -1 : 1;
  return 0;
}

}  // namespace

// Entry k takes bytes 2k and 2k + 1 of the full-width table and byte k of the half-width one.
// Returns 0 when the pair is not listed, which no listed form uses.
unsigned char WidthTableHalfForm(unsigned char lead, unsigned char second) {
  for (int k = 0; k < kWidthPairs; ++k) {
    if (static_cast<unsigned char>(kWidthTableFull[2 * k]) == lead &&
        static_cast<unsigned char>(kWidthTableFull[2 * k + 1]) == second) {
      return static_cast<unsigned char>(kWidthTableHalf[k]);
    }
  }
  return 0;
}

// On entry *n limits the bytes taken from b; on return it holds the bytes of a that matched. With
// both flags 0, a full-width "A" against "a" and *n of 1 returns 0 and sets *n to 2. A null n
// counts as a limit of 0 and compares equal.
int32_t CStrNCompParam(const char* a, const char* b, int32_t* n, int32_t caseFlag,
                       int32_t widthFlag) {
  if (a == nullptr) a = "";
  if (b == nullptr) b = "";
  const int32_t limit = n == nullptr ? 0 : *n;
  int32_t ia = 0;
  int32_t ib = 0;
  while (ib < limit) {
    unsigned char ca[2];
    unsigned char cb[2];
    int la = 0;
    int lb = 0;
    const int ta = TakeChar(a + ia, caseFlag, widthFlag, ca, &la);
    const int tb = TakeChar(b + ib, caseFlag, widthFlag, cb, &lb);
    if (ta == 0 || tb == 0) break;
    if (const int cmp = CompareChars(ca, la, cb, lb); cmp != 0) {
      if (n != nullptr) *n = ia;
      return cmp;
    }
    ia += ta;
    ib += tb;
  }
  if (n != nullptr) *n = ia;
  // The limit was reached without a difference. Otherwise a string ended early, and the one with
  // text left is the greater.
  if (ib >= limit) return 0;
  if (a[ia] != '\0') return 1;
  if (b[ib] != '\0') return -1;
  return 0;
}

int32_t CStrFindParam(const char* s, const char* p, int32_t caseFlag, int32_t widthFlag,
                      int32_t wordFlag) {
  if (s == nullptr || p == nullptr) return -1;
  const auto lp = static_cast<int32_t>(std::min<size_t>(std::strlen(p), INT32_MAX));
  size_t i = 0;
  while (s[i] != '\0' && i < INT32_MAX) {
    // Set again for each try, because the comparison overwrites it with the length matched in s.
    int32_t n = lp;
    if (CStrNCompParam(s + i, p, &n, caseFlag, widthFlag) == 0) {
      // n is now a length in s, so s[i + n] is the byte just after the match.
      if (wordFlag == 0 || !IsWordByte(static_cast<unsigned char>(s[i + n]))) {
        return static_cast<int32_t>(i);
      }
    }
    const auto c = static_cast<unsigned char>(s[i]);
    // Steps over whole characters, so a match cannot start at the second byte of a pair.
    i += (IsSJISLeadByte(c) && s[i + 1] != '\0') ? 2 : 1;
    // In word mode the rest of the word is skipped, so matches start only at its beginning: "cat"
    // in "concat cat" is found at 7, not at 3.
    if (wordFlag != 0 && IsWordByte(c)) {
      while (IsWordByte(static_cast<unsigned char>(s[i]))) ++i;
    }
  }
  return -1;
}

// Copies the value of key into out, cut to fit and NUL-terminated. Returns false for a missing key
// and also for an empty value.
bool CStrFindKeyValue(const char* params, const char* key, char* out, size_t outSize) {
  if (out == nullptr || outSize == 0) return false;
  out[0] = '\0';
  if (params == nullptr || key == nullptr) return false;
  // The leading space stops key from matching the tail of a longer key, so the first key in params
  // needs a space before it too.
  std::string pattern = std::string(" ") + key + "=";
  int32_t pos = CStrFind(params, pattern.c_str(), true);
  if (pos < 0) {
    pattern = std::string(" ") + key + " =";
    pos = CStrFind(params, pattern.c_str(), true);
  }
  if (pos < 0) return false;
  const char* q = params + pos + pattern.size();
  // One space after the equals sign is allowed. An unquoted value then ends at the next space, a
  // quoted one at its closing quote.
  if (*q == ' ') ++q;
  char end = ' ';
  if (*q == '"') {
    end = '"';
    ++q;
  }
  const size_t cap = std::min(kKeyValueMax, outSize - 1);
  size_t w = 0;
  while (*q != '\0' && *q != end) {
    char c = *q;
    // An escaped pair is taken as one, so that \" inside quotes does not end
    // the value.
    if (c == '\\' && (q[1] == '"' || q[1] == 't' || q[1] == '\\')) {
      c = q[1] == 't' ? '\t' : q[1];
      q += 2;
    } else {
      ++q;
    }
    if (w < cap) out[w++] = c;
  }
  out[w] = '\0';
  return w > 0;
}
