// Any bytes through the string helpers and conversions that take outside text:
// search, key-value lookup, entity decoding, UTF-8 to UTF-16 and Shift-JIS.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "varda_units/search_param.h"
#include "varda_units/sjis_string.h"
#include "varda_units/text_convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int options = data[0];
  const int32_t capacity = data[1] % 64;
  // Text and pattern: the rest split at its first NUL, each an exact-size
  // NUL-terminated copy.
  const char* rest = reinterpret_cast<const char*>(data + 2);
  const size_t restSize = size - 2;
  const size_t cut = strnlen(rest, restSize);
  std::vector<char> text(rest, rest + cut);
  text.push_back('\0');
  std::vector<char> pattern;
  if (cut < restSize) pattern.assign(rest + cut + 1, rest + restSize);
  pattern.push_back('\0');

  const int32_t at =
      CStrFindParam(text.data(), pattern.data(), options & 1, options & 2, options & 4);
  if (at < -1 || at >= static_cast<int32_t>(text.size())) std::abort();
  CStrFind(text.data(), pattern.data(), options & 8);
  stricmp(text.data(), pattern.data());
  NCharIsKanji(text.data(), static_cast<int32_t>(options));

  char value[kKeyValueMax + 1];
  CStrFindKeyValue(text.data(), pattern.data(), value);
  if (strnlen(value, sizeof value) > kKeyValueMax) std::abort();

  std::string decoded;
  ConvertXMLCtrl(text.data(), decoded);
  if (decoded.size() > cut) std::abort();

  std::vector<uint16_t> units(capacity > 0 ? static_cast<size_t>(capacity) : 1, 0xAAAA);
  const int32_t n = UTF8toUTF16(text.data(), units.data(), capacity);
  if (capacity > 0 && (n >= capacity || units[static_cast<size_t>(n)] != 0)) std::abort();

  const std::string sjis = UTF8toSJIS(text.data());
  if (sjis.size() > 2 * cut) std::abort();
  return 0;
}
