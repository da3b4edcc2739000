// An SVG file's bytes in the UTF-8 the reader parses. A file may be in
// another encoding: UTF-16 or UTF-32 (a byte order mark, or "<?" in two or
// four bytes a character), or the one its XML declaration names, such as
// ISO-8859-1, which older exporters wrote; those are converted first.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host::svg {

struct SvgSource {
  std::optional<std::string> converted;  // the UTF-8 text, when the bytes were not
  std::string encoding = "UTF-8";        // what the bytes were read as
  // Offset in the UTF-8 text of the first U+FFFD that stands for bytes that
  // were not of the encoding, or npos.
  size_t bad = std::string::npos;
  std::string error;  // set when the bytes cannot be read at all
};

SvgSource svgSourceAsUtf8(std::string_view bytes);

}  // namespace host::svg
