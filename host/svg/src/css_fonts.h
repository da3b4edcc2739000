// CSS font declarations and the installed fonts: the font that declarations
// select when reading, and the declarations that select a font when writing.
#pragma once

#include <optional>
#include <string>

#include "host/text/fonts.h"
#include "svg_values.h"

namespace host::svg {

// The installed font closest to a CSS family, weight and style. A family that
// no installed font has is set in *missing (CSS's generic families aside,
// which the default font stands for).
std::optional<std::string> matchFont(const text::FontList& fonts, const Declarations& style,
                                     std::string* missing);

// CSS font declarations that select the font file the layout used.
void fontDeclarations(const text::FontList& fonts, const std::string& psName, Declarations& d);

}  // namespace host::svg
