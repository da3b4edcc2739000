// CP932 (Shift-JIS) bytes for tests, converted by iconv rather than by the
// plug-ins' or the host's own converters, so that a test checks them against
// an independent reader.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

// in converted from one iconv encoding to another. Conversion stops at the
// first sequence that does not convert, keeping what came before (a test's
// expected text then shows the cut); "<no converter>" when iconv has none.
inline std::string Iconv(const char* to, const char* from, std::string_view in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return "<no converter>";
  std::string out(in.size() * 4 + 4, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  out.resize(out.size() - dstLeft);
  return out;
}

inline std::string Cp932FromUtf8(std::string_view utf8) {
  return Iconv("CP932", "UTF-8", utf8);
}
inline std::string Utf8FromCp932(std::string_view cp932) {
  return Iconv("UTF-8", "CP932", cp932);
}
