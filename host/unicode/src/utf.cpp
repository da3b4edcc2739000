#include "host/unicode/utf.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace host::unicode {
namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

bool isHighSurrogate(char32_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char32_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

void appendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

// One iconv descriptor per direction and thread.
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

// Runs cd over in; on a byte it cannot take, calls skip(in, left), which
// returns how many bytes to step over (and may append a replacement).
template <typename Skip>
std::string runIconv(iconv_t cd, std::string_view text, Skip skip) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string out(text.size() * 3 + 4, '\0');
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* o = out.data();
  size_t outLeft = out.size();
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &o, &outLeft) != static_cast<size_t>(-1)) break;
    const size_t used = static_cast<size_t>(o - out.data());
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
    } else {
      // EILSEQ, or EINVAL for a sequence cut short at the end.
      out.resize(used);
      const size_t n = skip(in, inLeft, out);
      in += n;
      inLeft -= n;
      const size_t now = out.size();
      out.resize(now + inLeft * 3 + 4);
      o = out.data() + now;
      outLeft = out.size() - now;
      continue;
    }
    o = out.data() + used;
    outLeft = out.size() - used;
  }
  out.resize(static_cast<size_t>(o - out.data()));
  return out;
}

char asciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return asciiUpper(x) == asciiUpper(y);
         });
}

bool startsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         equalsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

std::u16string decodeUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      out += static_cast<char16_t>(c);
      ++i;
      continue;
    }
    size_t len = 0;
    char32_t cp = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    }
    // Take continuation bytes while they fit; a part that breaks off is one
    // replacement character (the maximal-subpart rule).
    size_t k = 1;
    while (len != 0 && k < len && i + k < n) {
      const unsigned char b = s[i + k];
      if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) break;
      cp = (cp << 6) | (b & 0x3F);
      ++k;
    }
    if (len != 0 && k == len) {
      appendUtf16(out, cp);
    } else {
      out += kReplacement;
    }
    i += k;
  }
  return out;
}

std::u16string cleanUtf16(std::u16string_view units) {
  std::u16string out;
  out.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    if (isHighSurrogate(u) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
      out += u;
      out += units[++i];
    } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
      out += kReplacement;
    } else {
      out += u;
    }
  }
  return out;
}

std::string encodeUtf8(std::u16string_view units) {
  std::string out;
  out.reserve(units.size() * 3);
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if (isHighSurrogate(c) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
      c = kReplacement;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool nextUtf8(std::string_view text, size_t* at, char32_t* c) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  const size_t i = *at;
  if (i >= n) return false;
  const unsigned char b = s[i];
  if (b < 0x80) {
    *c = b;
    *at = i + 1;
    return true;
  }
  size_t len = 0;
  char32_t cp = 0;
  unsigned char lo = 0x80;
  unsigned char hi = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    cp = b & 0x0F;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    cp = b & 0x07;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return false;
  }
  if (n - i < len) return false;
  for (size_t k = 1; k < len; ++k) {
    const unsigned char t = s[i + k];
    if (t < (k == 1 ? lo : 0x80) || t > (k == 1 ? hi : 0xBF)) return false;
    cp = (cp << 6) | (t & 0x3F);
  }
  *c = cp;
  *at = i + len;
  return true;
}

std::string cp932ToUtf8(std::string_view text, size_t* bad) {
  if (bad != nullptr) *bad = std::string::npos;
  thread_local Converter toUtf8("UTF-8", "CP932");
  if (!toUtf8.ok()) {
    if (bad != nullptr && !text.empty()) *bad = 0;
    return text.empty() ? std::string() : std::string(kReplacementUtf8);
  }
  // A byte CP932 does not know becomes U+FFFD and the walk goes on with the
  // next byte, so a bad second byte does not swallow the ASCII character it
  // may be.
  return runIconv(toUtf8.get(), text, [&](const char* in, size_t, std::string& out) -> size_t {
    if (bad != nullptr && *bad == std::string::npos) *bad = static_cast<size_t>(in - text.data());
    out += kReplacementUtf8;
    return 1;
  });
}

std::optional<std::string> toUtf8(const char* encoding, std::string_view text, size_t* bad) {
  if (bad != nullptr) *bad = std::string::npos;
  Converter converter("UTF-8", encoding);
  if (!converter.ok()) return std::nullopt;
  // A unit that does not convert is stepped over whole.
  const auto starts = [name = std::string_view(encoding)](std::string_view prefix) {
    return startsWithIgnoringAsciiCase(name, prefix);
  };
  const size_t unit = starts("UTF-32") || starts("UCS-4") ? 4 : starts("UTF-16") ? 2 : 1;
  return runIconv(converter.get(), text, [&](const char*, size_t left, std::string& out) {
    if (bad != nullptr && *bad == std::string::npos) *bad = out.size();
    out += kReplacementUtf8;
    return std::min(unit, left);
  });
}

std::u16string decodeCp932(std::string_view text, size_t* bad) {
  return decodeUtf8(cp932ToUtf8(text, bad));
}

Cp932Text encodeCp932(std::u16string_view units, Unmapped mode, size_t limit) {
  thread_local Converter toCp932("CP932", "UTF-16LE");
  Cp932Text out;
  if (!toCp932.ok()) {
    if (!units.empty()) out.unmapped = 0;
    return out;
  }
  iconv_t cd = toCp932.get();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // UTF-16LE bytes, whatever the machine's order.
  std::string in(units.size() * 2, '\0');
  for (size_t i = 0; i < units.size(); ++i) {
    in[2 * i] = static_cast<char>(units[i] & 0xFF);
    in[2 * i + 1] = static_cast<char>(units[i] >> 8);
  }
  // A UTF-16 unit is at most two bytes of CP932 (a surrogate pair has none).
  const size_t room = std::min(limit, in.size());
  out.bytes.assign(room, '\0');
  char* inp = in.data();
  size_t inLeft = in.size();
  char* o = out.bytes.data();
  size_t outLeft = room;
  while (inLeft > 0) {
    if (iconv(cd, &inp, &inLeft, &o, &outLeft) != static_cast<size_t>(-1)) break;
    // iconv stops before a character that does not fit whole, so the limit
    // never cuts a double-byte character.
    if (errno == E2BIG) break;
    // EILSEQ: no CP932 form, or a lone surrogate; EINVAL: a high surrogate
    // at the end.
    const size_t at = (in.size() - inLeft) / 2;
    if (out.unmapped == std::string::npos) out.unmapped = at;
    if (mode == Unmapped::kStop) break;
    const size_t n =
        isHighSurrogate(units[at]) && at + 1 < units.size() && isLowSurrogate(units[at + 1]) ? 2
                                                                                             : 1;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    inp += 2 * n;
    inLeft -= 2 * n;
  }
  out.bytes.resize(room - outLeft);
  out.consumed = (in.size() - inLeft) / 2;
  return out;
}

Cp932Text utf8ToCp932(std::string_view utf8, Unmapped mode) {
  return encodeCp932(decodeUtf8(utf8), mode);
}

std::string encodeCp932Char(char32_t c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  std::u16string units;
  appendUtf16(units, c);
  Cp932Text t = encodeCp932(units);
  return t.complete() ? std::move(t.bytes) : std::string();
}

size_t copyCp932(std::string_view text, char* dest, size_t capacity) {
  if (dest == nullptr || capacity == 0) return 0;
  // A text that fits is copied whole: its bytes need not be CP932 (an action
  // parameter carries UTF-8 as well), and a last byte that looks like a lead
  // byte is not half a character then.
  size_t n = text.size() < capacity ? text.size() : 0;
  while (n < text.size()) {
    const auto c = static_cast<unsigned char>(text[n]);
    const size_t step = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC) ? 2 : 1;
    if (n + step > capacity - 1 || n + step > text.size()) break;
    n += step;
  }
  std::memcpy(dest, text.data(), n);
  dest[n] = '\0';
  return n;
}

}  // namespace host::unicode
