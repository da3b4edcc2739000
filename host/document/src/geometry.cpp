/*
 * Combines and inverts matrices and works out bounding rectangles. A builder takes its first point
 * as the whole rectangle and widens it with later ones; curves and transformed rectangles are
 * measured by feeding it their outermost points.
 */
#include "host/document/geometry.h"

#include <algorithm>
#include <cmath>

namespace host {

// The order matters: a translation by 10 after a scale by 2 takes x = 3 to 16, and the scale after
// the translation takes it to 26.
Matrix Matrix::after(const Matrix& f) const {
  return {a * f.a + c * f.b, b * f.a + d * f.b,        a * f.c + c * f.d,
          b * f.c + d * f.d, a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty};
}

std::optional<Matrix> Matrix::inverse() const {
  double det = determinant();
  // A matrix that flattens the plane, such as a scale of 0 in one direction, has no inverse.
  if (!std::isfinite(det) || std::fabs(det) < 1e-300) return std::nullopt;
  Matrix r{d / det, -b / det, -c / det, a / det, 0, 0};
  // The old translation is sent through the inverted scale and negated: scale 2 with tx 10 gives
  // scale 0.5 with tx -5.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

void BoundsBuilder::add(Point p) {
  if (empty_) {
    r_ = {p.x, p.y, p.x, p.y};
    empty_ = false;
    return;
  }
  r_.left = std::min(r_.left, p.x);
  r_.right = std::max(r_.right, p.x);
  r_.bottom = std::min(r_.bottom, p.y);
  r_.top = std::max(r_.top, p.y);
}

void BoundsBuilder::add(const Rect& r) {
  add(Point{r.left, r.top});
  add(Point{r.right, r.bottom});
}

namespace {

// Parameters in (0, 1) where one coordinate of the cubic has an extremum.
int cubicExtrema(double p0, double p1, double p2, double p3, double out[2]) {
  // These are the coefficients of the derivative divided by 3, a t^2 + b t + c, whose roots are
  // the extrema.
  double a = -p0 + 3 * p1 - 3 * p2 + p3;
  double b = 2 * (p0 - 2 * p1 + p2);
  double c = p1 - p0;
  int n = 0;
  auto keep = [&](double t) {
    if (t > 0 && t < 1) out[n++] = t;
  };
  // The derivative is linear here, and the formula below would divide by zero. Values 0, 1, 1, 0
  // give a 0, b -2, c 1 and t 0.5, where the curve reaches 0.75.
  if (std::fabs(a) < 1e-12) {
    if (std::fabs(b) > 1e-12) keep(-c / b);
    return n;
  }
  double disc = b * b - 4 * a * c;
  if (disc < 0) return 0;
  double s = std::sqrt(disc);
  keep((-b + s) / (2 * a));
  keep((-b - s) / (2 * a));
  return n;
}

double cubicAt(double p0, double p1, double p2, double p3, double t) {
  double u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

}  // namespace

// The inner control points are not added, as the curve may stay well short of them.
void BoundsBuilder::addCubic(Point p0, Point p1, Point p2, Point p3) {
  add(p0);
  add(p3);
  double ts[2];
  int n = cubicExtrema(p0.x, p1.x, p2.x, p3.x, ts);
  for (int i = 0; i < n; ++i)
    add(Point{cubicAt(p0.x, p1.x, p2.x, p3.x, ts[i]), cubicAt(p0.y, p1.y, p2.y, p3.y, ts[i])});
  n = cubicExtrema(p0.y, p1.y, p2.y, p3.y, ts);
  for (int i = 0; i < n; ++i)
    add(Point{cubicAt(p0.x, p1.x, p2.x, p3.x, ts[i]), cubicAt(p0.y, p1.y, p2.y, p3.y, ts[i])});
}

Rect transformRect(const Matrix& m, const Rect& r) {
  BoundsBuilder b;
  // A turn can make any corner the outermost one, so all four are needed.
  b.add(m.apply({r.left, r.top}));
  b.add(m.apply({r.right, r.top}));
  b.add(m.apply({r.left, r.bottom}));
  b.add(m.apply({r.right, r.bottom}));
  return b.rect();
}

}  // namespace host
