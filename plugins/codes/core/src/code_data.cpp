/*
 * Tries the bytes as UTF-8 first and as Shift-JIS second, so input valid as both stays UTF-8.
 */
#include "codes_core/code_data.h"

#include "varda_units/text_convert.h"

namespace varda::codes {

std::optional<std::string> CodeDataToUtf8(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  size_t bad = 0;
  std::string utf8 = SJIStoUTF8(bytes, &bad);
  if (bad != std::string::npos) return std::nullopt;
  return utf8;
}

}  // namespace varda::codes
