// Reading SVG art: groups, paths and shapes, images, and kept parts.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "host/image/image_info.h"
#include "image_links.h"
#include "paint.h"
#include "structure_reader.h"
#include "transform.h"

namespace host::svg {

namespace {

// The fallback stands in for an unreadable value as well as a missing one. Callers that must tell
// "not given" from 0 pass -1.
double num(pugi::xml_node n, const char* attr, double fallback = 0) {
  std::optional<double> v = parseUserLength(n.attribute(attr).value());
  return v ? *v : fallback;
}

// One factor for line widths under any matrix: the square root of the area scale. Scales of 2 and
// 8 give 4. The root matrix turns y over and so has a negative determinant, hence fabs.
double lineScaleOf(const Matrix& m) {
  return std::sqrt(std::fabs(m.determinant()));
}

// stroke-dasharray in points, an odd list repeated to an even one; empty
// when a length is bad.
std::vector<double> dashArray(std::string_view sv, double scale) {
  // "5 3 2" at scale 0.75 becomes 3.75 2.25 1.5 3.75 2.25 1.5. A unit other than px is met as if
  // it were the next number, which then cannot be parsed, and the whole list comes back empty.
  std::vector<double> dash;
  while (true) {
    while (!sv.empty() && (sv[0] == ',' || sv[0] == ' ')) sv.remove_prefix(1);
    if (sv.empty()) break;
    std::optional<double> v = parseNumber(sv);
    if (!v || *v < 0 || !sane(*v)) return {};
    if (sv.substr(0, 2) == "px") sv.remove_prefix(2);
    dash.push_back(*v * scale);
  }
  if (dash.size() % 2 == 1) {
    // Copied first, as a vector may not insert a range of its own elements.
    const std::vector<double> once = dash;
    dash.insert(dash.end(), once.begin(), once.end());
  }
  return dash;
}

// Both handles lie on the point, so the edge between two such points is straight.
void addCorner(Contour& c, double x, double y) {
  c.segments.push_back({{x, y}, {x, y}, {x, y}, true});
}

// The path data of a rectangle with rounded corners.
std::string roundedRectData(double x, double y, double w, double h, double rx, double ry) {
  // Starts just right of the top left corner and goes clockwise as seen on the page. With x and y
  // 0, a 10 by 6 box and radii 2 and 1, it runs from 2,0 to 8,0, by arc to 10,1, down to 10,5, by
  // arc to 8,6, and so round to 2,0. Written as text so that parsePathData does the arcs.
  std::string d = "M " + formatNumber(x + rx, 9) + "," + formatNumber(y, 9);
  auto arc = [&](double ex, double ey) {
    d += " A " + formatNumber(rx, 9) + "," + formatNumber(ry, 9) + " 0 0 1 " + formatNumber(ex, 9) +
         "," + formatNumber(ey, 9);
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
  return d;
}

// The points of polyline and polygon.
Contour pointsContour(std::string_view pts, bool closed) {
  // Reading stops at the first thing that is not a number, and the pairs before it count. An x
  // without a y is dropped: "0,0 10,0 10" gives two points.
  Contour c;
  while (true) {
    std::optional<double> x, y;
    skipCommasAndSpaces(pts);
    if (pts.empty() || !(x = parseNumber(pts))) break;
    skipCommasAndSpaces(pts);
    if (!(y = parseNumber(pts))) break;
    addCorner(c, *x, *y);
  }
  c.closed = closed;
  return c;
}

// Clips, masks and filters are in the element's own space, which the model
// does not keep.
bool isSpaceBound(pugi::xml_node n, const Declarations& style) {
  return n.attribute("clip-path") || n.attribute("mask") || n.attribute("filter") ||
         findDeclaration(style, "clip-path") || findDeclaration(style, "mask") ||
         findDeclaration(style, "filter");
}

}  // namespace

// No value means that the paint cannot be told and the caller's default stands; a Color of kind
// kNone means that nothing is painted. pathStyle depends on the difference.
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
      return rgbColor(*p);
    case Paint::CurrentColor: {
      // currentColor takes its value from the color property. If that says currentColor itself it
      // would lead straight back here, so it is not followed.
      const std::string* color = findDeclaration(style, "color");
      if (color && *color != "currentColor") return paintColor(color, style);
      return grayColor(1);
    }
    case Paint::Url:
      return ctx.paintServer(p->url);
  }
  return std::nullopt;
}

// ctm serves just for the scale of widths, dashes and the dash offset; the points are placed by
// path(). The miter limit is a ratio and is not scaled. A number that is unreadable or out of
// range leaves the field's default.
PathStyle StructureReader::pathStyle(pugi::xml_node n, const Declarations& style,
                                     const Matrix& ctm) {
  PathStyle s;
  // SVG paints black when nothing says otherwise.
  s.fillColor = defaultFillColor();
  double scale = lineScaleOf(ctm);
  if (auto c = paintColor(findDeclaration(style, "fill"), style)) {
    s.fill = c->kind != ColorKind::kNone;
    if (s.fill) s.fillColor = *c;
  }
  s.stroke = false;
  if (auto c = paintColor(findDeclaration(style, "stroke"), style)) {
    s.stroke = c->kind != ColorKind::kNone;
    if (s.stroke) s.strokeColor = *c;
  }
  // Our exact colours; on or off is the style's say.
  auto exact = [&](const char* attr, Color& color) {
    // A missing attribute reads as an empty string and passes without a warning. s.fill and
    // s.stroke are not touched, so an exact colour cannot switch on a paint the style has turned
    // off.
    const char* v = n.attribute(attr).value();
    std::optional<Color> c = parseColor(v);
    if (!c && *v) ctx.warn(n, std::string(attr) + " is not readable; the style's colour is used");
    if (c && c->kind != ColorKind::kNone) color = *c;
  };
  exact("varda:fill", s.fillColor);
  exact("varda:stroke", s.strokeColor);
  if (const std::string* w = findDeclaration(style, "stroke-width"))
    if (auto v = parseUserLength(*w); v && *v >= 0 && sane(*v)) s.strokeWidth = *v * scale;
  // At most six lengths are taken. Because odd lists are doubled, three lengths fit as six, but
  // five come out as ten and s.dash keeps its default.
  if (const std::string* d = findDeclaration(style, "stroke-dasharray"); d && *d != "none")
    if (std::vector<double> dash = dashArray(*d, scale); dash.size() <= 6) s.dash = dash;
  if (const std::string* o = findDeclaration(style, "stroke-dashoffset"))
    if (auto v = parseUserLength(*o); v && sane(*v)) s.dashOffset = *v * scale;
  if (const std::string* c = findDeclaration(style, "stroke-linecap"))
    s.cap = *c == "round"    ? LineCap::kRound
            : *c == "square" ? LineCap::kProjecting
                             : LineCap::kButt;
  if (const std::string* j = findDeclaration(style, "stroke-linejoin"))
    s.join = *j == "round" ? LineJoin::kRound : *j == "bevel" ? LineJoin::kBevel : LineJoin::kMiter;
  if (const std::string* m = findDeclaration(style, "stroke-miterlimit"))
    if (auto v = parseUserLength(*m); v && *v >= 1 && sane(*v)) s.miterLimit = *v;
  if (const std::string* r = findDeclaration(style, "fill-rule")) s.evenOdd = *r == "evenodd";
  std::string_view over = n.attribute("varda:overprint").value();
  s.fillOverprint = over.find("fill") != std::string_view::npos;
  s.strokeOverprint = over.find("stroke") != std::string_view::npos;
  return s;
}

// contours comes by value because its points are moved to artwork coordinates in place. Art is
// made after the checks have passed, so a false leaves nothing half built and the caller can keep
// the element as foreign.
bool StructureReader::path(pugi::xml_node n, std::vector<Contour> contours, ArtObject* parent,
                           const Matrix& ctm, const Declarations& style) {
  contours.erase(std::remove_if(contours.begin(), contours.end(),
                                [](const Contour& c) { return c.segments.empty(); }),
                 contours.end());
  auto inRange = [](const Segment& s) {
    return sane(s.p.x) && sane(s.p.y) && sane(s.in.x) && sane(s.in.y) && sane(s.out.x) &&
           sane(s.out.y);
  };
  // In the element's own coordinates and in artwork coordinates, which a
  // transform may take out of range.
  for (Contour& c : contours)
    for (Segment& s : c.segments) {
      const Segment placed{ctm.apply(s.p), ctm.apply(s.in), ctm.apply(s.out), s.corner};
      if (!inRange(s) || !inRange(placed)) {
        ctx.warn(n, "coordinates out of range; kept as it is");
        return false;
      }
      s = placed;
    }
  // Nothing to draw, as with an empty d: the element is kept as it is, without a warning.
  if (contours.empty()) return false;
  Document& d = *ctx.doc;
  PathStyle ps = pathStyle(n, style, ctm);
  auto makePath = [&](const Contour& c) {
    ArtObject* p = d.newArt(ArtKind::kPath);
    p->segments = c.segments;
    p->closed = c.closed;
    p->style = ps;
    return p;
  };
  // One contour makes a plain path. Two or more, as in "M0,0 L9,0 M0,5 L9,5", make a compound path
  // whose members share one style, while the element's common attributes go on the compound.
  ArtObject* a = contours.size() == 1 ? makePath(contours[0]) : d.newArt(ArtKind::kCompoundPath);
  if (contours.size() > 1)
    for (const Contour& c : contours) linkChild(a, makePath(c), nullptr);
  readCommonAttributes(ctx, n, a, parseStyle(n.attribute("style").value()));
  if (hasDisplayNone(ctx.computedStyle(n, {}))) a->attrs |= kAttrHidden;
  keepUnknown(n, a, style, true, false);
  linkChild(parent, a, nullptr);
  return true;
}

bool StructureReader::shape(pugi::xml_node n, std::string_view name, ArtObject* parent,
                            const Matrix& ctm, const Declarations& style) {
  if (name == "rect") return rect(n, parent, ctm, style);
  Contour c;
  if (name == "circle" || name == "ellipse") {
    if (!ellipse(n, name, c)) return false;
  } else if (name == "line") {
    addCorner(c, num(n, "x1"), num(n, "y1"));
    addCorner(c, num(n, "x2"), num(n, "y2"));
  } else {  // polyline, polygon
    c = pointsContour(n.attribute("points").value(), name == "polygon");
    if (c.segments.size() < 2) return false;
  }
  return path(n, {c}, parent, ctm, style);
}

bool StructureReader::rect(pugi::xml_node n, ArtObject* parent, const Matrix& ctm,
                           const Declarations& style) {
  double x = num(n, "x"), y = num(n, "y"), w = num(n, "width", -1), h = num(n, "height", -1);
  // A size of zero draws nothing in SVG and is kept without a warning; a missing size reads as -1
  // and is warned about like a negative one.
  if (w <= 0 || h <= 0 || !sane(x) || !sane(y) || !sane(w) || !sane(h)) {
    if (w < 0 || h < 0 || !sane(w) || !sane(h)) ctx.warn(n, "rect with a bad size; kept as it is");
    return false;
  }
  double rx = num(n, "rx", -1), ry = num(n, "ry", -1);
  // One missing radius takes the other's value; with both missing, both are -1 and the clamp makes
  // them 0. For a 10 by 6 rect with rx 8 and no ry, both become 8 and are then cut to 5 and 3.
  if (rx < 0) rx = ry;
  if (ry < 0) ry = rx;
  rx = std::clamp(rx, 0.0, w / 2);
  ry = std::clamp(ry, 0.0, h / 2);
  if (rx > 0 && ry > 0)
    return path(n, parsePathData(roundedRectData(x, y, w, h, rx, ry)), parent, ctm, style);
  Contour c;
  addCorner(c, x, y);
  addCorner(c, x + w, y);
  addCorner(c, x + w, y + h);
  addCorner(c, x, y + h);
  c.closed = true;
  return path(n, {c}, parent, ctm, style);
}

// circle and ellipse: four cubic quarters.
bool StructureReader::ellipse(pugi::xml_node n, std::string_view name, Contour& c) {
  double cx = num(n, "cx"), cy = num(n, "cy");
  double rx = name == "circle" ? num(n, "r", -1) : num(n, "rx", -1);
  double ry = name == "circle" ? rx : num(n, "ry", -1);
  if (rx <= 0 || ry <= 0 || !sane(cx) || !sane(cy) || !sane(rx) || !sane(ry)) {
    if (rx < 0 || ry < 0) ctx.warn(n, std::string(name) + " with a bad radius; kept as it is");
    return false;
  }
  // The handle length, as a share of the radius, that brings a cubic close to a quarter circle. A
  // radius of 10 gives handles about 5.52 long.
  const double k = 0.5522847498307936;
  // Right, bottom, left and top, with y growing downwards. tan leads out of each point and its
  // opposite leads in: for radius 10 about 0,0 the first point is 10,0, with its handles at
  // 10,-5.52 and 10,5.52.
  Point pts[4] = {{cx + rx, cy}, {cx, cy + ry}, {cx - rx, cy}, {cx, cy - ry}};
  Point tan[4] = {{0, ry * k}, {-rx * k, 0}, {0, -ry * k}, {rx * k, 0}};
  for (int i = 0; i < 4; ++i)
    c.segments.push_back({pts[i],
                          {pts[i].x - tan[i].x, pts[i].y - tan[i].y},
                          {pts[i].x + tan[i].x, pts[i].y + tan[i].y},
                          false});
  c.closed = true;
  return true;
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
  // The name as spelled wins, so a file really called "a%20b.png" is found before "a b.png". If
  // neither exists the path is still returned: the link is local even when the file is not there.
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
  // The upright picture's size, as the box a designer drew was fitted to.
  double W = info ? info->widthPt : bw, H = info ? info->heightPt : bh;
  if (bw < 0 && info) bw = W;
  if (bh < 0 && info) bh = H;
  if (!(bw > 0 && bh > 0 && W > 0 && H > 0) || !sane(x) || !sane(y) || !sane(bw) || !sane(bh)) {
    ctx.warn(n, "image with a bad size; kept as it is");
    return false;
  }
  image::ImageFit fit =
      image::fitImage(n.attribute("preserveAspectRatio").value(), x, y, bw, bh, W, H);
  // In the picture's own space y grows upwards from its bottom edge, in user space downwards, so
  // the bottom is put at oy + H * sy. With H 100, sy 0.5 and oy 20, picture y 0 lands at 70 and y
  // 100 at 20.
  const Matrix placed = ctm.after(Matrix{fit.sx, 0, 0, -fit.sy, fit.ox, fit.oy + H * fit.sy});
  // Every corner is tried, as a rotation or skew can take any one of them out of range.
  for (Point corner : {Point{0, 0}, Point{W, 0}, Point{0, H}, Point{W, H}})
    if (Point at = placed.apply(corner); !sane(at.x) || !sane(at.y)) {
      ctx.warn(n, "coordinates out of range; kept as it is");
      return false;
    }
  ArtObject* a = ctx.doc->newArt(ArtKind::kPlaced);
  a->placed.file = file ? *file : href;
  a->placed.width = W;
  a->placed.height = H;
  a->placed.matrix = placed;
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
      // The next one is fetched first, since a removed attribute can no longer lead to it; the
      // loop over children does the same.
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

// The node returned belongs to copy, so the caller must keep copy alive while using it; n itself
// is not changed. Local image links are made absolute, so the kept text does not depend on the
// folder the file was read from.
pugi::xml_node StructureReader::keptCopy(ReaderContext& ctx, pugi::xml_node n,
                                         pugi::xml_document& copy) {
  pugi::xml_node c = copy.append_copy(n);
  int dropped = 0;
  strip(c, &dropped);
  if (dropped) ctx.warn(n, "scripts and event handlers dropped");
  forEachImageLink(c, [&](pugi::xml_attribute href) {
    if (std::optional<std::string> file = localFile(href.value(), ctx.folder))
      href.set_value(file->c_str());
  });
  return c;
}

std::string rawXml(pugi::xml_node n) {
  // format_raw adds no indents or line breaks, which would otherwise become part of the kept text.
  std::ostringstream out;
  n.print(out, "", pugi::format_raw);
  return out.str();
}

void StructureReader::foreign(pugi::xml_node n, ArtObject* parent, const Matrix& ctm) {
  pugi::xml_document copy;
  pugi::xml_node c = keptCopy(ctx, n, copy);
  // Kept elements carry their place: in the root's user space.
  Matrix toUser = ctx.root.inverse().value_or(Matrix{}).after(ctm);
  // What ctm adds to the root matrix is the transforms of the groups around n. Under a group moved
  // by 10 in x, an element with scale(2) gets the matrix 2 0 0 2 10 0. Where nothing is added, the
  // attribute stays as written.
  if (!toUser.isIdentity()) {
    Matrix own = parseTransform(n.attribute("transform").value()).value_or(Matrix{});
    pugi::xml_attribute t = c.attribute("transform");
    if (!t) t = c.append_attribute("transform");
    t.set_value(formatMatrix(toUser.after(own)).c_str());
  }
  ArtObject* a = ctx.doc->newArt(ArtKind::kForeign);
  a->foreign = rawXml(c);
  a->id = n.attribute("id").value();
  linkChild(parent, a, nullptr);
}

// true means the element is dealt with, which includes being dropped on purpose; false asks the
// caller to keep it with foreign().
bool StructureReader::element(pugi::xml_node n, ArtObject* parent, const Matrix& ctm,
                              const Declarations& inherited) {
  std::string_view name = localName(n);
  if (name == "script") {
    ctx.warn(n, "script dropped: nothing in a document is run");
    return true;
  }
  // Glyphs we drew for renderers beside a text frame; the frame lays out anew.
  if (n.attribute("varda:drawn")) return true;
  std::optional<Matrix> own = parseTransform(n.attribute("transform").value());
  if (!own) {
    ctx.warn(n, "malformed transform; element kept as it is");
    return false;
  }
  Matrix m = ctm.after(*own);
  Declarations style = ctx.computedStyle(n, inherited);
  // Elements bound to their own space stay as they are unless that space is
  // the root's.
  if (isSpaceBound(n, style) && !ctx.root.inverse().value_or(Matrix{}).after(m).isIdentity())
    return false;
  if (name == "g") {
    group(n, parent, m, style);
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
  // Elements the model has no kind for, such as use or switch, are kept whole.
  return false;
}

void StructureReader::group(pugi::xml_node n, ArtObject* parent, const Matrix& ctm,
                            const Declarations& style) {
  // The group's own transform is not stored on it: it is already in ctm and ends up in the
  // coordinates of its children.
  ArtObject* g = ctx.doc->newArt(ArtKind::kGroup);
  readCommonAttributes(ctx, n, g, parseStyle(n.attribute("style").value()));
  if (hasDisplayNone(style)) g->attrs |= kAttrHidden;
  keepUnknown(n, g, parseStyle(n.attribute("style").value()), false, true);
  // Layers directly under the root go through RootReader; one nested deeper becomes a plain group
  // here, and the mark is put back so that it is not lost.
  if (std::string_view(n.attribute("inkscape:groupmode").value()) == "layer")
    g->kept.attributes.emplace_back("inkscape:groupmode", "layer");
  linkChild(parent, g, nullptr);
  children(n, g, ctm, ReaderContext::inheritable(style));
}

void reverseChildren(ArtObject* group) {
  // The children are gathered first because linking them again changes the chain being walked. A,
  // B, C becomes C, B, A.
  std::vector<ArtObject*> kids;
  for (ArtObject* c = group->first; c; c = c->next) kids.push_back(c);
  group->first = group->last = nullptr;
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) linkChild(group, *it, nullptr);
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
      // A comment becomes foreign art so that it keeps its place among its siblings.
      ArtObject* a = ctx.doc->newArt(ArtKind::kForeign);
      a->foreign = std::string("<!--") + c.value() + "-->";
      linkChild(parent, a, nullptr);
      continue;
    }
    if (c.type() != pugi::node_element) continue;
    // tooDeep is tested first, so element(), and with it group(), is not entered and the recursion
    // ends here.
    if (tooDeep || !element(c, parent, ctm, inherited)) foreign(c, parent, ctm);
  }
  // The last element of the file is drawn on top: it is the first child.
  reverseChildren(parent);
  // No return may come between the two changes of depth_, as RootReader uses one reader for the
  // whole file.
  --depth_;
}

}  // namespace host::svg
