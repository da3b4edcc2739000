// The transform attribute: read into a matrix, and written as one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/document/geometry.h"

namespace host::svg {

// Nothing when the attribute is malformed.
std::optional<Matrix> parseTransform(std::string_view s);
std::string formatMatrix(const Matrix& m);

}  // namespace host::svg
