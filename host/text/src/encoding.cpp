#include "host/text/encoding.h"

#include <iconv.h>

#include <algorithm>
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
  // UTF-16LE bytes, whatever the machine's order.
  std::string in(s.size() * 2, '\0');
  for (size_t i = 0; i < s.size(); ++i) {
    in[2 * i] = static_cast<char>(s[i] & 0xFF);
    in[2 * i + 1] = static_cast<char>(s[i] >> 8);
  }
  size_t room = limit == std::string::npos ? s.size() * 2 : std::min(limit, s.size() * 2);
  std::string out(room, '\0');
  char* inp = in.data();
  size_t inLeft = in.size();
  char* outp = out.data();
  size_t outLeft = room;
  // iconv stops before a character that does not fit whole (E2BIG), so the
  // limit never cuts a double-byte character; one without a CP932 form
  // (EILSEQ) becomes '?' and the conversion goes on after it.
  while (inLeft > 0) {
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<size_t>(-1)) break;
    if (errno == E2BIG || outLeft == 0) break;
    size_t at = (in.size() - inLeft) / 2;
    size_t units = 1;
    if (isHighSurrogate(s[at]) && at + 1 < s.size() && isLowSurrogate(s[at + 1])) units = 2;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    *outp++ = '?';
    --outLeft;
    inp += 2 * units;
    inLeft -= std::min(inLeft, 2 * units);
  }
  out.resize(room - outLeft);
  if (consumed) *consumed = (in.size() - inLeft) / 2;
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
