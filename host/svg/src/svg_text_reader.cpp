// Reading text as SVG and Inkscape write it: Inkscape's point text
// (sodipodi:role="line"), SVG 2 area text (shape-inside), flowed text
// (flowRoot) and text on a path. Our own form is read first, in
// own_text_reader.cpp.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "css_fonts.h"
#include "paint.h"
#include "path_data.h"
#include "text_codec.h"
#include "text_reader.h"
#include "transform.h"

namespace host::svg {

namespace {

bool isLineBreakChar(char16_t c) {
  return c == u'\r' || c == u'\n' || c == 0x2029;
}

// A CSS length of text in user units; "px" and no unit are user units.
std::optional<double> textLength(std::string_view v) {
  std::optional<double> pt = parseLengthPt(v);
  if (!pt) return std::nullopt;
  return *pt / 0.75;
}

// line-height: "normal", a factor of the size, a percentage of it, or a
// length. False when it is out of range.
bool readLineHeight(const Declarations& style, double size, double scale, text::CharFeatures& f) {
  const std::string* lh = findDeclaration(style, "line-height");
  if (!lh) return true;
  std::string_view sv = *lh;
  if (*lh == "normal") {
    f.autoLeading = true;
  } else if (auto n = parseNumber(sv); n && *n >= 0) {
    double lead = sv.empty() ? *n * size : sv == "%" ? *n / 100 * size : 0;
    if (!sv.empty() && sv != "%")
      if (auto v = textLength(*lh)) lead = *v * scale;
    if (!sane(lead)) return false;
    if (lead > 0) {
      f.autoLeading = false;
      f.leading = static_cast<float>(lead);
    }
  }
  return true;
}

// A fill or stroke of text: on or off, and its colour (or the gradient or
// pattern it names) when it is one.
void readTextPaint(const ReaderContext& ctx, const Declarations& style, const char* prop,
                   std::optional<bool>& on, std::optional<Color>& color) {
  const std::string* v = findDeclaration(style, prop);
  if (!v) return;
  std::optional<Paint> p = parsePaint(*v);
  if (!p) return;
  on = p->kind != Paint::None;
  if (p->kind == Paint::Rgb) color = rgbColor(*p);
  if (p->kind == Paint::Url) color = ctx.paintServer(p->url);
}

struct Piece {
  std::u16string text;
  text::CharFeatures features;
};

// Makes the story of a frame from pieces, each paragraph break a CR.
void fillStory(text::TextStore& store, text::FrameId frame, const std::vector<Piece>& pieces,
               const std::vector<text::ParaFeatures>& paras) {
  text::StoryId sid = store.storyOf(frame);
  text::Story* story = store.story(sid);
  if (!story) return;
  std::u16string all;
  std::vector<text::CharRun> runs;
  for (const Piece& p : pieces) {
    if (p.text.empty()) continue;
    all += p.text;
    if (!runs.empty() && runs.back().features == p.features)
      runs.back().length += static_cast<int32_t>(p.text.size());
    else
      runs.push_back({static_cast<int32_t>(p.text.size()), p.features});
  }
  story->insert(0, all);
  if (!runs.empty()) story->setCharRuns(runs);
  std::vector<text::ParaFeatures> pf = paras;
  pf.resize(static_cast<size_t>(story->paragraphCount()),
            paras.empty() ? text::ParaFeatures{} : paras.back());
  story->setParagraphFeatures(pf);
  store.invalidate(sid);
}

// The features of each paragraph of the pieces: one for each line break in
// them and one after; paragraphs read as no element's start the default.
std::vector<text::ParaFeatures> paragraphsOf(const std::vector<Piece>& pieces,
                                             const std::vector<text::ParaFeatures>& paras) {
  std::vector<text::ParaFeatures> all;
  size_t pi = 0;
  for (const Piece& p : pieces)
    for (char16_t c : p.text)
      if (isLineBreakChar(c)) all.push_back(pi < paras.size() ? paras[pi++] : text::ParaFeatures{});
  all.push_back(pi < paras.size() ? paras[pi]
                                  : (paras.empty() ? text::ParaFeatures{} : paras.back()));
  return all;
}

// An element's own user space: the matrix above it after its transform.
Matrix ownSpace(const Matrix& ctm, pugi::xml_node n) {
  return ctm.after(parseTransform(n.attribute("transform").value()).value_or(Matrix{}));
}

// A point of a frame, in artwork coordinates; none when it is out of range.
std::optional<AIRealPoint> framePoint(const Matrix& m, Point p) {
  Point a = m.apply(p);
  if (!sane(a.x) || !sane(a.y)) return std::nullopt;
  return AIRealPoint{static_cast<float>(a.x), static_cast<float>(a.y)};
}

// The outline of the shape an area of text fills, in artwork coordinates;
// empty when it is not usable.
std::vector<AIRealPoint> regionOf(pugi::xml_node shape, const Matrix& m) {
  std::vector<AIRealPoint> out;
  std::string_view name = localName(shape);
  bool inRange = true;
  auto add = [&](double x, double y) {
    std::optional<AIRealPoint> p = framePoint(m, {x, y});
    if (p) out.push_back(*p);
    inRange = inRange && p;
  };
  auto num = [&](const char* a) { return parseUserLength(shape.attribute(a).value()).value_or(0); };
  if (name == "rect") {
    double x = num("x"), y = num("y"), w = num("width"), h = num("height");
    if (!(w > 0 && h > 0 && w < 1e7 && h < 1e7)) return {};
    add(x, y);
    add(x + w, y);
    add(x + w, y + h);
    add(x, y + h);
  } else if (name == "path" || name == "polygon") {
    std::vector<Contour> c;
    if (name == "path") {
      c = parsePathData(shape.attribute("d").value());
    } else {
      std::string d = std::string("M ") + shape.attribute("points").value() + " Z";
      c = parsePathData(d);
    }
    if (c.empty()) return {};
    for (const Segment& s : c[0].segments) add(s.p.x, s.p.y);
  }
  if (out.size() < 3 || !inRange) return {};
  return out;
}

// A path as a polyline in artwork coordinates: its curves in 16 steps each;
// empty when it is out of range.
std::vector<AIRealPoint> polylineOf(const Contour& c, const Matrix& m) {
  std::vector<AIRealPoint> out;
  const auto& sg = c.segments;
  size_t count = c.closed ? sg.size() : sg.size() - 1;
  bool inRange = true;
  auto add = [&](Point q) {
    std::optional<AIRealPoint> p = framePoint(m, q);
    if (p) out.push_back(*p);
    inRange = inRange && p;
  };
  add(sg[0].p);
  for (size_t i = 0; i < count; ++i) {
    const Segment& a = sg[i];
    const Segment& b = sg[(i + 1) % sg.size()];
    bool straight = a.out == a.p && b.in == b.p;
    int steps = straight ? 1 : 16;
    for (int k = 1; k <= steps; ++k) {
      double t = static_cast<double>(k) / steps, u = 1 - t;
      add({u * u * u * a.p.x + 3 * u * u * t * a.out.x + 3 * u * t * t * b.in.x + t * t * t * b.p.x,
           u * u * u * a.p.y + 3 * u * u * t * a.out.y + 3 * u * t * t * b.in.y +
               t * t * t * b.p.y});
    }
  }
  if (!inRange) return {};
  return out;
}

text::Justification justificationOf(const Declarations& style, bool area) {
  const std::string* a = findDeclaration(style, area ? "text-align" : "text-anchor");
  if (!a && area) a = findDeclaration(style, "text-anchor");
  if (!a) return text::Justification::kLeft;
  if (*a == "middle" || *a == "center") return text::Justification::kCenter;
  if (*a == "end" || *a == "right") return text::Justification::kRight;
  if (*a == "justify") return text::Justification::kFullJustifyLastLineLeft;
  return text::Justification::kLeft;
}

text::ParaFeatures paragraphOf(const Declarations& style, bool area) {
  text::ParaFeatures p;
  p.justification = justificationOf(style, area);
  return p;
}

bool vertical(const Declarations& style) {
  const std::string* w = findDeclaration(style, "writing-mode");
  return w && (*w == "tb-rl" || *w == "tb" || *w == "vertical-rl" || *w == "vertical-lr");
}

void keepText(pugi::xml_node n, ArtObject* a, const Declarations& style) {
  keepUnknown(n, a, style, true, false);
  Declarations rest;
  for (const auto& d : parseStyle(a->kept.style)) {
    static const char* const drop[] = {"shape-inside",  "white-space",    "inline-size",
                                       "shape-padding", "shape-subtract", "shape-margin"};
    // The features of the characters say the rest; the order of fill and
    // stroke they do not.
    if (isInheritedProperty(d.first) && d.first != "paint-order") continue;
    if (std::find(std::begin(drop), std::end(drop), d.first) != std::end(drop)) continue;
    rest.push_back(d);
  }
  a->kept.style = formatStyle(rest);
}

// The first number of an attribute (x and y may be lists).
bool firstNumber(const char* v, double* out) {
  std::string_view s = v;
  std::optional<double> x = parseNumber(s);
  if (x) *out = *x;
  return x.has_value();
}

// The tspans of a text that are lines: sodipodi:role="line", or positioned
// tspans.
std::vector<pugi::xml_node> lineSpans(pugi::xml_node n) {
  std::vector<pugi::xml_node> lines;
  for (pugi::xml_node c : n.children())
    if (localName(c) == "tspan" &&
        (std::string_view(c.attribute("sodipodi:role").value()) == "line" || c.attribute("y")))
      lines.push_back(c);
  return lines;
}

// Where point text starts, in its user space: its first line's place, else
// its own, else the origin.
Point anchorOf(pugi::xml_node n, const std::vector<pugi::xml_node>& lines) {
  double x, y;
  if (!lines.empty() && firstNumber(lines[0].attribute("x").value(), &x) &&
      firstNumber(lines[0].attribute("y").value(), &y))
    return {x, y};
  if (firstNumber(n.attribute("x").value(), &x) && firstNumber(n.attribute("y").value(), &y))
    return {x, y};
  return {0, 0};
}

// Reads one <text> or <flowRoot> as SVG draws it into a frame, its
// characters and their features (pieces) and its paragraphs.
class NativeTextReader {
 public:
  NativeTextReader(ReaderContext& ctx, pugi::xml_node n, const Matrix& ctm,
                   const Declarations& style)
      : ctx_(ctx),
        n_(n),
        ctm_(ctm),
        style_(style),
        scale_(std::sqrt(std::fabs(ctm.determinant()))),
        fontScale_(scale_ > 0 ? scale_ : 1),
        preserve_(std::string_view(n.attribute("xml:space").value()) == "preserve") {}

  // False to keep the element as it is.
  bool read(ArtObject* parent, ArtObject** made);

 private:
  ReaderContext& ctx_;
  pugi::xml_node n_;
  const Matrix& ctm_;
  const Declarations& style_;
  double scale_;      // of the text's user space
  double fontScale_;  // user units to points for its sizes
  bool preserve_;
  text::TextFrame frame_;
  std::vector<Piece> pieces_;
  std::vector<text::ParaFeatures> paras_;

  mutable std::vector<std::string> ignored_;  // declarations warned of

  text::CharFeatures features(const Declarations& style) const;
  void ignore(const char* property) const;
  void collect(pugi::xml_node n, const Declarations& style, bool preserve, int depth = 0);
  bool readFlowRoot();
  bool readText();
  void readShapeInside();
  bool readTextPath(pugi::xml_node onPath);
  void readLines(const std::vector<pugi::xml_node>& lines, bool area);
  bool layOutUpright();
};

// A declaration whose value is out of range is left out, as CSS leaves out
// one it cannot use; said once for the element.
void NativeTextReader::ignore(const char* property) const {
  if (std::find(ignored_.begin(), ignored_.end(), property) != ignored_.end()) return;
  ignored_.emplace_back(property);
  ctx_.warnAt(n_, std::string(property) + " out of range; ignored");
}

text::CharFeatures NativeTextReader::features(const Declarations& style) const {
  text::CharFeatures f;
  std::string missing;
  if (auto font = matchFont(ctx_.doc->textStore()->fonts(), style, &missing)) f.font = *font;
  auto& notFound = ctx_.doc->fontsNotFound;
  if (!missing.empty() && std::find(notFound.begin(), notFound.end(), missing) == notFound.end())
    notFound.push_back(missing);
  double size = 12;
  if (const std::string* s = findDeclaration(style, "font-size"))
    if (auto v = textLength(*s); v && *v > 0 && *v < 1e5) {
      if (sane(*v * fontScale_))
        size = *v * fontScale_;
      else
        ignore("font-size");
    }
  f.fontSize = static_cast<float>(size);
  if (!readLineHeight(style, size, fontScale_, f)) ignore("line-height");
  if (const std::string* ls = findDeclaration(style, "letter-spacing"); ls && *ls != "normal")
    if (auto v = textLength(*ls)) {
      const double tracking = *v * fontScale_ / size * 1000;
      if (std::fabs(tracking) <= std::numeric_limits<int32_t>::max())
        f.tracking = static_cast<int32_t>(std::lround(tracking));
      else
        ignore("letter-spacing");
    }
  readTextPaint(ctx_, style, "fill", f.fill, f.fillColor);
  readTextPaint(ctx_, style, "stroke", f.stroke, f.strokeColor);
  if (f.stroke && *f.stroke)
    if (const std::string* w = findDeclaration(style, "stroke-width"))
      if (auto v = parseUserLength(*w); v && *v >= 0) {
        if (sane(*v * fontScale_))
          f.strokeWidth = static_cast<float>(*v * fontScale_);
        else
          ignore("stroke-width");
      }
  return f;
}

// The text below n, with the features of the element each part is in.
void NativeTextReader::collect(pugi::xml_node n, const Declarations& style, bool preserve,
                               int depth) {
  // Spans nested past any real use are read no further.
  if (depth > 32) return;
  for (pugi::xml_node c : n.children()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      std::u16string t = utf8ToUtf16(c.value());
      if (!preserve) {
        for (char16_t& ch : t)
          if (ch == u'\n' || ch == u'\t' || ch == u'\r') ch = u' ';
      } else {
        // Line ends inside the source are not line breaks of the text.
        t.erase(std::remove_if(t.begin(), t.end(),
                               [](char16_t ch) { return ch == u'\n' || ch == u'\r'; }),
                t.end());
      }
      pieces_.push_back({t, features(style)});
    } else if (c.type() == pugi::node_element) {
      std::string_view name = localName(c);
      if (name == "tspan" || name == "flowSpan" || name == "a" || name == "flowPara" ||
          name == "flowDiv")
        collect(c, ctx_.computedStyle(c, ReaderContext::inheritable(style)), preserve, depth + 1);
    }
  }
}

bool NativeTextReader::read(ArtObject* parent, ArtObject** made) {
  frame_.orientation =
      vertical(style_) ? text::Orientation::kVertical : text::Orientation::kHorizontal;
  if (!(localName(n_) == "flowRoot" ? readFlowRoot() : readText())) return false;
  if (!layOutUpright()) {
    ctx_.warnAt(n_, "coordinates out of range; kept as it is");
    return false;
  }
  text::TextStore& store = *ctx_.doc->textStore();
  text::FrameId id = store.createFrame(frame_);
  ArtObject* a = ctx_.doc->newTextArt(id);
  // Line breaks inside pieces become paragraph ends as well.
  fillStory(store, id, pieces_, paragraphsOf(pieces_, paras_));
  addTextArt(ctx_, n_, a, style_, parent);
  *made = a;
  return true;
}

// Inkscape's flowed text: the first shape of its flowRegion, its flowPara
// and flowDiv paragraphs.
bool NativeTextReader::readFlowRoot() {
  pugi::xml_node region = n_.child("flowRegion");
  pugi::xml_node shape;
  for (pugi::xml_node c : region.children())
    if (c.type() == pugi::node_element) {
      shape = c;
      break;
    }
  frame_.kind = text::FrameKind::kArea;
  frame_.path = regionOf(shape, ownSpace(ctm_, shape));
  if (frame_.path.empty()) {
    ctx_.warnAt(n_, "flowRegion holds no usable shape; kept as it is");
    return false;
  }
  for (pugi::xml_node c : n_.children()) {
    std::string_view cn = localName(c);
    if (cn != "flowPara" && cn != "flowDiv") continue;
    Declarations ps = ctx_.computedStyle(c, ReaderContext::inheritable(style_));
    if (!pieces_.empty()) pieces_.push_back({u"\r", features(ps)});
    collect(c, ps, true);
    paras_.push_back(paragraphOf(ps, true));
  }
  return true;
}

// <text>: area text where shape-inside names a usable shape, else text on a
// path where it holds a textPath, else point text; its lines either way.
bool NativeTextReader::readText() {
  readShapeInside();
  pugi::xml_node onPath = n_.child("textPath");
  if (frame_.kind == text::FrameKind::kPoint && onPath) return readTextPath(onPath);
  bool area = frame_.kind == text::FrameKind::kArea;
  std::vector<pugi::xml_node> lines = lineSpans(n_);
  if (lines.empty()) {
    collect(n_, style_, preserve_);
    paras_.push_back(paragraphOf(style_, area));
  } else {
    readLines(lines, area);
  }
  if (!area) {
    std::optional<AIRealPoint> anchor = framePoint(ctm_, anchorOf(n_, lines));
    if (!anchor) {
      ctx_.warnAt(n_, "coordinates out of range; kept as it is");
      return false;
    }
    frame_.kind = text::FrameKind::kPoint;
    frame_.anchor = *anchor;
  }
  return true;
}

// SVG 2 area text: the shape named by shape-inside.
void NativeTextReader::readShapeInside() {
  const std::string* si = findDeclaration(style_, "shape-inside");
  if (!si || *si == "none") return;
  std::optional<Paint> ref = parsePaint(*si);
  auto it = ref && ref->kind == Paint::Url ? ctx_.ids.find(ref->url) : ctx_.ids.end();
  if (it == ctx_.ids.end()) {
    ctx_.warn(n_, "shape-inside names no shape; read as point text");
    return;
  }
  frame_.kind = text::FrameKind::kArea;
  // The shape is in the text's own user space, wherever it stands.
  frame_.path = regionOf(it->second, ownSpace(ctm_, it->second));
  if (frame_.path.empty()) {
    ctx_.warn(n_, "shape-inside shape is not usable; read as point text");
    frame_.kind = text::FrameKind::kPoint;
  }
}

// Text on a path: the path of its textPath, as a polyline.
bool NativeTextReader::readTextPath(pugi::xml_node onPath) {
  std::string href = onPath.attribute("xlink:href").value();
  if (href.empty()) href = onPath.attribute("href").value();
  auto it = href.size() > 1 && href[0] == '#' ? ctx_.ids.find(href.substr(1)) : ctx_.ids.end();
  if (it != ctx_.ids.end() && localName(it->second) == "path") {
    std::vector<Contour> c = parsePathData(it->second.attribute("d").value());
    if (!c.empty() && c[0].segments.size() >= 2) {
      frame_.path = polylineOf(c[0], ownSpace(ctm_, it->second));
      if (!frame_.path.empty()) {
        frame_.kind = text::FrameKind::kOnPath;
        Declarations ps = ctx_.computedStyle(onPath, ReaderContext::inheritable(style_));
        collect(onPath, ps, preserve_);
        paras_.push_back(paragraphOf(style_, false));
      }
    }
  }
  if (frame_.kind != text::FrameKind::kOnPath) {
    ctx_.warn(n_, "textPath names no usable path; the text is kept as it is");
    return false;
  }
  return true;
}

// Inkscape's lines: each a paragraph, but for a line that an area's
// wrapping made.
void NativeTextReader::readLines(const std::vector<pugi::xml_node>& lines, bool area) {
  text::ParaFeatures para;
  bool first = true;
  for (pugi::xml_node line : lines) {
    Declarations ls = ctx_.computedStyle(line, ReaderContext::inheritable(style_));
    bool role = std::string_view(line.attribute("sodipodi:role").value()) == "line";
    if (!first) {
      // A line the area's wrapping made ends in a space; others are breaks.
      bool wrapped = !role && !pieces_.empty() && !pieces_.back().text.empty() &&
                     pieces_.back().text.back() == u' ';
      if (!wrapped) {
        pieces_.push_back({u"\r", features(ls)});
        paras_.push_back(para);
      }
    }
    collect(line, ls, true);
    para = paragraphOf(ls, area);
    first = false;
  }
  paras_.push_back(para);
}

// A turned, slanted or stretched text is laid out upright in its own
// coordinates (the text's user space in points, y up) and drawn through
// the frame's matrix. False when its points or matrix are out of range
// there.
bool NativeTextReader::layOutUpright() {
  if (!(scale_ > 0)) return true;
  Matrix turn = ctm_.after(Matrix{1 / scale_, 0, 0, -1 / scale_, 0, 0});
  std::optional<Matrix> back = turn.inverse();
  // Editors round their matrices: a turn far below a point's width is none.
  bool upright = std::fabs(turn.a - 1) < 1e-7 && std::fabs(turn.b) < 1e-7 &&
                 std::fabs(turn.c) < 1e-7 && std::fabs(turn.d - 1) < 1e-7;
  if (upright || !back) return true;
  const std::array<double, 6> matrix = {turn.a, turn.b, turn.c, turn.d, turn.tx, turn.ty};
  if (!std::all_of(matrix.begin(), matrix.end(), sane)) return false;
  std::optional<AIRealPoint> anchor = framePoint(*back, {frame_.anchor.h, frame_.anchor.v});
  std::vector<AIRealPoint> path;
  for (const AIRealPoint& p : frame_.path) {
    std::optional<AIRealPoint> q = framePoint(*back, {p.h, p.v});
    if (!q) return false;
    path.push_back(*q);
  }
  if (!anchor) return false;
  frame_.anchor = *anchor;
  frame_.path = std::move(path);
  frame_.matrix = matrix;
  return true;
}

}  // namespace

void addTextArt(ReaderContext& ctx, pugi::xml_node n, ArtObject* a, const Declarations& style,
                ArtObject* parent) {
  readCommonAttributes(ctx, n, a, parseStyle(n.attribute("style").value()));
  keepText(n, a, style);
  linkChild(parent, a, nullptr);
}

bool readTextElement(ReaderContext& ctx, pugi::xml_node n, const Matrix& ctm,
                     const Declarations& style, ArtObject* parent, ArtObject** made) {
  if (readOwnText(ctx, n, ctm, style, parent, made)) return true;
  return NativeTextReader(ctx, n, ctm, style).read(parent, made);
}

}  // namespace host::svg
