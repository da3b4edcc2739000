// Reading SVG: the root, layers, groups, shapes, images and what is kept.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/image/image_info.h"
#include "page.h"
#include "reader_context.h"

namespace host::svg {

std::string_view localName(pugi::xml_node n) {
  std::string_view name = n.name();
  if (name.substr(0, 4) == "svg:") name.remove_prefix(4);
  return name;
}

namespace {

// Sizes beyond this (user units or points) are taken as broken input.
constexpr double kMaxCoordinate = 1e7;

const char* const kInherited[] = {"fill",
                                  "fill-opacity",
                                  "fill-rule",
                                  "stroke",
                                  "stroke-width",
                                  "stroke-opacity",
                                  "stroke-dasharray",
                                  "stroke-dashoffset",
                                  "stroke-linecap",
                                  "stroke-linejoin",
                                  "stroke-miterlimit",
                                  "font-family",
                                  "font-size",
                                  "font-weight",
                                  "font-style",
                                  "font-variant",
                                  "font-stretch",
                                  "letter-spacing",
                                  "word-spacing",
                                  "text-anchor",
                                  "writing-mode",
                                  "line-height",
                                  "color",
                                  "visibility",
                                  "direction",
                                  "text-align",
                                  "paint-order",
                                  "font-variant-ligatures",
                                  "font-feature-settings",
                                  "-inkscape-font-specification",
                                  "font-variation-settings",
                                  "text-orientation"};

const char* const kPathModelled[] = {"fill",
                                     "stroke",
                                     "stroke-width",
                                     "stroke-dasharray",
                                     "stroke-dashoffset",
                                     "stroke-linecap",
                                     "stroke-linejoin",
                                     "stroke-miterlimit",
                                     "fill-rule",
                                     "opacity",
                                     "display",
                                     "visibility",
                                     "mix-blend-mode",
                                     "isolation",
                                     "color"};

bool inList(std::string_view name, const char* const* list, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (name == list[i]) return true;
  return false;
}

bool isModelled(std::string_view name) {
  return inList(name, kPathModelled, std::size(kPathModelled));
}

}  // namespace

bool isInheritedProperty(std::string_view name) {
  return inList(name, kInherited, std::size(kInherited));
}

int ReaderContext::line(pugi::xml_node n) const {
  if (lineStarts_.empty()) {
    lineStarts_.push_back(0);
    for (size_t i = 0; i < bytes_.size(); ++i)
      if (bytes_[i] == '\n') lineStarts_.push_back(i + 1);
  }
  ptrdiff_t off = n ? n.offset_debug() : -1;
  if (off < 0) return 0;
  auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), static_cast<size_t>(off));
  return static_cast<int>(it - lineStarts_.begin());
}

void ReaderContext::warn(pugi::xml_node n, const std::string& what) {
  result_.warnings.push_back(where(n) + ": " + what);
}

Declarations ReaderContext::computedStyle(pugi::xml_node n, const Declarations& inherited) const {
  Declarations out = inherited;
  auto set = [&](const std::string& k, const std::string& v) {
    for (auto& [name, value] : out)
      if (name == k) {
        value = v;
        return;
      }
    out.emplace_back(k, v);
  };
  for (pugi::xml_attribute a : n.attributes()) {
    std::string_view name = a.name();
    if (isInheritedProperty(name) || isModelled(name) || name == "shape-inside")
      set(std::string(name), a.value());
  }
  for (const auto& [k, v] : parseStyle(n.attribute("style").value())) set(k, v);
  return out;
}

Declarations ReaderContext::inheritable(const Declarations& computed) {
  Declarations out;
  for (const auto& d : computed)
    if (isInheritedProperty(d.first)) out.push_back(d);
  return out;
}

Matrix ReaderContext::ctmOf(pugi::xml_node n) const {
  std::vector<pugi::xml_node> chain;
  // Up to the root element, whose parent is the document node.
  for (pugi::xml_node p = n; p && p.parent() && p.parent().type() == pugi::node_element;
       p = p.parent())
    chain.push_back(p);
  Matrix m = root;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (auto t = parseTransform(it->attribute("transform").value())) m = m.after(*t);
  return m;
}

namespace {

class StructureReader {
 public:
  explicit StructureReader(ReaderContext& c) : ctx(c) {}

  void children(pugi::xml_node parentNode, ArtObject* parent, const Matrix& ctm,
                const Declarations& inherited);
  bool element(pugi::xml_node n, ArtObject* parent, const Matrix& ctm,
               const Declarations& inherited);
  void foreign(pugi::xml_node n, ArtObject* parent, const Matrix& ctm);
  static void strip(pugi::xml_node n, int* dropped);

 private:
  ReaderContext& ctx;
  int depth_ = 0;
  static constexpr int kMaxDepth = 100;
  bool path(pugi::xml_node n, std::vector<Contour> contours, ArtObject* parent, const Matrix& ctm,
            const Declarations& style);
  bool shape(pugi::xml_node n, std::string_view name, ArtObject* parent, const Matrix& ctm,
             const Declarations& style);
  bool image(pugi::xml_node n, ArtObject* parent, const Matrix& ctm, const Declarations& style);
  PathStyle pathStyle(pugi::xml_node n, const Declarations& style, const Matrix& ctm);
  std::optional<Color> paintColor(const std::string* value, const Declarations& style);
};

double num(pugi::xml_node n, const char* attr, double fallback = 0) {
  std::optional<double> v = parseUserLength(n.attribute(attr).value());
  return v ? *v : fallback;
}

bool sane(double v) {
  return std::isfinite(v) && std::fabs(v) <= kMaxCoordinate;
}

double lineScaleOf(const Matrix& m) {
  return std::sqrt(std::fabs(m.determinant()));
}

}  // namespace

void readCommonAttributes(ReaderContext& ctx, pugi::xml_node n, ArtObject* a,
                          const Declarations& ownStyle) {
  (void)ctx;
  a->id = n.attribute("id").value();
  a->name = n.attribute("inkscape:label").value();
  if (std::string_view(n.attribute("sodipodi:insensitive").value()) == "true")
    a->attrs |= kAttrLocked;
  for (const auto& [k, v] : ownStyle) {
    if (k == "display" && v == "none") a->attrs |= kAttrHidden;
    if (k == "visibility" && (v == "hidden" || v == "collapse")) a->attrs |= kAttrHidden;
    if (k == "opacity") {
      std::string_view sv = v;
      if (auto o = parseNumber(sv)) a->blend.opacity = std::clamp(*o, 0.0, 1.0);
    }
    if (k == "isolation") a->blend.isolated = v == "isolate";
    if (k == "mix-blend-mode") {
      static const char* modes[] = {"normal",     "multiply",   "screen",      "overlay",
                                    "soft-light", "hard-light", "color-dodge", "color-burn",
                                    "darken",     "lighten",    "difference",  "exclusion",
                                    "hue",        "saturation", "color",       "luminosity"};
      for (int i = 0; i < 16; ++i)
        if (v == modes[i]) a->blend.mode = i;
    }
  }
  // Tags: "name type value;..." each part percent-encoded.
  std::string_view tags = n.attribute("varda:tags").value();
  while (!tags.empty()) {
    size_t semi = tags.find(';');
    std::string_view one = tags.substr(0, semi);
    tags = semi == std::string_view::npos ? std::string_view{} : tags.substr(semi + 1);
    size_t s1 = one.find(' ');
    size_t s2 = s1 == std::string_view::npos ? s1 : one.find(' ', s1 + 1);
    if (s2 == std::string_view::npos) continue;
    Tag t{percentDecode(one.substr(0, s1)), percentDecode(one.substr(s1 + 1, s2 - s1 - 1)),
          percentDecode(one.substr(s2 + 1))};
    if (t.name.empty()) continue;
    auto it = std::find_if(a->tags.begin(), a->tags.end(),
                           [&](const Tag& x) { return x.name == t.name; });
    if (it != a->tags.end())
      *it = std::move(t);
    else
      a->tags.push_back(std::move(t));
  }
  std::string_view blend = n.attribute("varda:blend").value();
  if (!blend.empty()) {
    std::istringstream in{std::string(blend)};
    std::string key;
    int value = 0;
    while (in >> key >> value) {
      if (key == "knockout" && value >= 0 && value <= 2) a->blend.knockout = value;
      if (key == "alphaIsShape") a->blend.alphaIsShape = value != 0;
    }
  }
}

namespace {

// Attributes of an element that the model holds or that would be stale once
// the geometry is written anew; everything else is kept.
bool consumedAttribute(std::string_view name, bool geometric) {
  static const char* const consumed[] = {"id",
                                         "style",
                                         "transform",
                                         "d",
                                         "x",
                                         "y",
                                         "width",
                                         "height",
                                         "rx",
                                         "ry",
                                         "cx",
                                         "cy",
                                         "r",
                                         "x1",
                                         "y1",
                                         "x2",
                                         "y2",
                                         "points",
                                         "href",
                                         "xlink:href",
                                         "preserveAspectRatio",
                                         "inkscape:label",
                                         "inkscape:groupmode",
                                         "sodipodi:insensitive",
                                         "sodipodi:role",
                                         "xml:space"};
  for (const char* c : consumed)
    if (name == c) return true;
  if (name.substr(0, 6) == "varda:") return true;
  if (isInheritedProperty(name) || isModelled(name) || name == "shape-inside") return true;
  if (geometric && (name.substr(0, 9) == "sodipodi:" || name.substr(0, 9) == "inkscape:"))
    return true;
  return false;
}

}  // namespace

void keepUnknown(pugi::xml_node n, ArtObject* a, const Declarations& computed, bool geometric,
                 bool passesStyleDown) {
  for (pugi::xml_attribute at : n.attributes()) {
    std::string_view name = at.name();
    if (consumedAttribute(name, geometric)) continue;
    if (name.substr(0, 2) == "on") continue;  // event handlers are never kept
    a->kept.attributes.emplace_back(at.name(), at.value());
  }
  Declarations rest;
  for (const auto& d : computed) {
    if (isModelled(d.first) || d.first == "shape-inside") continue;
    if (passesStyleDown && isInheritedProperty(d.first)) continue;
    rest.push_back(d);
  }
  a->kept.style = formatStyle(rest);
}

std::optional<Color> StructureReader::paintColor(const std::string* value,
                                                 const Declarations& style) {
  if (!value) return std::nullopt;
  std::optional<Paint> p = parsePaint(*value);
  if (!p) {
    // "url(#a) red": the fallback after the reference.
    size_t close = value->find(')');
    if (close != std::string::npos) p = parsePaint(value->substr(0, close + 1));
    if (!p) return std::nullopt;
  }
  Color c;
  switch (p->kind) {
    case Paint::None:
      return c;
    case Paint::Rgb:
      c.kind = ColorKind::Rgb;
      c.r = static_cast<float>(p->r);
      c.g = static_cast<float>(p->g);
      c.b = static_cast<float>(p->b);
      return c;
    case Paint::CurrentColor: {
      const std::string* color = findDeclaration(style, "color");
      if (color && *color != "currentColor") return paintColor(color, style);
      return grayColor(1);
    }
    case Paint::Url: {
      auto it = ctx.ids.find(p->url);
      std::string_view kind = it == ctx.ids.end() ? "" : localName(it->second);
      c.kind = kind == "pattern" ? ColorKind::Pattern : ColorKind::Gradient;
      c.name = p->url;
      return c;
    }
  }
  return std::nullopt;
}

PathStyle StructureReader::pathStyle(pugi::xml_node n, const Declarations& style,
                                     const Matrix& ctm) {
  PathStyle s;
  // SVG paints black when nothing says otherwise.
  s.fillColor = defaultFillColor();
  double scale = lineScaleOf(ctm);
  if (auto c = paintColor(findDeclaration(style, "fill"), style)) {
    s.fill = c->kind != ColorKind::None;
    if (s.fill) s.fillColor = *c;
  }
  s.stroke = false;
  if (auto c = paintColor(findDeclaration(style, "stroke"), style)) {
    s.stroke = c->kind != ColorKind::None;
    if (s.stroke) s.strokeColor = *c;
  }
  // Our exact colours; on or off is the style's say.
  if (auto c = parseColor(n.attribute("varda:fill").value()); c && c->kind != ColorKind::None)
    s.fillColor = *c;
  if (auto c = parseColor(n.attribute("varda:stroke").value()); c && c->kind != ColorKind::None)
    s.strokeColor = *c;
  if (const std::string* w = findDeclaration(style, "stroke-width"))
    if (auto v = parseUserLength(*w); v && *v >= 0 && sane(*v)) s.strokeWidth = *v * scale;
  if (const std::string* d = findDeclaration(style, "stroke-dasharray"); d && *d != "none") {
    std::string_view sv = *d;
    std::vector<double> dash;
    while (true) {
      while (!sv.empty() && (sv[0] == ',' || sv[0] == ' ')) sv.remove_prefix(1);
      if (sv.empty()) break;
      std::optional<double> v = parseNumber(sv);
      if (!v || *v < 0 || !sane(*v)) {
        dash.clear();
        break;
      }
      if (sv.substr(0, 2) == "px") sv.remove_prefix(2);
      dash.push_back(*v * scale);
    }
    if (dash.size() % 2 == 1) dash.insert(dash.end(), dash.begin(), dash.end());
    if (dash.size() <= 6) s.dash = dash;
  }
  if (const std::string* o = findDeclaration(style, "stroke-dashoffset"))
    if (auto v = parseUserLength(*o); v && sane(*v)) s.dashOffset = *v * scale;
  if (const std::string* c = findDeclaration(style, "stroke-linecap"))
    s.cap = *c == "round" ? LineCap::Round : *c == "square" ? LineCap::Projecting : LineCap::Butt;
  if (const std::string* j = findDeclaration(style, "stroke-linejoin"))
    s.join = *j == "round" ? LineJoin::Round : *j == "bevel" ? LineJoin::Bevel : LineJoin::Miter;
  if (const std::string* m = findDeclaration(style, "stroke-miterlimit"))
    if (auto v = parseUserLength(*m); v && *v >= 1 && sane(*v)) s.miterLimit = *v;
  if (const std::string* r = findDeclaration(style, "fill-rule")) s.evenOdd = *r == "evenodd";
  std::string_view over = n.attribute("varda:overprint").value();
  s.fillOverprint = over.find("fill") != std::string_view::npos;
  s.strokeOverprint = over.find("stroke") != std::string_view::npos;
  return s;
}

bool StructureReader::path(pugi::xml_node n, std::vector<Contour> contours, ArtObject* parent,
                           const Matrix& ctm, const Declarations& style) {
  contours.erase(std::remove_if(contours.begin(), contours.end(),
                                [](const Contour& c) { return c.segments.empty(); }),
                 contours.end());
  for (const Contour& c : contours)
    for (const Segment& s : c.segments)
      if (!sane(s.p.x) || !sane(s.p.y) || !sane(s.in.x) || !sane(s.in.y) || !sane(s.out.x) ||
          !sane(s.out.y)) {
        ctx.warn(n, "coordinates out of range; kept as it is");
        return false;
      }
  if (contours.empty()) return false;
  Document& d = *ctx.doc;
  PathStyle ps = pathStyle(n, style, ctm);
  auto makePath = [&](const Contour& c) {
    ArtObject* p = d.newArt(ArtKind::Path);
    for (const Segment& s : c.segments)
      p->segments.push_back({ctm.apply(s.p), ctm.apply(s.in), ctm.apply(s.out), s.corner});
    p->closed = c.closed;
    p->style = ps;
    return p;
  };
  ArtObject* a = contours.size() == 1 ? makePath(contours[0]) : d.newArt(ArtKind::CompoundPath);
  if (contours.size() > 1)
    for (const Contour& c : contours) linkChild(a, makePath(c), nullptr);
  readCommonAttributes(ctx, n, a, parseStyle(n.attribute("style").value()));
  for (const auto& [k, v] : ctx.computedStyle(n, {}))
    if (k == "display" && v == "none") a->attrs |= kAttrHidden;
  keepUnknown(n, a, style, true, false);
  linkChild(parent, a, nullptr);
  return true;
}

bool StructureReader::shape(pugi::xml_node n, std::string_view name, ArtObject* parent,
                            const Matrix& ctm, const Declarations& style) {
  Contour c;
  auto add = [&](double x, double y) { c.segments.push_back({{x, y}, {x, y}, {x, y}, true}); };
  if (name == "rect") {
    double x = num(n, "x"), y = num(n, "y"), w = num(n, "width", -1), h = num(n, "height", -1);
    if (w <= 0 || h <= 0 || !sane(x) || !sane(y) || !sane(w) || !sane(h)) {
      if (w < 0 || h < 0 || !sane(w) || !sane(h))
        ctx.warn(n, "rect with a bad size; kept as it is");
      return false;
    }
    double rx = num(n, "rx", -1), ry = num(n, "ry", -1);
    if (rx < 0) rx = ry;
    if (ry < 0) ry = rx;
    rx = std::clamp(rx, 0.0, w / 2);
    ry = std::clamp(ry, 0.0, h / 2);
    if (rx > 0 && ry > 0) {
      std::string d = "M " + formatNumber(x + rx, 9) + "," + formatNumber(y, 9);
      auto arc = [&](double ex, double ey) {
        d += " A " + formatNumber(rx, 9) + "," + formatNumber(ry, 9) + " 0 0 1 " +
             formatNumber(ex, 9) + "," + formatNumber(ey, 9);
      };
      auto line = [&](double ex, double ey) {
        d += " L " + formatNumber(ex, 9) + "," + formatNumber(ey, 9);
      };
      line(x + w - rx, y);
      arc(x + w, y + ry);
      line(x + w, y + h - ry);
      arc(x + w - rx, y + h);
      line(x + rx, y + h);
      arc(x, y + h - ry);
      line(x, y + ry);
      arc(x + rx, y);
      d += " Z";
      return path(n, parsePathData(d), parent, ctm, style);
    }
    add(x, y);
    add(x + w, y);
    add(x + w, y + h);
    add(x, y + h);
    c.closed = true;
  } else if (name == "circle" || name == "ellipse") {
    double cx = num(n, "cx"), cy = num(n, "cy");
    double rx = name == "circle" ? num(n, "r", -1) : num(n, "rx", -1);
    double ry = name == "circle" ? rx : num(n, "ry", -1);
    if (rx <= 0 || ry <= 0 || !sane(cx) || !sane(cy) || !sane(rx) || !sane(ry)) {
      if (rx < 0 || ry < 0) ctx.warn(n, std::string(name) + " with a bad radius; kept as it is");
      return false;
    }
    const double k = 0.5522847498307936;
    Point pts[4] = {{cx + rx, cy}, {cx, cy + ry}, {cx - rx, cy}, {cx, cy - ry}};
    Point tan[4] = {{0, ry * k}, {-rx * k, 0}, {0, -ry * k}, {rx * k, 0}};
    for (int i = 0; i < 4; ++i)
      c.segments.push_back({pts[i],
                            {pts[i].x - tan[i].x, pts[i].y - tan[i].y},
                            {pts[i].x + tan[i].x, pts[i].y + tan[i].y},
                            false});
    c.closed = true;
  } else if (name == "line") {
    add(num(n, "x1"), num(n, "y1"));
    add(num(n, "x2"), num(n, "y2"));
  } else {  // polyline, polygon
    std::string_view pts = n.attribute("points").value();
    while (true) {
      std::optional<double> x, y;
      while (!pts.empty() && (pts[0] == ',' || std::isspace(static_cast<unsigned char>(pts[0]))))
        pts.remove_prefix(1);
      if (pts.empty() || !(x = parseNumber(pts))) break;
      while (!pts.empty() && (pts[0] == ',' || std::isspace(static_cast<unsigned char>(pts[0]))))
        pts.remove_prefix(1);
      if (!(y = parseNumber(pts))) break;
      add(*x, *y);
    }
    c.closed = name == "polygon";
    if (c.segments.size() < 2) return false;
  }
  return path(n, {c}, parent, ctm, style);
}

namespace {

// A local file the link names, absolute and normalized; nothing for
// anything that would need a network.
std::optional<std::string> localFile(const std::string& href, const std::string& folder) {
  std::string h = href;
  if (h.rfind("file://", 0) == 0) h = percentDecode(h.substr(7));
  if (h.find("://") != std::string::npos || h.rfind("data:", 0) == 0) return std::nullopt;
  namespace fs = std::filesystem;
  fs::path p(h);
  if (p.is_relative()) p = fs::path(folder) / p;
  p = fs::absolute(p).lexically_normal();
  std::error_code ec;
  if (!fs::exists(p, ec)) {
    fs::path decoded = fs::path(percentDecode(p.string())).lexically_normal();
    if (fs::exists(decoded, ec)) p = decoded;
  }
  return p.string();
}

}  // namespace

bool StructureReader::image(pugi::xml_node n, ArtObject* parent, const Matrix& ctm,
                            const Declarations& style) {
  std::string href = n.attribute("xlink:href").value();
  if (href.empty()) href = n.attribute("href").value();
  if (href.empty() || href.rfind("data:", 0) == 0) return false;
  double x = num(n, "x"), y = num(n, "y"), bw = num(n, "width", -1), bh = num(n, "height", -1);
  std::optional<std::string> file = localFile(href, ctx.folder);
  std::optional<image::ImageInfo> info;
  if (file) info = image::probeImage(*file);
  if (!file)
    ctx.warn(n, "image " + href + " is not a local file; it is linked, never fetched");
  else if (!info)
    ctx.warn(n, "image " + *file + " cannot be read; it stays linked");
  double W = info ? info->widthPt : bw, H = info ? info->heightPt : bh;
  if (bw < 0 && info) bw = W;
  if (bh < 0 && info) bh = H;
  if (!(bw > 0 && bh > 0 && W > 0 && H > 0) || !sane(x) || !sane(y) || !sane(bw) || !sane(bh)) {
    ctx.warn(n, "image with a bad size; kept as it is");
    return false;
  }
  // preserveAspectRatio: where the image sits in its box.
  std::string_view par = n.attribute("preserveAspectRatio").value();
  double sx = bw / W, sy = bh / H, ox = x, oy = y;
  if (par.substr(0, 4) != "none") {
    bool slice = par.find("slice") != std::string_view::npos;
    double s = slice ? std::max(sx, sy) : std::min(sx, sy);
    double fx = 0.5, fy = 0.5;
    if (par.find("xMin") != std::string_view::npos) fx = 0;
    if (par.find("xMax") != std::string_view::npos) fx = 1;
    if (par.find("YMin") != std::string_view::npos) fy = 0;
    if (par.find("YMax") != std::string_view::npos) fy = 1;
    ox = x + (bw - W * s) * fx;
    oy = y + (bh - H * s) * fy;
    sx = sy = s;
  }
  ArtObject* a = ctx.doc->newArt(ArtKind::Placed);
  a->placed.file = file ? *file : href;
  a->placed.width = W;
  a->placed.height = H;
  a->placed.matrix = ctm.after(Matrix{sx, 0, 0, -sy, ox, oy + H * sy});
  readCommonAttributes(ctx, n, a, parseStyle(n.attribute("style").value()));
  keepUnknown(n, a, style, true, false);
  // A placed image has no paint of its own.
  a->kept.style = formatStyle([&] {
    Declarations d;
    for (const auto& kv : parseStyle(a->kept.style))
      if (!isInheritedProperty(kv.first)) d.push_back(kv);
    return d;
  }());
  linkChild(parent, a, nullptr);
  return true;
}

void StructureReader::strip(pugi::xml_node top, int* dropped) {
  // Iterative: kept parts may nest deeper than the stack would allow.
  std::vector<pugi::xml_node> todo{top};
  while (!todo.empty()) {
    pugi::xml_node n = todo.back();
    todo.pop_back();
    for (pugi::xml_attribute a = n.first_attribute(); a;) {
      pugi::xml_attribute next = a.next_attribute();
      if (std::string_view(a.name()).substr(0, 2) == "on") {
        n.remove_attribute(a);
        ++*dropped;
      }
      a = next;
    }
    for (pugi::xml_node c = n.first_child(); c;) {
      pugi::xml_node next = c.next_sibling();
      if (c.type() == pugi::node_element && localName(c) == "script") {
        n.remove_child(c);
        ++*dropped;
      } else if (c.type() == pugi::node_element) {
        todo.push_back(c);
      }
      c = next;
    }
  }
}

void StructureReader::foreign(pugi::xml_node n, ArtObject* parent, const Matrix& ctm) {
  pugi::xml_document copy;
  pugi::xml_node c = copy.append_copy(n);
  int dropped = 0;
  strip(c, &dropped);
  if (dropped) ctx.warn(n, "scripts and event handlers dropped");
  // Kept elements carry their place: in the root's user space.
  Matrix toUser = ctx.root.inverse().value_or(Matrix{}).after(ctm);
  if (!toUser.isIdentity()) {
    Matrix own = parseTransform(n.attribute("transform").value()).value_or(Matrix{});
    pugi::xml_attribute t = c.attribute("transform");
    if (!t) t = c.append_attribute("transform");
    t.set_value(formatMatrix(toUser.after(own)).c_str());
  }
  std::ostringstream out;
  c.print(out, "", pugi::format_raw);
  ArtObject* a = ctx.doc->newArt(ArtKind::Foreign);
  a->foreign = out.str();
  a->id = n.attribute("id").value();
  linkChild(parent, a, nullptr);
}

bool StructureReader::element(pugi::xml_node n, ArtObject* parent, const Matrix& ctm,
                              const Declarations& inherited) {
  std::string_view name = localName(n);
  if (name == "script") {
    ctx.warn(n, "script dropped: nothing in a document is run");
    return true;
  }
  std::optional<Matrix> own = parseTransform(n.attribute("transform").value());
  if (!own) {
    ctx.warn(n, "malformed transform; element kept as it is");
    return false;
  }
  Matrix m = ctm.after(*own);
  Declarations style = ctx.computedStyle(n, inherited);
  // Clips, masks and filters are in the element's own space, which the model
  // does not keep: such elements stay as they are unless that space is the
  // root's.
  bool spaceBound = n.attribute("clip-path") || n.attribute("mask") || n.attribute("filter") ||
                    findDeclaration(style, "clip-path") || findDeclaration(style, "mask") ||
                    findDeclaration(style, "filter");
  if (spaceBound && !ctx.root.inverse().value_or(Matrix{}).after(m).isIdentity()) return false;
  if (name == "g") {
    ArtObject* g = ctx.doc->newArt(ArtKind::Group);
    readCommonAttributes(ctx, n, g, parseStyle(n.attribute("style").value()));
    for (const auto& [k, v] : style)
      if (k == "display" && v == "none") g->attrs |= kAttrHidden;
    keepUnknown(n, g, parseStyle(n.attribute("style").value()), false, true);
    if (std::string_view(n.attribute("inkscape:groupmode").value()) == "layer")
      g->kept.attributes.emplace_back("inkscape:groupmode", "layer");
    linkChild(parent, g, nullptr);
    children(n, g, m, ReaderContext::inheritable(style));
    return true;
  }
  if (name == "path") {
    bool bad = false;
    std::vector<Contour> contours = parsePathData(n.attribute("d").value(), &bad);
    if (bad) ctx.warn(n, "path data malformed after some point; read up to there");
    return path(n, std::move(contours), parent, m, style);
  }
  if (name == "rect" || name == "circle" || name == "ellipse" || name == "line" ||
      name == "polyline" || name == "polygon")
    return shape(n, name, parent, m, style);
  if (name == "image") return image(n, parent, m, style);
  if (name == "text" || name == "flowRoot") {
    ArtObject* made = nullptr;
    if (!readTextElement(ctx, n, m, style, parent, &made)) return false;
    return true;
  }
  return false;
}

void StructureReader::children(pugi::xml_node parentNode, ArtObject* parent, const Matrix& ctm,
                               const Declarations& inherited) {
  // Groups nested deeper than this are kept as they are: the model's walks
  // recurse, and no drawing needs such depth.
  bool tooDeep = depth_ >= kMaxDepth;
  if (tooDeep)
    ctx.warn(parentNode, "groups nested too deeply; the inner ones are kept as they are");
  ++depth_;
  for (pugi::xml_node c : parentNode.children()) {
    if (c.type() == pugi::node_comment) {
      ArtObject* a = ctx.doc->newArt(ArtKind::Foreign);
      a->foreign = std::string("<!--") + c.value() + "-->";
      linkChild(parent, a, nullptr);
      continue;
    }
    if (c.type() != pugi::node_element) continue;
    if (tooDeep || !element(c, parent, ctm, inherited)) foreign(c, parent, ctm);
  }
  --depth_;
}

namespace {

std::string readFile(const std::string& path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  *ok = static_cast<bool>(in);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool isLayer(pugi::xml_node n) {
  return localName(n) == "g" &&
         std::string_view(n.attribute("inkscape:groupmode").value()) == "layer";
}

bool isGraphic(std::string_view name) {
  static const char* const g[] = {"g",        "path",     "rect",    "circle", "ellipse",
                                  "line",     "polyline", "polygon", "image",  "text",
                                  "flowRoot", "use",      "switch",  "a",      "foreignObject"};
  for (const char* x : g)
    if (name == x) return true;
  return false;
}

}  // namespace

std::optional<Page> pageOf(const std::string& width, const std::string& height,
                           const std::string& viewBox, std::string* error, bool* badViewBox) {
  std::optional<double> wPt = parseLengthPt(width);
  std::optional<double> hPt = parseLengthPt(height);
  double vb[4] = {0, 0, 0, 0};
  bool hasVb = false;
  *badViewBox = false;
  if (!viewBox.empty()) {
    std::string_view s = viewBox;
    hasVb = true;
    for (double& x : vb) {
      while (!s.empty() && (s[0] == ',' || std::isspace(static_cast<unsigned char>(s[0]))))
        s.remove_prefix(1);
      std::optional<double> n = parseNumber(s);
      if (!n) hasVb = false;
      x = n.value_or(0);
    }
    *badViewBox = !hasVb;
  }
  if (hasVb &&
      (vb[2] <= 0 || vb[3] <= 0 || !sane(vb[0]) || !sane(vb[1]) || !sane(vb[2]) || !sane(vb[3]))) {
    *error = "viewBox with a bad size";
    return std::nullopt;
  }
  if (!wPt) wPt = hasVb ? vb[2] * 0.75 : 612;
  if (!hPt) hPt = hasVb ? vb[3] * 0.75 : 792;
  if (!(*wPt > 0 && *hPt > 0 && *wPt <= kMaxCoordinate && *hPt <= kMaxCoordinate)) {
    *error = "page size out of range";
    return std::nullopt;
  }
  if (!hasVb) {
    vb[2] = *wPt / 0.75;
    vb[3] = *hPt / 0.75;
  }
  Page p;
  p.widthPt = *wPt;
  p.heightPt = *hPt;
  double sx = *wPt / vb[2], sy = *hPt / vb[3];
  p.toArtwork = {sx, 0, 0, -sy, -vb[0] * sx, *hPt + vb[1] * sy};
  return p;
}

ReadResult readSvgFile(const std::string& path) {
  bool ok = false;
  std::string bytes = readFile(path, &ok);
  if (!ok) {
    ReadResult r;
    r.error = path + ":0: cannot be read";
    return r;
  }
  return readSvg(bytes, path);
}

ReadResult readSvg(std::string_view bytes, const std::string& path) {
  ReadResult result;
  ReaderContext ctx(bytes, path, result);
  pugi::xml_document xml;
  pugi::xml_parse_result parsed = xml.load_buffer(
      bytes.data(), bytes.size(),
      pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration | pugi::parse_comments,
      pugi::encoding_utf8);
  auto fail = [&](pugi::xml_node n, const std::string& what) {
    result.doc.reset();
    result.error = ctx.where(n) + ": " + what;
    return std::move(result);
  };
  if (!parsed) {
    // The line of the offset where the parser stopped.
    size_t line = 1;
    for (ptrdiff_t i = 0; i < parsed.offset && static_cast<size_t>(i) < bytes.size(); ++i)
      if (bytes[static_cast<size_t>(i)] == '\n') ++line;
    result.error =
        path + ":" + std::to_string(line) + ": not well-formed XML (" + parsed.description() + ")";
    return result;
  }
  pugi::xml_node svg = xml.document_element();
  if (localName(svg) != "svg") return fail(svg, "the root element is not <svg>");

  auto doc = std::make_unique<Document>();
  ctx.doc = doc.get();
  ctx.folder = std::filesystem::path(path).parent_path().string();
  doc->path = path;

  std::string pageError;
  bool badViewBox = false;
  std::optional<Page> page = pageOf(svg.attribute("width").value(), svg.attribute("height").value(),
                                    svg.attribute("viewBox").value(), &pageError, &badViewBox);
  if (badViewBox) ctx.warn(svg, "malformed viewBox ignored");
  if (!page) return fail(svg, pageError);
  doc->width = page->widthPt;
  doc->height = page->heightPt;
  ctx.root = page->toArtwork;
  for (pugi::xml_attribute a : svg.attributes())
    if (std::string_view(a.name()).substr(0, 2) != "on" &&
        std::string_view(a.name()) != "varda:swatches")
      doc->keptRoot.attributes.emplace_back(a.name(), a.value());

  // Ids first: paints and text areas refer to elements anywhere.
  std::vector<pugi::xml_node> stack{svg};
  while (!stack.empty()) {
    pugi::xml_node n = stack.back();
    stack.pop_back();
    if (const char* id = n.attribute("id").value(); *id) ctx.ids.emplace(id, n);
    for (pugi::xml_node c : n.children())
      if (c.type() == pugi::node_element) stack.push_back(c);
  }

  // Swatches: custom colours.
  std::string_view sw = svg.attribute("varda:swatches").value();
  while (!sw.empty()) {
    size_t semi = sw.find(';');
    std::string one(sw.substr(0, semi));
    sw = semi == std::string_view::npos ? std::string_view{} : sw.substr(semi + 1);
    std::istringstream in(one);
    std::string name, kind;
    CustomColorObject cc;
    int spot = 1;
    if (!(in >> name >> kind)) continue;
    cc.name = percentDecode(name);
    cc.rgb = kind == "rgb";
    if (cc.rgb ? !(in >> cc.r >> cc.g >> cc.b >> spot)
               : !(in >> cc.c >> cc.m >> cc.y >> cc.k >> spot))
      continue;
    cc.spot = spot != 0;
    doc->addCustomColor(cc);
  }

  StructureReader reader(ctx);
  Declarations rootStyle = ReaderContext::inheritable(ctx.computedStyle(svg, {}));
  LayerObject* implicit = nullptr;
  for (pugi::xml_node c : svg.children()) {
    if (c.type() == pugi::node_comment) {
      implicit = nullptr;
      doc->keptRootElements.emplace_back(doc->layers().size(),
                                         std::string("<!--") + c.value() + "-->");
      continue;
    }
    if (c.type() != pugi::node_element) continue;
    if (isLayer(c)) {
      implicit = nullptr;
      std::optional<Matrix> t = parseTransform(c.attribute("transform").value());
      LayerObject* l = doc->addLayer(c.attribute("inkscape:label").value());
      Declarations own = parseStyle(c.attribute("style").value());
      Declarations style = ctx.computedStyle(c, rootStyle);
      for (const auto& [k, v] : style)
        if (k == "display" && v == "none") l->visible = false;
      l->editable = std::string_view(c.attribute("sodipodi:insensitive").value()) != "true";
      l->group->id = c.attribute("id").value();
      readCommonAttributes(ctx, c, l->group, own);
      l->group->attrs &= ~static_cast<uint32_t>(kAttrLocked | kAttrHidden);
      ArtObject tmp;
      keepUnknown(c, &tmp, own, false, true);
      l->kept = tmp.kept;
      if (!t) ctx.warn(c, "malformed layer transform ignored");
      reader.children(c, l->group, ctx.root.after(t.value_or(Matrix{})),
                      ReaderContext::inheritable(style));
      continue;
    }
    std::string_view name = localName(c);
    if (isGraphic(name)) {
      // Art outside any layer goes into a layer that is written back as
      // plain root children.
      if (!implicit) {
        implicit = doc->addLayer("");
        implicit->kept.attributes.emplace_back("varda:implicit", "1");
      }
      if (!reader.element(c, implicit->group, ctx.root, rootStyle))
        reader.foreign(c, implicit->group, ctx.root);
      continue;
    }
    implicit = nullptr;
    if (name == "script") {
      ctx.warn(c, "script dropped: nothing in a document is run");
      continue;
    }
    pugi::xml_document copy;
    pugi::xml_node k = copy.append_copy(c);
    int dropped = 0;
    StructureReader::strip(k, &dropped);
    if (dropped) ctx.warn(c, "scripts and event handlers dropped");
    std::ostringstream out;
    k.print(out, "", pugi::format_raw);
    doc->keptRootElements.emplace_back(doc->layers().size(), out.str());
  }
  finishText(ctx);
  if (doc->layers().empty()) doc->addLayer("Layer 1");
  doc->setCurrentLayer(doc->layers().front().get());
  doc->setModified(false);
  result.doc = std::move(doc);
  return result;
}

}  // namespace host::svg
