// Polygon spans for area text: where a horizontal (or vertical) band meets
// the frame's shape.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "varda_sdk/types.h"

namespace host::text {

struct Bounds {
  float left = 0, bottom = 0, right = 0, top = 0;
};
Bounds boundsOf(const std::vector<AIRealPoint>& polygon);

// The part of the band between lo and hi (y for horizontal bands, x for
// vertical ones) that lies inside the polygon along its whole height: the
// first span met at the band's two edges and its middle, intersected.
std::optional<std::pair<float, float>> spanInBand(const std::vector<AIRealPoint>& polygon, float lo,
                                                  float hi, bool vertical);

// A point at distance d along a polyline and the direction there (radians).
struct PathPoint {
  AIRealPoint at{0, 0};
  float angle = 0;
};
float polylineLength(const std::vector<AIRealPoint>& path);
PathPoint pointAlong(const std::vector<AIRealPoint>& path, float d);

}  // namespace host::text
