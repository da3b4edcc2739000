// Points, rectangles and matrices of the document model. The model keeps
// doubles; the suites hand out the interface's floats.
#pragma once

#include <array>
#include <optional>

namespace host {

struct Point {
  double x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Artwork coordinates, y up: top >= bottom for a non-empty rectangle.
struct Rect {
  double left = 0, top = 0, right = 0, bottom = 0;
  double width() const { return right - left; }
  double height() const { return top - bottom; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// x' = a x + c y + tx, y' = b x + d y + ty (the interface's AIRealMatrix).
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Matrix scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The matrix that applies `first`, then this one.
  Matrix after(const Matrix& first) const;
  std::optional<Matrix> inverse() const;
  double determinant() const { return a * d - b * c; }
  bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
  friend bool operator==(const Matrix&, const Matrix&) = default;
};

// Grows while points are added; empty until the first one.
class BoundsBuilder {
 public:
  void add(Point p);
  void add(const Rect& r);
  // The tight bounds of a cubic Bezier segment from p0 to p3.
  void addCubic(Point p0, Point p1, Point p2, Point p3);
  bool empty() const { return empty_; }
  Rect rect() const { return empty_ ? Rect{} : r_; }

 private:
  bool empty_ = true;
  Rect r_;
};

// The axis-aligned bounds of a rectangle after a matrix.
Rect transformRect(const Matrix& m, const Rect& r);

}  // namespace host
