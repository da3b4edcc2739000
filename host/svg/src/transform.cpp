/*
 * Reads an SVG transform list into a single matrix and writes a matrix back as one "matrix(...)"
 * function. parseTransform cuts the name off at "(", readArguments takes the numbers through the
 * ")", and transformFunction builds the matrix that is multiplied into the result. One bad
 * function rejects the whole list.
 */
#include "transform.h"

#include <cctype>
#include <cmath>

#include "svg_values.h"

namespace host::svg {

namespace {

// The numbers of one function up to its ")" (which it consumes): at most six.
bool readArguments(std::string_view& s, double (&a)[6], int* n) {
  *n = 0;
  skipSpaces(s);
  while (!s.empty() && s[0] != ')') {
    // Tested before storing, so a seventh number fails instead of running past the array.
    if (*n == 6) return false;
    std::optional<double> v = parseNumber(s);
    if (!v) return false;
    a[(*n)++] = *v;
    skipSeparators(s);
  }
  if (s.empty()) return false;
  s.remove_prefix(1);
  return true;
}

// One function of the list; nothing for an unknown name or a wrong count.
std::optional<Matrix> transformFunction(std::string_view name, const double (&a)[6], int n) {
  const double rad = 3.14159265358979323846 / 180;
  if (name == "matrix" && n == 6) return Matrix{a[0], a[1], a[2], a[3], a[4], a[5]};
  if (name == "translate" && (n == 1 || n == 2)) return Matrix::translate(a[0], n == 2 ? a[1] : 0);
  // A single factor scales both axes, whereas a single translate offset leaves y at 0.
  if (name == "scale" && (n == 1 || n == 2)) return Matrix::scale(a[0], n == 2 ? a[1] : a[0]);
  if (name == "rotate" && (n == 1 || n == 3)) {
    double c = std::cos(a[0] * rad), sn = std::sin(a[0] * rad);
    Matrix t = {c, sn, -sn, c, 0, 0};
    // Moves the centre to the origin, turns, and moves back, so rotate(90, 10, 0) leaves (10, 0)
    // in place.
    if (n == 3) t = Matrix::translate(a[1], a[2]).after(t.after(Matrix::translate(-a[1], -a[2])));
    return t;
  }
  if (name == "skewX" && n == 1) return Matrix{1, 0, std::tan(a[0] * rad), 1, 0, 0};
  if (name == "skewY" && n == 1) return Matrix{1, std::tan(a[0] * rad), 0, 1, 0, 0};
  return std::nullopt;
}

}  // namespace

std::optional<Matrix> parseTransform(std::string_view s) {
  Matrix m;
  skipSpaces(s);
  while (!s.empty()) {
    size_t open = s.find('(');
    if (open == std::string_view::npos) return std::nullopt;
    std::string_view name = s.substr(0, open);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
      name.remove_suffix(1);
    s.remove_prefix(open + 1);
    double a[6];
    int n = 0;
    if (!readArguments(s, a, &n)) return std::nullopt;
    std::optional<Matrix> t = transformFunction(name, a, n);
    if (!t) return std::nullopt;
    // The rightmost function acts on a point first: "translate(10) scale(2)" takes x = 1 to 12,
    // not 22.
    m = m.after(*t);
    skipSeparators(s);
  }
  return m;
}

std::string formatMatrix(const Matrix& m) {
  return "matrix(" + formatNumber(m.a, 6) + "," + formatNumber(m.b, 6) + "," +
         formatNumber(m.c, 6) + "," + formatNumber(m.d, 6) + "," + formatNumber(m.tx) + "," +
         formatNumber(m.ty) + ")";
}

}  // namespace host::svg
