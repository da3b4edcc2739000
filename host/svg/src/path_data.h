// Path data (the d attribute): read into contours of cubic segments, and
// written from them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/document/art.h"
#include "host/document/geometry.h"

namespace host::svg {

struct Contour {
  std::vector<Segment> segments;
  bool closed = false;
};
// Path data to contours (arcs and quadratic curves become cubic ones). A
// malformed part ends the data there, as SVG renderers do; `error` says so.
std::vector<Contour> parsePathData(std::string_view d, bool* error = nullptr);
std::string formatPathData(const std::vector<Contour>& contours, const Matrix& toUser);

}  // namespace host::svg
