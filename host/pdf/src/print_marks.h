// Crop marks: short hairlines outside the trim at each corner, in the
// registration colour so they print on every plate.
#pragma once

#include <string>

#include "resource_book.h"

namespace host::pdf {

// Room the marks take beyond the bleed: a gap, the 5 mm line and a little air.
inline constexpr double kMarksMargin = 9 * 72 / 25.4;

// Content that draws the marks of a page of w by h points whose trim starts at
// the origin, with this much bleed.
std::string cropMarks(double w, double h, double bleed, ResourceBook& book, PageResources& page);

}  // namespace host::pdf
