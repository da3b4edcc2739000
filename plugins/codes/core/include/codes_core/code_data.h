// The 'data' string of a code action arrives as UTF-8 (a column value) or in
// the platform encoding (a DATA text written in the tag). zint takes UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "code_actions/code_params.h"  // IsValidUtf8

namespace varda::codes {

// The bytes as UTF-8: unchanged when they are valid UTF-8, else read as CP932
// (Shift-JIS with its extensions). None when they are neither: a code drawn
// from what is left would scan as other data.
std::optional<std::string> CodeDataToUtf8(std::string_view bytes);

}  // namespace varda::codes
