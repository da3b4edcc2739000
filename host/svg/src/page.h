// The page of an SVG root: its size in points and the matrix from the root's
// user units to artwork coordinates (points, y up, origin bottom left).
#pragma once

#include <optional>
#include <string>

#include "host/document/geometry.h"

namespace host::svg {

struct Page {
  double widthPt = 612, heightPt = 792;
  Matrix toArtwork;
};

// From the root's width, height and viewBox attributes (any may be empty).
// Nothing, with why in *error, when the sizes are unusable.
std::optional<Page> pageOf(const std::string& width, const std::string& height,
                           const std::string& viewBox, std::string* error, bool* badViewBox);

}  // namespace host::svg
