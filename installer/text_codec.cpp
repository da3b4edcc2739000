/*
 * Converts text with iconv in a strict and a loose way. ConvertText gives up at the first
 * character it cannot convert, while ConvertLoose, behind the two display functions, puts in '?'
 * and goes on. The display functions pass language 100 through unchanged.
 */
#include "text_codec.h"

#include <iconv.h>

#include <cerrno>

bool ConvertText(const std::string& text, const char* to, const char* from, std::string* out) {
  out->clear();
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in = text;
  char* inp = in.data();
  size_t inleft = in.size();
  bool ok = true;
  char buf[256];
  while (inleft > 0) {
    char* outp = buf;
    size_t outleft = sizeof buf;
    size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
    // Done before the error check, so out keeps what was converted ahead of a bad character.
    out->append(buf, static_cast<size_t>(outp - buf));
    if (r == static_cast<size_t>(-1)) {
      // The buffer was full; iconv has moved inp and inleft past what it converted, so the next
      // round carries on from there.
      if (errno == E2BIG) continue;
      ok = false;
      break;
    }
  }
  iconv_close(cd);
  return ok;
}

const char* LanguageEncoding(int language) {
  // Any language but 500 gets CP932, even 100, so callers test for 100 first.
  return language == 500 ? "EUC-KR" : "CP932";
}

namespace {

// Converts piecewise so that one bad byte costs one '?', not the rest of the text.
std::string ConvertLoose(const std::string& bytes, const char* to, const char* from) {
  std::string out;
  iconv_t cd = iconv_open(to, from);
  // If iconv does not know the encodings, the text comes back unconverted.
  if (cd == reinterpret_cast<iconv_t>(-1)) return bytes;
  std::string in = bytes;
  char* inp = in.data();
  size_t inleft = in.size();
  char buf[256];
  while (inleft > 0) {
    char* outp = buf;
    size_t outleft = sizeof buf;
    size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
    out.append(buf, static_cast<size_t>(outp - buf));
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      out.push_back('?');
      // Stepping over one byte keeps the loop moving, and the call below resets the conversion
      // state before the next byte.
      ++inp;
      --inleft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string ToDisplayUtf8(const std::string& bytes, int language) {
  // English texts are ASCII; paths in them pass through as the file system has them.
  if (language == 100) return bytes;
  return ConvertLoose(bytes, "UTF-8", LanguageEncoding(language));
}

std::string FromDisplayUtf8(const std::string& utf8, int language) {
  if (language == 100) return utf8;
  return ConvertLoose(utf8, LanguageEncoding(language), "UTF-8");
}
