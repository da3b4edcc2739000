#include "svg_values.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace host::svg {

std::string formatNumber(double v, int decimals) {
  if (!std::isfinite(v)) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  if (s == "-0" || s.empty()) s = "0";
  return s;
}

std::string formatExact(float v) {
  if (!std::isfinite(v)) return "0";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string formatExact(double v) {
  if (!std::isfinite(v)) return "0";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

namespace {
void skipSpaces(std::string_view& s) {
  while (!s.empty() && (s[0] == ' ' || s[0] == '\t' || s[0] == '\n' || s[0] == '\r'))
    s.remove_prefix(1);
}
void skipSeparators(std::string_view& s) {
  skipSpaces(s);
  if (!s.empty() && s[0] == ',') {
    s.remove_prefix(1);
    skipSpaces(s);
  }
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
}  // namespace

std::optional<double> parseNumber(std::string_view& s) {
  skipSpaces(s);
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && isDigit(s[j])) {
      while (j < s.size() && isDigit(s[j])) ++j;
      i = j;
    }
  }
  // strtod needs a terminated copy; numbers are short.
  char buf[64];
  if (i >= sizeof buf) return std::nullopt;
  std::memcpy(buf, s.data(), i);
  buf[i] = 0;
  double v = std::strtod(buf, nullptr);
  s.remove_prefix(i);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<double> parseUserLength(std::string_view s) {
  std::optional<double> v = parseNumber(s);
  if (!v) return std::nullopt;
  skipSpaces(s);
  if (s == "px") s = {};
  skipSpaces(s);
  return s.empty() ? v : std::nullopt;
}

std::optional<double> parseLengthPt(std::string_view s) {
  std::optional<double> v = parseNumber(s);
  if (!v) return std::nullopt;
  skipSpaces(s);
  struct Unit {
    const char* name;
    double pt;
  };
  static const Unit units[] = {{"", 0.75},        {"px", 0.75},      {"pt", 1}, {"pc", 12},
                               {"mm", 72 / 25.4}, {"cm", 72 / 2.54}, {"in", 72}};
  while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t'))
    s.remove_suffix(1);
  for (const Unit& u : units)
    if (s == u.name) return *v * u.pt;
  return std::nullopt;
}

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
    skipSpaces(s);
    while (!s.empty() && s[0] != ')') {
      if (n == 6) return std::nullopt;
      std::optional<double> v = parseNumber(s);
      if (!v) return std::nullopt;
      a[n++] = *v;
      skipSeparators(s);
    }
    if (s.empty()) return std::nullopt;
    s.remove_prefix(1);
    Matrix t;
    const double rad = 3.14159265358979323846 / 180;
    if (name == "matrix" && n == 6) {
      t = {a[0], a[1], a[2], a[3], a[4], a[5]};
    } else if (name == "translate" && (n == 1 || n == 2)) {
      t = Matrix::translate(a[0], n == 2 ? a[1] : 0);
    } else if (name == "scale" && (n == 1 || n == 2)) {
      t = Matrix::scale(a[0], n == 2 ? a[1] : a[0]);
    } else if (name == "rotate" && (n == 1 || n == 3)) {
      double c = std::cos(a[0] * rad), sn = std::sin(a[0] * rad);
      t = {c, sn, -sn, c, 0, 0};
      if (n == 3) t = Matrix::translate(a[1], a[2]).after(t.after(Matrix::translate(-a[1], -a[2])));
    } else if (name == "skewX" && n == 1) {
      t = {1, 0, std::tan(a[0] * rad), 1, 0, 0};
    } else if (name == "skewY" && n == 1) {
      t = {1, std::tan(a[0] * rad), 0, 1, 0, 0};
    } else {
      return std::nullopt;
    }
    m = m.after(t);
    skipSeparators(s);
  }
  return m;
}

std::string formatMatrix(const Matrix& m) {
  return "matrix(" + formatNumber(m.a, 6) + "," + formatNumber(m.b, 6) + "," +
         formatNumber(m.c, 6) + "," + formatNumber(m.d, 6) + "," + formatNumber(m.tx) + "," +
         formatNumber(m.ty) + ")";
}

namespace {

// Appends the arc from `from` as cubic segments (endpoint form of SVG).
void arcTo(Contour& c, Point from, double rx, double ry, double angle, bool large, bool sweep,
           Point to) {
  auto lineTo = [&] { c.segments.push_back({to, to, to, true}); };
  if (from == to) return;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx == 0 || ry == 0) return lineTo();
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
}

bool readFlag(std::string_view& s, bool* flag) {
  skipSeparators(s);
  if (s.empty() || (s[0] != '0' && s[0] != '1')) return false;
  *flag = s[0] == '1';
  s.remove_prefix(1);
  return true;
}

}  // namespace

std::vector<Contour> parsePathData(std::string_view d, bool* error) {
  std::vector<Contour> out;
  if (error) *error = false;
  Point cur, start, lastCtrl;
  char lastCmd = 0;
  char cmd = 0;
  auto fail = [&] {
    if (error) *error = true;
    return out;
  };
  auto num = [&](double* v) {
    skipSeparators(d);
    std::optional<double> n = parseNumber(d);
    if (!n) return false;
    *v = *n;
    return true;
  };
  while (true) {
    skipSeparators(d);
    if (d.empty()) break;
    char c = d[0];
    if (std::isalpha(static_cast<unsigned char>(c))) {
      cmd = c;
      d.remove_prefix(1);
    } else if (!cmd || cmd == 'z' || cmd == 'Z') {
      return fail();
    } else if (cmd == 'm') {
      cmd = 'l';  // pairs after a move are lines
    } else if (cmd == 'M') {
      cmd = 'L';
    }
    bool rel = std::islower(static_cast<unsigned char>(cmd));
    char up = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd)));
    Point base = rel ? cur : Point{0, 0};
    auto ensureContour = [&] {
      if (out.empty() || out.back().closed) {
        // Drawing after a close starts again at the contour's start.
        out.push_back({});
        out.back().segments.push_back({cur, cur, cur, true});
        start = cur;
      }
    };
    if (up == 'Z') {
      if (!out.empty() && !out.back().closed) {
        Contour& ct = out.back();
        // A last point on the first is the same anchor.
        if (ct.segments.size() > 1 && ct.segments.back().p == ct.segments.front().p) {
          ct.segments.front().in = ct.segments.back().in;
          ct.segments.pop_back();
        }
        ct.closed = true;
      }
      cur = start;
      lastCmd = 'Z';
      continue;
    }
    if (up == 'M') {
      double x, y;
      if (!num(&x) || !num(&y)) return fail();
      cur = {base.x + x, base.y + y};
      out.push_back({});
      out.back().segments.push_back({cur, cur, cur, true});
      start = cur;
      lastCmd = 'M';
      continue;
    }
    ensureContour();
    Contour& ct = out.back();
    if (up == 'L' || up == 'H' || up == 'V') {
      double x = 0, y = 0;
      if (up == 'L' && (!num(&x) || !num(&y))) return fail();
      if (up == 'H' && !num(&x)) return fail();
      if (up == 'V' && !num(&y)) return fail();
      Point p = up == 'L'   ? Point{base.x + x, base.y + y}
                : up == 'H' ? Point{(rel ? cur.x : 0) + x, cur.y}
                            : Point{cur.x, (rel ? cur.y : 0) + y};
      ct.segments.push_back({p, p, p, true});
      cur = p;
    } else if (up == 'C' || up == 'S') {
      double v[6];
      int need = up == 'C' ? 6 : 4;
      for (int i = 0; i < need; ++i)
        if (!num(&v[i])) return fail();
      Point c1, c2, p;
      if (up == 'C') {
        c1 = {base.x + v[0], base.y + v[1]};
        c2 = {base.x + v[2], base.y + v[3]};
        p = {base.x + v[4], base.y + v[5]};
      } else {
        bool smooth = lastCmd == 'C' || lastCmd == 'S';
        c1 = smooth ? Point{2 * cur.x - lastCtrl.x, 2 * cur.y - lastCtrl.y} : cur;
        c2 = {base.x + v[0], base.y + v[1]};
        p = {base.x + v[2], base.y + v[3]};
      }
      ct.segments.back().out = c1;
      ct.segments.push_back({p, c2, p, false});
      lastCtrl = c2;
      cur = p;
    } else if (up == 'Q' || up == 'T') {
      double v[4];
      int need = up == 'Q' ? 4 : 2;
      for (int i = 0; i < need; ++i)
        if (!num(&v[i])) return fail();
      Point q, p;
      if (up == 'Q') {
        q = {base.x + v[0], base.y + v[1]};
        p = {base.x + v[2], base.y + v[3]};
      } else {
        bool smooth = lastCmd == 'Q' || lastCmd == 'T';
        q = smooth ? Point{2 * cur.x - lastCtrl.x, 2 * cur.y - lastCtrl.y} : cur;
        p = {base.x + v[0], base.y + v[1]};
      }
      ct.segments.back().out = {cur.x + 2.0 / 3 * (q.x - cur.x), cur.y + 2.0 / 3 * (q.y - cur.y)};
      ct.segments.push_back(
          {p, {p.x + 2.0 / 3 * (q.x - p.x), p.y + 2.0 / 3 * (q.y - p.y)}, p, false});
      lastCtrl = q;
      cur = p;
    } else if (up == 'A') {
      double rx, ry, rot, x, y;
      bool large, sweep;
      if (!num(&rx) || !num(&ry) || !num(&rot) || !readFlag(d, &large) || !readFlag(d, &sweep) ||
          !num(&x) || !num(&y))
        return fail();
      Point p = {base.x + x, base.y + y};
      arcTo(ct, cur, rx, ry, rot, large, sweep, p);
      cur = p;
    } else {
      return fail();
    }
    lastCmd = up;
  }
  return out;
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

Declarations parseStyle(std::string_view style) {
  Declarations out;
  while (!style.empty()) {
    size_t semi = style.find(';');
    std::string_view decl = style.substr(0, semi);
    style = semi == std::string_view::npos ? std::string_view{} : style.substr(semi + 1);
    size_t colon = decl.find(':');
    if (colon == std::string_view::npos) continue;
    auto trim = [](std::string_view v) {
      while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
      while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.remove_suffix(1);
      return v;
    };
    std::string_view name = trim(decl.substr(0, colon));
    std::string_view value = trim(decl.substr(colon + 1));
    if (name.empty()) continue;
    out.emplace_back(std::string(name), std::string(value));
  }
  return out;
}

std::string formatStyle(const Declarations& d) {
  std::string s;
  for (const auto& [k, v] : d) {
    if (!s.empty()) s += ';';
    s += k + ":" + v;
  }
  return s;
}

const std::string* findDeclaration(const Declarations& d, std::string_view name) {
  const std::string* found = nullptr;
  for (const auto& [k, v] : d)
    if (k == name) found = &v;  // the last one wins, as in CSS
  return found;
}

namespace {
struct NamedColor {
  const char* name;
  unsigned rgb;
};
// The CSS colour keywords that drawings commonly use.
const NamedColor kNamed[] = {
    {"black", 0x000000},     {"white", 0xffffff},    {"red", 0xff0000},
    {"green", 0x008000},     {"blue", 0x0000ff},     {"yellow", 0xffff00},
    {"cyan", 0x00ffff},      {"aqua", 0x00ffff},     {"magenta", 0xff00ff},
    {"fuchsia", 0xff00ff},   {"gray", 0x808080},     {"grey", 0x808080},
    {"silver", 0xc0c0c0},    {"maroon", 0x800000},   {"olive", 0x808000},
    {"lime", 0x00ff00},      {"navy", 0x000080},     {"purple", 0x800080},
    {"teal", 0x008080},      {"orange", 0xffa500},   {"lightgray", 0xd3d3d3},
    {"lightgrey", 0xd3d3d3}, {"darkgray", 0xa9a9a9}, {"darkgrey", 0xa9a9a9},
    {"brown", 0xa52a2a},     {"pink", 0xffc0cb},     {"gold", 0xffd700}};

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Paint> parsePaint(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  Paint p;
  if (s == "none") return p;
  if (s == "currentColor") {
    p.kind = Paint::CurrentColor;
    return p;
  }
  if (s.substr(0, 4) == "url(") {
    size_t close = s.find(')');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view ref = s.substr(4, close - 4);
    if (!ref.empty() && (ref.front() == '"' || ref.front() == '\''))
      ref = ref.substr(1, ref.size() - 2);
    if (ref.empty() || ref[0] != '#') return std::nullopt;
    p.kind = Paint::Url;
    p.url = std::string(ref.substr(1));
    return p;
  }
  p.kind = Paint::Rgb;
  if (!s.empty() && s[0] == '#') {
    std::string_view h = s.substr(1);
    int v[6];
    if (h.size() != 3 && h.size() != 6) return std::nullopt;
    for (size_t i = 0; i < h.size(); ++i)
      if ((v[i] = hexValue(h[i])) < 0) return std::nullopt;
    if (h.size() == 3) {
      p.r = v[0] * 17 / 255.0;
      p.g = v[1] * 17 / 255.0;
      p.b = v[2] * 17 / 255.0;
    } else {
      p.r = (v[0] * 16 + v[1]) / 255.0;
      p.g = (v[2] * 16 + v[3]) / 255.0;
      p.b = (v[4] * 16 + v[5]) / 255.0;
    }
    return p;
  }
  if (s.substr(0, 4) == "rgb(" && s.back() == ')') {
    std::string_view in = s.substr(4, s.size() - 5);
    double c[3];
    for (int i = 0; i < 3; ++i) {
      skipSeparators(in);
      std::optional<double> n = parseNumber(in);
      if (!n) return std::nullopt;
      skipSpaces(in);
      bool pct = !in.empty() && in[0] == '%';
      if (pct) in.remove_prefix(1);
      c[i] = std::clamp(pct ? *n / 100 : *n / 255, 0.0, 1.0);
    }
    p.r = c[0];
    p.g = c[1];
    p.b = c[2];
    return p;
  }
  std::string lower(s);
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (const NamedColor& n : kNamed)
    if (lower == n.name) {
      p.r = ((n.rgb >> 16) & 0xff) / 255.0;
      p.g = ((n.rgb >> 8) & 0xff) / 255.0;
      p.b = (n.rgb & 0xff) / 255.0;
      return p;
    }
  return std::nullopt;
}

std::string formatRgbHex(double r, double g, double b) {
  auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(r), byte(g), byte(b));
  return buf;
}

Color defaultFillColor() {
  Color c;
  c.kind = ColorKind::Rgb;
  return c;
}

std::string formatColor(const Color& c) {
  auto f = [](float v) { return formatExact(v); };
  switch (c.kind) {
    case ColorKind::None:
      return "none";
    case ColorKind::Gray:
      return "gray " + f(c.gray);
    case ColorKind::Cmyk:
      return "cmyk " + f(c.c) + " " + f(c.m) + " " + f(c.y) + " " + f(c.k);
    case ColorKind::Rgb:
      return "rgb " + f(c.r) + " " + f(c.g) + " " + f(c.b);
    case ColorKind::Pattern:
      return "pattern " + percentEncode(c.name);
    case ColorKind::Gradient:
      return "gradient " + percentEncode(c.name);
    case ColorKind::Custom:
      return "spot " + percentEncode(c.name) + " " + f(c.tint);
  }
  return "none";
}

std::optional<Color> parseColor(std::string_view s) {
  std::vector<std::string_view> w;
  while (!s.empty()) {
    skipSpaces(s);
    size_t e = s.find(' ');
    std::string_view word = s.substr(0, e);
    if (!word.empty()) w.push_back(word);
    s = e == std::string_view::npos ? std::string_view{} : s.substr(e);
  }
  if (w.empty()) return std::nullopt;
  auto num = [&](size_t i, float* out) {
    if (i >= w.size()) return false;
    std::string_view v = w[i];
    std::optional<double> n = parseNumber(v);
    if (!n || !v.empty()) return false;
    *out = static_cast<float>(*n);
    return true;
  };
  Color c;
  if (w[0] == "none" && w.size() == 1) return c;
  if (w[0] == "gray" && w.size() == 2 && num(1, &c.gray)) {
    c.kind = ColorKind::Gray;
    return c;
  }
  if (w[0] == "cmyk" && w.size() == 5 && num(1, &c.c) && num(2, &c.m) && num(3, &c.y) &&
      num(4, &c.k)) {
    c.kind = ColorKind::Cmyk;
    return c;
  }
  if (w[0] == "rgb" && w.size() == 4 && num(1, &c.r) && num(2, &c.g) && num(3, &c.b)) {
    c.kind = ColorKind::Rgb;
    return c;
  }
  if ((w[0] == "pattern" || w[0] == "gradient") && w.size() == 2) {
    c.kind = w[0] == "pattern" ? ColorKind::Pattern : ColorKind::Gradient;
    c.name = percentDecode(w[1]);
    return c;
  }
  if (w[0] == "spot" && w.size() == 3 && num(2, &c.tint)) {
    c.kind = ColorKind::Custom;
    c.name = percentDecode(w[1]);
    return c;
  }
  return std::nullopt;
}

std::string percentEncode(std::string_view bytes) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    if (b > 0x20 && b < 0x7F && b != '%' && b != ';') {
      out += ch;
    } else {
      out += '%';
      out += hex[b >> 4];
      out += hex[b & 15];
    }
  }
  return out;
}

std::string percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string compactZeros(std::string_view encoded) {
  std::string out;
  out.reserve(encoded.size());
  for (size_t i = 0; i < encoded.size();) {
    size_t run = 0;
    while (i + run < encoded.size() && encoded[i + run] == '0') ++run;
    if (run >= kZeroRunMin) {
      out += "%z" + std::to_string(run) + ".";
      i += run;
    } else if (run > 0) {
      out.append(run, '0');
      i += run;
    } else {
      out += encoded[i++];
    }
  }
  return out;
}

std::string expandZeros(std::string_view text, size_t limit) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 2) == "%z") {
      size_t j = i + 2;
      size_t n = 0;
      while (j < text.size() && text[j] >= '0' && text[j] <= '9' && n <= limit)
        n = n * 10 + static_cast<size_t>(text[j++] - '0');
      if (j > i + 2 && j < text.size() && text[j] == '.' && out.size() <= limit &&
          n <= limit - out.size()) {
        out.append(n, '0');
        i = j;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace host::svg
