// Length-prefixed ("Pascal") string helpers of the frame. A length-prefixed string
// is a length byte (0 to 255) followed by that many bytes; its buffer holds 256.
#pragma once

#include <cstddef>

size_t SUstrlen(const char* s);
// NUL-terminated to length-prefixed, in place. A string longer than 255 bytes is
// refused: the result is null and the string is left as it was.
unsigned char* SUctopstr(char* s);
// Length-prefixed to NUL-terminated, in place (the buffer holds length + 1 bytes).
char* SUptocstr(unsigned char* p);
// Appends src to dst; the result is cut at 255 bytes.
unsigned char* SUpstrcat(unsigned char* dst, const unsigned char* src);
// Puts src in front of dst; the result is cut at 255 bytes.
unsigned char* SUpstrinsert(unsigned char* dst, const unsigned char* src);
// memmove that does nothing for a length of 0 or less.
void SUmemmove(void* dst, const void* src, long length);
