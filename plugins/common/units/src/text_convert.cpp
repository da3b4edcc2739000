#include "varda_units/text_convert.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace {

// Bytes of the well-formed UTF-8 character at p, or 0 when p does not start
// one.
size_t WellFormedLength(const unsigned char* p, size_t left) {
  const unsigned char c = p[0];
  size_t n = 0;
  unsigned char lo = 0x80;
  unsigned char hi = 0xBF;
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (left < n) return 0;
  if (p[1] < lo || p[1] > hi) return 0;
  for (size_t k = 2; k < n; ++k) {
    if (p[k] < 0x80 || p[k] > 0xBF) return 0;
  }
  return n;
}

// One converter per direction, reset before each use.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

}  // namespace

namespace {

// text through cd. At input the converter refuses (errno EILSEQ, or EINVAL
// for a sequence cut short at the end), refused(at, left, error, out) appends
// what stands for it to out and returns how many bytes to pass over, or 0 to
// end the conversion there.
template <typename Refused>
std::string ConvertAll(iconv_t cd, std::string_view text, Refused refused) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  while (inLeft > 0) {
    // Three bytes a byte is room for any CP932 or UTF-8 text either way.
    const size_t used = out.size();
    out.resize(used + inLeft * 3 + 4);
    char* o = out.data() + used;
    size_t outLeft = out.size() - used;
    const size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    const int error = errno;
    out.resize(static_cast<size_t>(o - out.data()));
    if (r != static_cast<size_t>(-1) || error == E2BIG) continue;
    const size_t skip = refused(static_cast<size_t>(in - text.data()), inLeft, error, out);
    if (skip == 0) break;
    in += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

}  // namespace

std::string UTF8toSJIS(const char* text) {
  if (text == nullptr) return {};
  // The plug-ins run on the host's one UI thread; thread-local storage in a
  // module that the host unloads would outlive the module.
  static Converter converter("CP932", "UTF-8");
  if (!converter.ok()) return {};
  const std::string_view source(text);
  return ConvertAll(converter.get(), source,
                    [&source](size_t at, size_t left, int error, std::string&) -> size_t {
                      // A sequence cut short at the end is dropped.
                      if (error != EILSEQ) return 0;
                      // No Shift-JIS form, or not UTF-8: leave the character
                      // (or the one stray byte) out and go on.
                      const size_t n = WellFormedLength(
                          reinterpret_cast<const unsigned char*>(source.data() + at), left);
                      return n == 0 ? 1 : n;
                    });
}

std::string SJIStoUTF8(std::string_view text, size_t* bad) {
  if (bad != nullptr) *bad = std::string::npos;
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  static Converter converter("UTF-8", "CP932");
  if (!converter.ok()) {
    if (bad != nullptr && !text.empty()) *bad = 0;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) out += kReplacement;
    return out;
  }
  return ConvertAll(converter.get(), text, [bad](size_t at, size_t, int, std::string& out) {
    // One U+FFFD for the byte, and on with the next, so that a bad second
    // byte keeps the ASCII character it may be.
    if (bad != nullptr && *bad == std::string::npos) *bad = at;
    out += kReplacement;
    return size_t{1};
  });
}

int32_t UTF8toUTF16(const char* source, uint16_t* destination, int32_t capacity) {
  if (destination == nullptr || capacity < 1) return 0;
  destination[0] = 0;
  if (source == nullptr) return 0;
  // What the classic decoder subtracts for each count of continuation bytes.
  static constexpr uint32_t kOffsets[6] = {0x00000000u, 0x00003080u, 0x000E2080u,
                                           0x03C82080u, 0xFA082080u, 0x82082080u};
  const auto* s = reinterpret_cast<const unsigned char*>(source);
  int32_t w = 0;
  while (*s != 0) {
    const unsigned char lead = *s;
    const int extra = lead < 0xC0   ? 0
                      : lead < 0xE0 ? 1
                      : lead < 0xF0 ? 2
                      : lead < 0xF8 ? 3
                      : lead < 0xFC ? 4
                                    : 5;
    for (int k = 1; k <= extra; ++k) {
      if (s[k] == 0) {
        destination[w] = 0;
        return w;  // cut short by the terminator
      }
    }
    uint32_t ch = 0;
    for (int k = 0; k <= extra; ++k) {
      ch += s[k];
      if (k < extra) ch <<= 6;
    }
    ch -= kOffsets[extra];
    s += extra + 1;
    if (extra >= 4 || ch >= 0x110000) ch = 0xFFFD;
    if (ch < 0x10000) {
      if (w + 2 > capacity) break;
      destination[w++] = static_cast<uint16_t>(ch);
    } else {
      if (w + 3 > capacity) break;
      ch -= 0x10000;
      destination[w++] = static_cast<uint16_t>(0xD800 + (ch >> 10));
      destination[w++] = static_cast<uint16_t>(0xDC00 + (ch & 0x3FF));
    }
  }
  destination[w] = 0;
  return w;
}

void ConvertXMLCtrl(const char* source, std::string& result) {
  result.clear();
  if (source == nullptr) return;
  struct Entity {
    std::string_view text;
    std::string_view gives;
  };
  static constexpr Entity kEntities[] = {
      {"&#xD;", "\r"}, {"&#13;", "\r"}, {"&#xA;", ""}, {"&amp;", "&"}, {"&gt;", ">"}, {"&lt;", "<"},
  };
  const size_t length = std::strlen(source);
  result.reserve(length);
  size_t i = 0;
  while (i < length) {
    const char* at = source + i;
    if (*at == '&') {
      bool matched = false;
      for (const Entity& e : kEntities) {
        if (length - i >= e.text.size() && std::memcmp(at, e.text.data(), e.text.size()) == 0) {
          result += e.gives;
          i += e.text.size();
          matched = true;
          break;
        }
      }
      if (matched) continue;
    }
    const char* amp = static_cast<const char*>(std::memchr(at + 1, '&', length - i - 1));
    const size_t run = amp == nullptr ? length - i : static_cast<size_t>(amp - at);
    result.append(at, run);
    i += run;
  }
}
