// Byte-string helpers for Shift-JIS text, shared by both plug-ins.
//
// Every string is NUL-terminated unless it is a length-prefixed string (one
// length byte, then at most 255 bytes). A null pointer reads as an empty string.
#pragma once

#include <cstddef>
#include <cstdint>

// A lead byte starts a double-byte character; the byte after it is its second
// byte. Every other byte (0x80, half-width katakana 0xA0-0xDF, 0xFD-0xFF
// included) is a character by itself.
constexpr bool IsSJISLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Length of s, counting at most 32000 bytes.
int32_t CStrLeng(const char* s);

// Unsigned byte comparison of at most 32000 bytes: -1, 0 or 1. When one string
// ends first the longer one is the greater.
int32_t CStrComp(const char* a, const char* b);

// 0 when the first n bytes of a and b hold the same characters (a double-byte
// character compared as a unit; fold makes ASCII capitals equal small
// letters), non-zero otherwise. Stops at the terminator of either string.
int32_t CStrNComp(const char* a, const char* b, int32_t n, bool fold);

// 0 when a and b are equal ignoring ASCII case.
int32_t stricmp(const char* a, const char* b);

// First byte position at which p occurs in s, byte by byte; -1 when there is
// none or either is null. With fold, ASCII case is ignored.
int32_t CStrFind(const char* s, const char* p);
int32_t CStrFind(const char* s, const char* p, bool fold);

// What byte i of s is, scanning from the start: 0 a character by itself, 1 a
// lead byte, 2 a second byte. Positions at or past the terminator give 0.
int32_t NCharIsKanji(const char* s, int32_t i);

// Length-prefixed p into dst as a NUL-terminated string of at most size - 1
// bytes. Nothing is written when size is 0.
void PtoCStr(char* dst, const unsigned char* p, size_t size);

// NUL-terminated s into the length-prefixed dst of size bytes (length byte
// included), at most size - 1 bytes and never more than 255.
void CtoPStr(unsigned char* dst, const char* s, size_t size);
