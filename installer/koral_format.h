// Formats a message-table text with its arguments. The table's texts are
// formats (%s, %d, %ld, %7.1f); arguments are matched by kind so that a text
// whose conversions do not fit its arguments cannot read past them.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

struct FmtArg {
  enum Kind { kStr, kInt, kReal } kind;
  const char* s = nullptr;
  long i = 0;
  double d = 0;
  FmtArg(const char* v) : kind(kStr), s(v) {}  // NOLINT: implicit on purpose
  FmtArg(int v) : kind(kInt), i(v) {}          // NOLINT
  FmtArg(long v) : kind(kInt), i(v) {}         // NOLINT
  FmtArg(double v) : kind(kReal), d(v) {}      // NOLINT
};

// Writes at most n - 1 bytes and a NUL.
void KoralFormat(char* out, size_t n, const char* fmt, std::initializer_list<FmtArg> args);
std::string KoralFormat(const char* fmt, std::initializer_list<FmtArg> args);
