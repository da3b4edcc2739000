/*
 * Answers the geometric questions of text layout: how much of a polygon is open to a line or
 * column, and where a distance along a polyline falls. spanInBand clamps its sample positions to
 * the limits from boundsOf, cuts the shape with crossings at three places in the band and keeps
 * the stretch common to all of them. polylineLength and pointAlong measure segments the same way,
 * so a distance checked against the length can be looked up on the path.
 */
#include "geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace host::text {

Bounds boundsOf(const std::vector<AIRealPoint>& p) {
  if (p.empty()) return {};
  Bounds b{p[0].h, p[0].v, p[0].h, p[0].v};
  for (const auto& q : p) {
    b.left = std::min(b.left, q.h);
    b.right = std::max(b.right, q.h);
    b.bottom = std::min(b.bottom, q.v);
    b.top = std::max(b.top, q.v);
  }
  return b;
}

namespace {

// Crossings of the line "coordinate = at" with the polygon's edges, sorted:
// pairs of them bound the inside (even-odd).
std::vector<float> crossings(const std::vector<AIRealPoint>& p, float at, bool vertical) {
  std::vector<float> xs;
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    const AIRealPoint& a = p[i];
    const AIRealPoint& b = p[(i + 1) % n];
    float a0 = vertical ? a.h : a.v, b0 = vertical ? b.h : b.v;
    float a1 = vertical ? a.v : a.h, b1 = vertical ? b.v : b.h;
    // The half-open test counts a vertex shared by two rising edges once, and it skips edges
    // parallel to the cut, so b0 - a0 is never zero in the division.
    if ((a0 <= at && at < b0) || (b0 <= at && at < a0)) {
      xs.push_back(a1 + (at - a0) / (b0 - a0) * (b1 - a1));
    }
  }
  std::sort(xs.begin(), xs.end());
  return xs;
}

}  // namespace

std::optional<std::pair<float, float>> spanInBand(const std::vector<AIRealPoint>& polygon, float lo,
                                                  float hi, bool vertical) {
  if (polygon.size() < 3) return std::nullopt;
  Bounds b = boundsOf(polygon);
  float min = vertical ? b.left : b.bottom, max = vertical ? b.right : b.top;
  // Edges lying on the bounds belong to the inside.
  constexpr float kIn = 1e-3f;
  float from = std::numeric_limits<float>::lowest(), to = std::numeric_limits<float>::max();
  for (float at : {lo, (lo + hi) / 2, hi}) {
    at = std::clamp(at, min + kIn, max - kIn);
    std::vector<float> xs = crossings(polygon, at, vertical);
    if (xs.size() < 2) return std::nullopt;
    // Only the first pair of crossings counts, even if the shape opens again further on. For the
    // triangle (0,0), (100,0), (50,100) and a band from 0 to 50, the cuts give about 0..100,
    // 12.5..87.5 and 25..75, so the result is 25..75.
    from = std::max(from, xs[0]);
    to = std::min(to, xs[1]);
  }
  if (to <= from) return std::nullopt;
  return std::make_pair(from, to);
}

float polylineLength(const std::vector<AIRealPoint>& p) {
  float len = 0;
  for (size_t i = 1; i < p.size(); ++i) len += std::hypot(p[i].h - p[i - 1].h, p[i].v - p[i - 1].v);
  return len;
}

PathPoint pointAlong(const std::vector<AIRealPoint>& p, float d) {
  if (p.empty()) return {};
  if (p.size() == 1) return {p[0], 0};
  for (size_t i = 1; i < p.size(); ++i) {
    float seg = std::hypot(p[i].h - p[i - 1].h, p[i].v - p[i - 1].v);
    // The last segment takes whatever distance is left, so a d past the end runs on in that
    // segment's direction: 12 along (0,0)-(10,0) gives (12,0).
    if (d <= seg || i + 1 == p.size()) {
      float t = seg > 0 ? d / seg : 0;
      AIRealPoint at{p[i - 1].h + (p[i].h - p[i - 1].h) * t,
                     p[i - 1].v + (p[i].v - p[i - 1].v) * t};
      return {at, std::atan2(p[i].v - p[i - 1].v, p[i].h - p[i - 1].h)};
    }
    d -= seg;
  }
  return {p.back(), 0};
}

}  // namespace host::text
