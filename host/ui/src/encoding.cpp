#include "host/ui/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace host {
namespace {

// Converts as much as iconv can; on a byte it refuses, appends the replacement,
// skips one input byte and goes on.
// Bytes of the character at p that the conversion refused: a whole UTF-8
// sequence when the input is UTF-8 and the sequence is well formed, else one.
size_t refused_length(bool utf8, const char* p, size_t left) {
  if (!utf8) return 1;
  auto c = static_cast<unsigned char>(p[0]);
  size_t n = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c <= 0xdf ? 2 : 1;
  if (c >= 0xf5 || n > left) return 1;
  for (size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(p[i]) & 0xc0) != 0x80) return 1;
  return n;
}

std::string convert(const char* to, const char* from, std::string_view text,
                    std::string_view replacement) {
  const bool from_utf8 = std::string_view(from) == "UTF-8";
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  std::string out;
  out.reserve(text.size() * 3 / 2 + 4);
  char* in = const_cast<char*>(text.data());
  size_t in_left = text.size();
  char buf[512];
  while (in_left > 0) {
    char* o = buf;
    size_t o_left = sizeof buf;
    size_t r = iconv(cd, &in, &in_left, &o, &o_left);
    out.append(buf, static_cast<size_t>(o - buf));
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (a truncated sequence at the end).
      out.append(replacement);
      size_t skip = refused_length(from_utf8, in, in_left);
      in += skip;
      in_left -= skip;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

bool is_lead_byte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc);
}

}  // namespace

std::string cp932_to_utf8(std::string_view text) {
  return convert("UTF-8", "CP932", text, "\xEF\xBF\xBD");
}

std::string utf8_to_cp932(std::string_view text) {
  return convert("CP932", "UTF-8", text, "?");
}

size_t copy_cp932(std::string_view text, char* dest, size_t capacity) {
  if (dest == nullptr || capacity == 0) return 0;
  // A text that fits is copied whole: its bytes need not be CP932 (an action
  // parameter carries UTF-8 as well), and a last byte that looks like a lead
  // byte is not half a character then.
  size_t n = text.size() < capacity ? text.size() : 0;
  while (n < text.size()) {
    size_t step = is_lead_byte(static_cast<unsigned char>(text[n])) ? 2 : 1;
    if (n + step > capacity - 1 || n + step > text.size()) break;
    n += step;
  }
  std::memcpy(dest, text.data(), n);
  dest[n] = '\0';
  return n;
}

}  // namespace host
