#include "path_data.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "svg_values.h"

namespace host::svg {

namespace {

// Appends the arc from `from` as cubic segments (endpoint form of SVG).
// False, appending nothing, when its numbers are so far out of range that
// they overflow on the way.
bool arcTo(Contour& c, Point from, double rx, double ry, double angle, bool large, bool sweep,
           Point to) {
  if (from == to) return true;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx == 0 || ry == 0) {
    c.segments.push_back({to, to, to, true});
    return true;
  }
  const double pi = 3.14159265358979323846;
  double phi = angle * pi / 180, cp = std::cos(phi), sp = std::sin(phi);
  double dx = (from.x - to.x) / 2, dy = (from.y - to.y) / 2;
  double x1 = cp * dx + sp * dy, y1 = -sp * dx + cp * dy;
  double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
  double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
  double k = den == 0 ? 0 : std::sqrt(std::max(0.0, num / den));
  if (large == sweep) k = -k;
  double cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
  double cx = cp * cx1 - sp * cy1 + (from.x + to.x) / 2;
  double cy = sp * cx1 + cp * cy1 + (from.y + to.y) / 2;
  auto ang = [](double ux, double uy, double vx, double vy) {
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  };
  double t1 = ang(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
  double dt = ang((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
  if (!sweep && dt > 0) dt -= 2 * pi;
  if (sweep && dt < 0) dt += 2 * pi;
  for (double v : {rx, ry, cx, cy, t1, dt})
    if (!std::isfinite(v)) return false;
  int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(dt) / (pi / 2) - 1e-9)));
  double step = dt / pieces, kappa = 4.0 / 3 * std::tan(step / 4);
  auto at = [&](double t) {
    double ex = std::cos(t) * rx, ey = std::sin(t) * ry;
    return Point{cx + cp * ex - sp * ey, cy + sp * ex + cp * ey};
  };
  auto tangent = [&](double t) {
    double ex = -std::sin(t) * rx, ey = std::cos(t) * ry;
    return Point{cp * ex - sp * ey, sp * ex + cp * ey};
  };
  for (int i = 0; i < pieces; ++i) {
    double a0 = t1 + i * step, a1 = a0 + step;
    Point p0 = at(a0), p1 = i + 1 == pieces ? to : at(a1);
    Point d0 = tangent(a0), d1 = tangent(a1);
    c.segments.back().out = {p0.x + kappa * d0.x, p0.y + kappa * d0.y};
    c.segments.push_back({p1, {p1.x - kappa * d1.x, p1.y - kappa * d1.y}, p1, false});
  }
  return true;
}

bool readFlag(std::string_view& s, bool* flag) {
  skipSeparators(s);
  if (s.empty() || (s[0] != '0' && s[0] != '1')) return false;
  *flag = s[0] == '1';
  s.remove_prefix(1);
  return true;
}

// Reads path data command by command: the pen, the contour's start and the
// last control point carry from one command to the next.
class PathReader {
 public:
  explicit PathReader(std::string_view d) : d_(d) {}
  std::vector<Contour> read(bool* error);

 private:
  std::string_view d_;
  std::vector<Contour> out_;
  Point cur_, start_, lastCtrl_;
  char lastCmd_ = 0;  // in upper case
  char cmd_ = 0;

  bool number(double* v);
  bool numbers(double* v, int count);
  bool nextCommand();
  bool command();
  void startContour();
  Contour& contour();
  Point reflected(char curve, char smooth) const;
  bool draw(char up, Point base, Contour& ct);
  void close();
  bool move(Point base);
  bool line(char up, Point base, Contour& ct);
  bool curvePoints(char full, char smooth, char up, Point base, int count, Point* out);
  bool cubic(char up, Point base, Contour& ct);
  bool quadratic(char up, Point base, Contour& ct);
  bool arc(Point base, Contour& ct);
};

std::vector<Contour> PathReader::read(bool* error) {
  if (error) *error = false;
  while (true) {
    skipSeparators(d_);
    if (d_.empty()) break;
    if (!nextCommand() || !command()) {
      if (error) *error = true;
      break;
    }
  }
  return std::move(out_);
}

bool PathReader::number(double* v) {
  skipSeparators(d_);
  std::optional<double> n = parseNumber(d_);
  if (!n) return false;
  *v = *n;
  return true;
}

bool PathReader::numbers(double* v, int count) {
  for (int i = 0; i < count; ++i)
    if (!number(&v[i])) return false;
  return true;
}

// A command letter, or numbers that repeat the command before.
bool PathReader::nextCommand() {
  char c = d_[0];
  if (std::isalpha(static_cast<unsigned char>(c))) {
    cmd_ = c;
    d_.remove_prefix(1);
  } else if (!cmd_ || cmd_ == 'z' || cmd_ == 'Z') {
    return false;
  } else if (cmd_ == 'm') {
    cmd_ = 'l';  // pairs after a move are lines
  } else if (cmd_ == 'M') {
    cmd_ = 'L';
  }
  return true;
}

bool PathReader::command() {
  bool rel = std::islower(static_cast<unsigned char>(cmd_));
  char up = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd_)));
  Point base = rel ? cur_ : Point{0, 0};
  if (up == 'Z') {
    close();
  } else if (up == 'M') {
    if (!move(base)) return false;
  } else if (!draw(up, base, contour())) {
    return false;
  }
  lastCmd_ = up;
  return true;
}

void PathReader::startContour() {
  out_.push_back({});
  out_.back().segments.push_back({cur_, cur_, cur_, true});
  start_ = cur_;
}

// The contour a drawing command adds to: drawing after a close starts again
// at the contour's start.
Contour& PathReader::contour() {
  if (out_.empty() || out_.back().closed) startContour();
  return out_.back();
}

// The first control point of a smooth curve: the last one mirrored at the
// pen when the command before was a curve of the same family, else the pen.
Point PathReader::reflected(char curve, char smooth) const {
  if (lastCmd_ != curve && lastCmd_ != smooth) return cur_;
  return {2 * cur_.x - lastCtrl_.x, 2 * cur_.y - lastCtrl_.y};
}

bool PathReader::draw(char up, Point base, Contour& ct) {
  if (up == 'L' || up == 'H' || up == 'V') return line(up, base, ct);
  if (up == 'C' || up == 'S') return cubic(up, base, ct);
  if (up == 'Q' || up == 'T') return quadratic(up, base, ct);
  if (up == 'A') return arc(base, ct);
  return false;
}

void PathReader::close() {
  if (!out_.empty() && !out_.back().closed) {
    Contour& ct = out_.back();
    // A last point on the first is the same anchor.
    if (ct.segments.size() > 1 && ct.segments.back().p == ct.segments.front().p) {
      ct.segments.front().in = ct.segments.back().in;
      ct.segments.pop_back();
    }
    ct.closed = true;
  }
  cur_ = start_;
}

bool PathReader::move(Point base) {
  double x, y;
  if (!number(&x) || !number(&y)) return false;
  cur_ = {base.x + x, base.y + y};
  startContour();
  return true;
}

bool PathReader::line(char up, Point base, Contour& ct) {
  double x = 0, y = 0;
  if (up == 'L' && (!number(&x) || !number(&y))) return false;
  if (up == 'H' && !number(&x)) return false;
  if (up == 'V' && !number(&y)) return false;
  Point p = up == 'L'   ? Point{base.x + x, base.y + y}
            : up == 'H' ? Point{base.x + x, cur_.y}
                        : Point{cur_.x, base.y + y};
  ct.segments.push_back({p, p, p, true});
  cur_ = p;
  return true;
}

// The points of a curve command, each relative to base: `count` of them,
// of which the smooth form gives all but the first, the last control point
// mirrored.
bool PathReader::curvePoints(char full, char smooth, char up, Point base, int count, Point* out) {
  bool mirrored = up == smooth;
  int given = mirrored ? count - 1 : count;
  double v[6];
  if (!numbers(v, 2 * given)) return false;
  Point* at = mirrored ? out + 1 : out;
  for (int i = 0; i < given; ++i) at[i] = {base.x + v[2 * i], base.y + v[2 * i + 1]};
  if (mirrored) out[0] = reflected(full, smooth);
  return true;
}

bool PathReader::cubic(char up, Point base, Contour& ct) {
  Point c[3];  // the control points and the end
  if (!curvePoints('C', 'S', up, base, 3, c)) return false;
  ct.segments.back().out = c[0];
  ct.segments.push_back({c[2], c[1], c[2], false});
  lastCtrl_ = c[1];
  cur_ = c[2];
  return true;
}

bool PathReader::quadratic(char up, Point base, Contour& ct) {
  Point c[2];  // the control point and the end
  if (!curvePoints('Q', 'T', up, base, 2, c)) return false;
  const Point q = c[0], p = c[1];
  ct.segments.back().out = {cur_.x + 2.0 / 3 * (q.x - cur_.x), cur_.y + 2.0 / 3 * (q.y - cur_.y)};
  ct.segments.push_back({p, {p.x + 2.0 / 3 * (q.x - p.x), p.y + 2.0 / 3 * (q.y - p.y)}, p, false});
  lastCtrl_ = q;
  cur_ = p;
  return true;
}

bool PathReader::arc(Point base, Contour& ct) {
  double rx, ry, rot, x, y;
  bool large, sweep;
  if (!number(&rx) || !number(&ry) || !number(&rot) || !readFlag(d_, &large) ||
      !readFlag(d_, &sweep) || !number(&x) || !number(&y))
    return false;
  Point p = {base.x + x, base.y + y};
  if (!arcTo(ct, cur_, rx, ry, rot, large, sweep, p)) return false;
  cur_ = p;
  return true;
}

}  // namespace

std::vector<Contour> parsePathData(std::string_view d, bool* error) {
  return PathReader(d).read(error);
}

std::string formatPathData(const std::vector<Contour>& contours, const Matrix& toUser) {
  std::string d;
  auto pt = [&](Point p) {
    Point q = toUser.apply(p);
    return formatNumber(q.x) + "," + formatNumber(q.y);
  };
  for (const Contour& c : contours) {
    const auto& s = c.segments;
    if (s.empty()) continue;
    if (!d.empty()) d += ' ';
    d += "M " + pt(s[0].p);
    // The pen's position as written, so that a line along an axis (every side
    // of a barcode's module) needs one number.
    Point at = toUser.apply(s[0].p);
    std::string atX = formatNumber(at.x), atY = formatNumber(at.y);
    size_t n = c.closed ? s.size() : s.size() - 1;
    for (size_t i = 0; i < n; ++i) {
      const Segment& a = s[i];
      const Segment& b = s[(i + 1) % s.size()];
      bool straight = a.out == a.p && b.in == b.p;
      if (i + 1 == s.size() && straight) break;  // the close draws the last line
      const Point to = toUser.apply(b.p);
      std::string x = formatNumber(to.x), y = formatNumber(to.y);
      if (!straight)
        d += " C " + pt(a.out) + " " + pt(b.in) + " " + x + "," + y;
      else if (y == atY)
        d += " H " + x;
      else if (x == atX)
        d += " V " + y;
      else
        d += " L " + x + "," + y;
      atX = std::move(x);
      atY = std::move(y);
    }
    if (c.closed) d += " Z";
  }
  return d;
}

}  // namespace host::svg
