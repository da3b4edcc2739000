// The search comparison with its three options (letter case, character width,
// whole words) and the KEY=VALUE lookup of barcode-tag parameters.
#pragma once

#include <cstddef>
#include <cstdint>

// The width table: 92 full-width Shift-JIS characters (184 bytes) and, at the
// same position, their one-byte forms (92 bytes).
extern const char kWidthTableFull[185];
extern const char kWidthTableHalf[93];

// The one-byte form of the double-byte character (lead, second) when the width
// table holds it, else 0.
unsigned char WidthTableHalfForm(unsigned char lead, unsigned char second);

// Compares a with the first n bytes of b under the search options: caseFlag 0
// folds ASCII case, widthFlag 0 makes the full-width forms of the width table
// equal their one-byte forms. Returns the sign of the first difference, 0 when
// equal. n is in: the bytes of b to compare; out: the bytes of a consumed.
int32_t CStrNCompParam(const char* a, const char* b, int32_t* n, int32_t caseFlag,
                       int32_t widthFlag);

// First position of p in s under the search options, or -1. With wordFlag the
// match must start a word and end one (word bytes: A-Z, a-z, 1-9; not 0).
int32_t CStrFindParam(const char* s, const char* p, int32_t caseFlag, int32_t widthFlag,
                      int32_t wordFlag);

// Value of KEY (ASCII case ignored) in parameters such as ` TYPE=QRCODE
// ITEM="a \"b\""`. Stores at most 511 bytes (and never more than outSize - 1)
// with the escapes \" \t \\ decoded, always NUL-terminated. True when the
// value is not empty.
constexpr size_t kKeyValueMax = 511;
bool CStrFindKeyValue(const char* params, const char* key, char* out,
                      size_t outSize = kKeyValueMax + 1);
