#include "host/text/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace host::text {
namespace {

// One converter per direction and thread; iconv_open is costly and a
// descriptor may not be shared between threads.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  iconv_t get() {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    return cd_;
  }

 private:
  iconv_t cd_;
};

bool isHighSurrogate(char16_t c) {
  return c >= 0xD800 && c < 0xDC00;
}
bool isLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c < 0xE000;
}

}  // namespace

std::string toPlatform(std::u16string_view s, size_t limit, size_t* consumed) {
  thread_local Converter conv("CP932", "UTF-16LE");
  iconv_t cd = conv.get();
  std::string out;
  size_t i = 0;
  char buf[8];
  // Character by character, so that the limit falls between characters and
  // an unconvertible one is replaced, not the rest lost.
  while (i < s.size()) {
    size_t units = 1;
    if (isHighSurrogate(s[i]) && i + 1 < s.size() && isLowSurrogate(s[i + 1])) units = 2;
    unsigned char in[4];
    for (size_t k = 0; k < units; ++k) {
      in[2 * k] = static_cast<unsigned char>(s[i + k] & 0xFF);
      in[2 * k + 1] = static_cast<unsigned char>(s[i + k] >> 8);
    }
    char* inp = reinterpret_cast<char*>(in);
    size_t inLeft = units * 2;
    char* outp = buf;
    size_t outLeft = sizeof buf;
    size_t n;
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1)) {
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      buf[0] = '?';
      n = 1;
    } else {
      n = sizeof buf - outLeft;
    }
    if (limit != std::string::npos && out.size() + n > limit) break;
    out.append(buf, n);
    i += units;
  }
  if (consumed) *consumed = i;
  return out;
}

std::u16string fromPlatform(std::string_view s) {
  thread_local Converter conv("UTF-16LE", "CP932");
  iconv_t cd = conv.get();
  std::u16string out;
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    size_t len = ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
    if (i + len > s.size()) len = 1;
    char in[2] = {s[i], len == 2 ? s[i + 1] : '\0'};
    char* inp = in;
    size_t inLeft = len;
    char buf[8];
    char* outp = buf;
    size_t outLeft = sizeof buf;
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1)) {
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      out.push_back(u'\uFFFD');
    } else {
      for (char* p = buf; p + 1 < outp; p += 2) {
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(p[0]) |
                                            (static_cast<unsigned char>(p[1]) << 8)));
      }
    }
    i += len;
  }
  return out;
}

}  // namespace host::text
