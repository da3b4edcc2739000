/*
 * Turns the raw bytes of an SVG file into text the parser can take as UTF-8. The first bytes are
 * looked at before the XML declaration, since a declaration spelled in two or four bytes a
 * character could not be searched as plain text. Text that is UTF-8 already is checked but not
 * copied, so an empty converted with no error tells the caller to go on using its own bytes.
 */
#include "source_encoding.h"

#include <cctype>

#include "host/unicode/utf.h"

namespace host::svg {

namespace {

// The encoding told by a byte order mark, or by how "<?" is spelled, and how
// many bytes of mark to skip; empty for a file of single bytes.
std::pair<std::string, size_t> wideEncoding(std::string_view b) {
  using namespace std::string_view_literals;
  // The four-byte marks are tested before the two-byte ones: FF FE 00 00 also begins with FF FE
  // and would pass for UTF-16LE. The sv suffix keeps the zero bytes inside the literals.
  if (b.starts_with("\xFF\xFE\0\0"sv)) return {"UTF-32LE", 4};
  if (b.starts_with("\0\0\xFE\xFF"sv)) return {"UTF-32BE", 4};
  if (b.starts_with("\xFF\xFE"sv)) return {"UTF-16LE", 2};
  if (b.starts_with("\xFE\xFF"sv)) return {"UTF-16BE", 2};
  if (b.starts_with("<\0\0\0?\0\0\0"sv)) return {"UTF-32LE", 0};
  if (b.starts_with("\0\0\0<\0\0\0?"sv)) return {"UTF-32BE", 0};
  if (b.starts_with("<\0?\0"sv)) return {"UTF-16LE", 0};
  if (b.starts_with("\0<\0?"sv)) return {"UTF-16BE", 0};
  return {};
}

// The encoding the XML declaration names, or empty.
std::string declaredEncoding(std::string_view b) {
  if (b.starts_with("\xEF\xBB\xBF")) b.remove_prefix(3);
  if (!b.starts_with("<?xml")) return {};
  const std::string_view decl = b.substr(0, b.find("?>"));
  size_t at = decl.find("encoding");
  if (at == std::string_view::npos) return {};
  at += 8;
  const auto skipSpace = [&] {
    while (at < decl.size() && std::isspace(static_cast<unsigned char>(decl[at]))) ++at;
  };
  skipSpace();
  if (at >= decl.size() || decl[at] != '=') return {};
  ++at;
  skipSpace();
  if (at >= decl.size() || (decl[at] != '"' && decl[at] != '\'')) return {};
  // The value ends at the same kind of quote that opened it.
  const size_t end = decl.find(decl[at], at + 1);
  if (end == std::string_view::npos) return {};
  return std::string(decl.substr(at + 1, end - at - 1));
}

size_t firstBadUtf8(std::string_view text) {
  size_t at = 0;
  char32_t c = 0;
  while (at < text.size()) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
    } else if (!unicode::nextUtf8(text, &at, &c)) {
      return at;
    }
  }
  return std::string::npos;
}

}  // namespace

SvgSource svgSourceAsUtf8(std::string_view bytes) {
  SvgSource s;
  auto [encoding, mark] = wideEncoding(bytes);
  if (encoding.empty()) {
    encoding = declaredEncoding(bytes);
    if (encoding.empty() || unicode::equalsIgnoringAsciiCase(encoding, "UTF-8") ||
        unicode::equalsIgnoringAsciiCase(encoding, "UTF8")) {
      // Here bad is an offset into the caller's bytes, which are themselves the UTF-8 text.
      s.bad = firstBadUtf8(bytes);
      return s;
    }
  }
  s.encoding = encoding;
  s.converted = unicode::toUtf8(encoding.c_str(), bytes.substr(mark), &s.bad);
  if (!s.converted)
    s.error = "the file's encoding \"" + encoding + "\" is not one that can be read";
  return s;
}

}  // namespace host::svg
