// Reading text: our own form (the story and its features in varda:text),
// Inkscape's point text (sodipodi:role="line"), SVG 2 area text
// (shape-inside) and flowed text (flowRoot).
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "host/text/fonts.h"
#include "paint.h"
#include "path_data.h"
#include "reader_context.h"
#include "text_codec.h"
#include "transform.h"

namespace host::svg {

namespace {

using nlohmann::json;

bool isLineBreakChar(char16_t c) {
  return c == u'\r' || c == u'\n' || c == 0x2029;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The installed font closest to a CSS family, weight and style. A family that
// no installed font has is set in *missing (CSS's generic families aside,
// which the default font stands for).
std::optional<std::string> matchFont(const text::FontList& fonts, const Declarations& style,
                                     std::string* missing) {
  const std::string* family = findDeclaration(style, "font-family");
  if (!family) return std::nullopt;
  std::string fam = *family;
  if (size_t comma = fam.find(','); comma != std::string::npos) fam = fam.substr(0, comma);
  fam.erase(std::remove(fam.begin(), fam.end(), '\''), fam.end());
  fam.erase(std::remove(fam.begin(), fam.end(), '"'), fam.end());
  while (!fam.empty() && fam.back() == ' ') fam.pop_back();
  while (!fam.empty() && fam.front() == ' ') fam.erase(fam.begin());
  const std::string* weight = findDeclaration(style, "font-weight");
  const std::string* slant = findDeclaration(style, "font-style");
  bool bold =
      weight && (*weight == "bold" || *weight == "bolder" || std::atoi(weight->c_str()) >= 600);
  bool italic = slant && (*slant == "italic" || *slant == "oblique");
  std::string want = lower(fam);
  int best = -1, bestScore = -1;
  for (int32_t i = 0; i < fonts.size(); ++i) {
    const text::FontInfo& f = fonts.at(i);
    if (lower(f.family) != want) continue;
    std::string st = lower(f.style);
    bool fb = st.find("bold") != std::string::npos || st.find("black") != std::string::npos ||
              st.find("heavy") != std::string::npos;
    bool fi = st.find("italic") != std::string::npos || st.find("oblique") != std::string::npos;
    int score = (fb == bold ? 4 : 0) + (fi == italic ? 2 : 0) +
                (st == "regular" || st == "book" || st == "roman" || st == "bold" ? 1 : 0);
    if (score > bestScore) {
      best = i;
      bestScore = score;
    }
  }
  if (best < 0) {
    static const char* const generic[] = {"serif",   "sans-serif", "monospace", "cursive",
                                          "fantasy", "system-ui",  ""};
    if (std::find(std::begin(generic), std::end(generic), want) == std::end(generic))
      *missing = fam;
    return std::nullopt;
  }
  return fonts.at(best).postScriptName;
}

// A CSS length of text in user units; "px" and no unit are user units.
std::optional<double> textLength(std::string_view v) {
  std::optional<double> pt = parseLengthPt(v);
  if (!pt) return std::nullopt;
  return *pt / 0.75;
}

struct Piece {
  std::u16string text;
  text::CharFeatures features;
};

class NativeText {
 public:
  NativeText(ReaderContext& c, double scale) : ctx(c), scale_(scale) {}

  text::CharFeatures features(const Declarations& style) const {
    text::CharFeatures f;
    std::string missing;
    if (auto font = matchFont(ctx.doc->textStore()->fonts(), style, &missing)) f.font = *font;
    auto& notFound = ctx.doc->fontsNotFound;
    if (!missing.empty() && std::find(notFound.begin(), notFound.end(), missing) == notFound.end())
      notFound.push_back(missing);
    double size = 12;
    if (const std::string* s = findDeclaration(style, "font-size"))
      if (auto v = textLength(*s); v && *v > 0 && *v < 1e5) size = *v * scale_;
    f.fontSize = static_cast<float>(size);
    if (const std::string* lh = findDeclaration(style, "line-height")) {
      std::string_view sv = *lh;
      if (*lh == "normal") {
        f.autoLeading = true;
      } else if (auto n = parseNumber(sv); n && *n >= 0) {
        double lead = sv.empty() ? *n * size : sv == "%" ? *n / 100 * size : 0;
        if (!sv.empty() && sv != "%")
          if (auto v = textLength(*lh)) lead = *v * scale_;
        if (lead > 0) {
          f.autoLeading = false;
          f.leading = static_cast<float>(lead);
        }
      }
    }
    if (const std::string* ls = findDeclaration(style, "letter-spacing"); ls && *ls != "normal")
      if (auto v = textLength(*ls))
        f.tracking = static_cast<int32_t>(std::lround(*v * scale_ / size * 1000));
    auto paint = [&](const char* prop, std::optional<bool>& on, std::optional<Color>& color) {
      const std::string* v = findDeclaration(style, prop);
      if (!v) return;
      std::optional<Paint> p = parsePaint(*v);
      if (!p) return;
      on = p->kind != Paint::None;
      if (p->kind == Paint::Rgb) {
        Color c;
        c.kind = ColorKind::Rgb;
        c.r = static_cast<float>(p->r);
        c.g = static_cast<float>(p->g);
        c.b = static_cast<float>(p->b);
        color = c;
      }
    };
    paint("fill", f.fill, f.fillColor);
    paint("stroke", f.stroke, f.strokeColor);
    if (f.stroke && *f.stroke)
      if (const std::string* w = findDeclaration(style, "stroke-width"))
        if (auto v = parseUserLength(*w); v && *v >= 0)
          f.strokeWidth = static_cast<float>(*v * scale_);
    return f;
  }

  // The text below n, with the features of the element each part is in.
  void collect(pugi::xml_node n, const Declarations& style, bool preserve, std::vector<Piece>& out,
               int depth = 0) {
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
        out.push_back({t, features(style)});
      } else if (c.type() == pugi::node_element) {
        std::string_view name = localName(c);
        if (name == "tspan" || name == "flowSpan" || name == "a" || name == "flowPara" ||
            name == "flowDiv")
          collect(c, ctx.computedStyle(c, ReaderContext::inheritable(style)), preserve, out,
                  depth + 1);
      }
    }
  }

  ReaderContext& ctx;

 private:
  double scale_;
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

std::vector<AIRealPoint> regionOf(ReaderContext& ctx, pugi::xml_node shape, const Matrix& m) {
  std::vector<AIRealPoint> out;
  std::string_view name = localName(shape);
  auto add = [&](double x, double y) {
    Point p = m.apply({x, y});
    out.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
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
  (void)ctx;
  if (out.size() < 3) return {};
  for (const AIRealPoint& p : out)
    if (!std::isfinite(p.h) || !std::isfinite(p.v) || std::fabs(p.h) > 1e7 || std::fabs(p.v) > 1e7)
      return {};
  return out;
}

text::Justification justificationOf(const Declarations& style, bool area) {
  const std::string* a = findDeclaration(style, area ? "text-align" : "text-anchor");
  if (!a && area) a = findDeclaration(style, "text-anchor");
  if (!a) return text::Justification::Left;
  if (*a == "middle" || *a == "center") return text::Justification::Center;
  if (*a == "end" || *a == "right") return text::Justification::Right;
  if (*a == "justify") return text::Justification::FullJustifyLastLineLeft;
  return text::Justification::Left;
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
    if (isInheritedProperty(d.first)) continue;
    if (std::find(std::begin(drop), std::end(drop), d.first) != std::end(drop)) continue;
    rest.push_back(d);
  }
  a->kept.style = formatStyle(rest);
}

// The text an element shows, line by line: each child tspan that is a line
// (sodipodi:role="line", or placed with x or y) starts one; text between
// lines belongs to the line before it. Line ends of the source are no text.
std::vector<std::u16string> shownLines(pugi::xml_node n) {
  std::vector<std::u16string> lines;
  std::function<void(pugi::xml_node, std::u16string&, int)> collect =
      [&](pugi::xml_node e, std::u16string& out, int depth) {
        if (depth > 32) return;
        for (pugi::xml_node c : e.children()) {
          if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            for (char16_t ch : utf8ToUtf16(c.value()))
              if (ch != u'\n' && ch != u'\r') out.push_back(ch);
          } else if (c.type() == pugi::node_element) {
            std::string_view name = localName(c);
            if (name == "tspan" || name == "a" || name == "textPath") collect(c, out, depth + 1);
          }
        }
      };
  for (pugi::xml_node c : n.children()) {
    bool line = c.type() == pugi::node_element && localName(c) == "tspan" &&
                (std::string_view(c.attribute("sodipodi:role").value()) == "line" ||
                 c.attribute("x") || c.attribute("y"));
    if (line || lines.empty()) lines.emplace_back();
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      for (char16_t ch : utf8ToUtf16(c.value()))
        if (ch != u'\n' && ch != u'\r') lines.back().push_back(ch);
    } else if (c.type() == pugi::node_element) {
      std::string_view name = localName(c);
      if (name == "tspan" || name == "a" || name == "textPath") collect(c, lines.back(), 1);
    }
  }
  return lines;
}

bool isShown(char16_t c) {
  return !(c < 0x20 || c == 0x2029 || c == 0x2028);
}

// A frame's text as it was written: the written lines' shown characters,
// a line end between lines. Each character keeps the story range it stands
// for: a line end the separator that ended the line, or nothing where the
// frame's width broke the line.
struct ShownText {
  std::u16string text;
  std::vector<std::pair<int32_t, int32_t>> from;  // story [start, end) of each character
  std::vector<bool> wrap;                         // a line end the width made
  int32_t end = 0;                                // after the last written line
};

ShownText shownText(const std::u16string& story,
                    const std::vector<std::pair<int32_t, int32_t>>& lines) {
  ShownText s;
  for (size_t k = 0; k < lines.size(); ++k) {
    auto [start, end] = lines[k];
    if (k > 0) {
      // The line before ended with a separator, or was broken by the width.
      auto [ps, pe] = lines[k - 1];
      bool separator = pe > ps && !isShown(story[static_cast<size_t>(pe - 1)]) &&
                       story[static_cast<size_t>(pe - 1)] != u'\t';
      s.text.push_back(u'\n');
      s.from.push_back(separator ? std::pair{pe - 1, pe} : std::pair{pe, pe});
      s.wrap.push_back(!separator);
    }
    for (int32_t i = start; i < end; ++i) {
      char16_t c = story[static_cast<size_t>(i)];
      if (!isShown(c)) continue;
      s.text.push_back(c);
      s.from.push_back({i, i + 1});
      s.wrap.push_back(false);
    }
    s.end = end;
  }
  return s;
}

// Takes text edited in another editor (Inkscape rewrites the tspans of a
// text it edits and keeps our attributes as they were) into the story: what
// is shown before and after the change keeps its features, the changed part
// takes those of the character before it. Lines the edit made end
// paragraphs; a line end the width made stays a soft one.
void takeShownText(text::Story& story, const std::vector<std::pair<int32_t, int32_t>>& written,
                   const std::vector<std::u16string>& shown) {
  ShownText was = shownText(story.text(), written);
  std::u16string now;
  for (size_t k = 0; k < shown.size(); ++k) {
    if (k > 0) now.push_back(u'\n');
    now += shown[k];
  }
  if (now == was.text) return;
  size_t p = 0;
  while (p < now.size() && p < was.text.size() && now[p] == was.text[p]) ++p;
  size_t q = 0;
  while (q < now.size() - p && q < was.text.size() - p &&
         now[now.size() - 1 - q] == was.text[was.text.size() - 1 - q])
    ++q;
  int32_t start = p == 0 ? (written.empty() ? 0 : written.front().first) : was.from[p - 1].second;
  int32_t end = q == 0 ? was.end : was.from[was.text.size() - q].first;
  end = std::max(start, end);
  // Line ends in the changed part take the kinds the old part had, in order.
  std::vector<bool> kinds;
  for (size_t i = p; i < was.text.size() - q; ++i)
    if (was.text[i] == u'\n') kinds.push_back(was.wrap[i]);
  std::u16string middle;
  size_t nth = 0;
  for (size_t i = p; i < now.size() - q; ++i) {
    if (now[i] != u'\n') {
      middle.push_back(now[i]);
      continue;
    }
    bool wrap = nth < kinds.size() && kinds[nth];
    ++nth;
    if (!wrap) middle.push_back(u'\r');
  }
  story.remove(start, end);
  story.insert(start, middle);
}

// How far another editor moved a text since we wrote it, in artwork
// coordinates: its matrix now against the one written ("placed"), and its
// first line's place now against the one written ("first"), which Inkscape
// rewrites when it moves a text without a transform. None when it stands
// where it was written (or the file says nothing of where that was).
std::optional<Matrix> movedSince(const json& j, pugi::xml_node n, const Matrix& ctm) {
  const auto placed = j.find("placed");
  if (placed == j.end() || !placed->is_array() || placed->size() != 6) return std::nullopt;
  double v[6];
  for (size_t i = 0; i < 6; ++i) {
    if (!(*placed)[i].is_number()) return std::nullopt;
    v[i] = (*placed)[i].get<double>();
    if (!std::isfinite(v[i]) || std::fabs(v[i]) > 1e7) return std::nullopt;
  }
  std::optional<Matrix> back = Matrix{v[0], v[1], v[2], v[3], v[4], v[5]}.inverse();
  if (!back) return std::nullopt;
  Matrix moved = ctm.after(*back);
  const auto first = j.find("first");
  pugi::xml_node line = n.find_child([](pugi::xml_node c) {
    return localName(c) == "tspan" && c.attribute("x") && c.attribute("y");
  });
  if (first != j.end() && first->is_array() && first->size() == 2 && (*first)[0].is_number() &&
      (*first)[1].is_number() && line) {
    std::string_view xs = line.attribute("x").value(), ys = line.attribute("y").value();
    std::optional<double> x = parseNumber(xs), y = parseNumber(ys);
    if (x && y && std::isfinite(*x) && std::isfinite(*y) && std::fabs(*x) < 1e7 &&
        std::fabs(*y) < 1e7) {
      double dx = *x - (*first)[0].get<double>(), dy = *y - (*first)[1].get<double>();
      moved = Matrix::translate(ctm.a * dx + ctm.c * dy, ctm.b * dx + ctm.d * dy).after(moved);
    }
  }
  // Matrices are written to six decimals, and editors round what they
  // write: what stays below that is no move.
  bool upright = std::fabs(moved.a - 1) < 1e-5 && std::fabs(moved.b) < 1e-5 &&
                 std::fabs(moved.c) < 1e-5 && std::fabs(moved.d - 1) < 1e-5;
  if (upright && std::fabs(moved.tx) < 1e-3 && std::fabs(moved.ty) < 1e-3) return std::nullopt;
  if (upright) return Matrix::translate(moved.tx, moved.ty);
  return moved;
}

}  // namespace

bool readTextElement(ReaderContext& ctx, pugi::xml_node n, const Matrix& ctm,
                     const Declarations& style, ArtObject* parent, ArtObject** made) {
  Document& d = *ctx.doc;
  text::TextStore& store = *d.textStore();
  std::string_view own = n.attribute("varda:text").value();
  if (!own.empty()) {
    json j = json::parse(own, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      ctx.warn(n, "varda:text is not readable; the text is read as it is drawn");
    } else {
      text::TextFrame f;
      f.kind = static_cast<text::FrameKind>(std::clamp<int64_t>(j.value("kind", 0), 0, 2));
      f.orientation =
          static_cast<text::Orientation>(std::clamp<int64_t>(j.value("orientation", 0), 0, 1));
      auto pt = [](const json& p, AIRealPoint* out) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
        out->h = p[0].get<float>();
        out->v = p[1].get<float>();
        return std::isfinite(out->h) && std::isfinite(out->v);
      };
      if (j.contains("anchor")) pt(j["anchor"], &f.anchor);
      if (const auto m = j.find("matrix"); m != j.end() && m->is_array() && m->size() == 6 &&
                                           std::all_of(m->begin(), m->end(), [](const json& v) {
                                             return v.is_number() &&
                                                    std::isfinite(v.get<double>()) &&
                                                    std::fabs(v.get<double>()) < 1e7;
                                           }))
        for (size_t i = 0; i < 6; ++i) f.matrix[i] = (*m)[i].get<double>();
      if (j.contains("path") && j["path"].is_array())
        for (const json& p : j["path"]) {
          AIRealPoint q;
          if (pt(p, &q)) f.path.push_back(q);
        }
      if (f.kind != text::FrameKind::Point && f.path.size() < 2) {
        ctx.warn(n, "text frame without its path; read as point text");
        f.kind = text::FrameKind::Point;
      }
      if (std::optional<Matrix> moved = movedSince(j, n, ctm)) {
        const auto& m = f.matrix;
        if (!f.turned() && moved->a == 1 && moved->b == 0 && moved->c == 0 && moved->d == 1) {
          // Moved only: the frame's place moves.
          auto shift = [&](AIRealPoint& p) {
            p = {static_cast<float>(p.h + moved->tx), static_cast<float>(p.v + moved->ty)};
          };
          shift(f.anchor);
          for (AIRealPoint& p : f.path) shift(p);
        } else {
          Matrix t = moved->after({m[0], m[1], m[2], m[3], m[4], m[5]});
          f.matrix = {t.a, t.b, t.c, t.d, t.tx, t.ty};
        }
      }
      ArtObject* a = d.newArt(ArtKind::TextFrame);
      readCommonAttributes(ctx, n, a, parseStyle(n.attribute("style").value()));
      keepText(n, a, style);
      linkChild(parent, a, nullptr);
      ctx.pending.push_back({a, n, j.value("chain", int64_t{0}), j.value("index", int64_t{0}), f,
                             j.contains("story") ? j["story"] : json(), j});
      *made = a;
      return true;
    }
  }

  double scale = std::sqrt(std::fabs(ctm.determinant()));
  NativeText native(ctx, scale > 0 ? scale : 1);
  bool preserve = std::string_view(n.attribute("xml:space").value()) == "preserve";
  text::TextFrame f;
  f.orientation = vertical(style) ? text::Orientation::Vertical : text::Orientation::Horizontal;
  std::vector<Piece> pieces;
  std::vector<text::ParaFeatures> paras;
  text::ParaFeatures para;
  auto newPara = [&](const Declarations& st, bool area) {
    text::ParaFeatures p;
    p.justification = justificationOf(st, area);
    return p;
  };
  std::string_view name = localName(n);
  if (name == "flowRoot") {
    pugi::xml_node region = n.child("flowRegion");
    pugi::xml_node shape;
    for (pugi::xml_node c : region.children())
      if (c.type() == pugi::node_element) {
        shape = c;
        break;
      }
    Matrix sm = ctm.after(parseTransform(shape.attribute("transform").value()).value_or(Matrix{}));
    f.kind = text::FrameKind::Area;
    f.path = regionOf(ctx, shape, sm);
    if (f.path.empty()) return false;
    for (pugi::xml_node c : n.children()) {
      std::string_view cn = localName(c);
      if (cn != "flowPara" && cn != "flowDiv") continue;
      Declarations ps = ctx.computedStyle(c, ReaderContext::inheritable(style));
      if (!pieces.empty()) pieces.push_back({u"\r", native.features(ps)});
      native.collect(c, ps, true, pieces);
      paras.push_back(newPara(ps, true));
    }
  } else {
    // SVG 2 area text: the shape named by shape-inside.
    if (const std::string* si = findDeclaration(style, "shape-inside"); si && *si != "none") {
      std::optional<Paint> ref = parsePaint(*si);
      auto it = ref && ref->kind == Paint::Url ? ctx.ids.find(ref->url) : ctx.ids.end();
      if (it == ctx.ids.end()) {
        ctx.warn(n, "shape-inside names no shape; read as point text");
      } else {
        f.kind = text::FrameKind::Area;
        // The shape is in the text's own user space, wherever it stands.
        Matrix sm =
            ctm.after(parseTransform(it->second.attribute("transform").value()).value_or(Matrix{}));
        f.path = regionOf(ctx, it->second, sm);
        if (f.path.empty()) {
          ctx.warn(n, "shape-inside shape is not usable; read as point text");
          f.kind = text::FrameKind::Point;
        }
      }
    }
    // Text on a path: the path of its textPath, as a polyline.
    pugi::xml_node onPath = n.child("textPath");
    if (f.kind == text::FrameKind::Point && onPath) {
      std::string href = onPath.attribute("xlink:href").value();
      if (href.empty()) href = onPath.attribute("href").value();
      auto it = href.size() > 1 && href[0] == '#' ? ctx.ids.find(href.substr(1)) : ctx.ids.end();
      if (it != ctx.ids.end() && localName(it->second) == "path") {
        Matrix pm =
            ctm.after(parseTransform(it->second.attribute("transform").value()).value_or(Matrix{}));
        std::vector<Contour> c = parsePathData(it->second.attribute("d").value());
        if (!c.empty() && c[0].segments.size() >= 2) {
          const auto& sg = c[0].segments;
          size_t count = c[0].closed ? sg.size() : sg.size() - 1;
          auto add = [&](Point q) {
            Point a = pm.apply(q);
            f.path.push_back({static_cast<float>(a.x), static_cast<float>(a.y)});
          };
          add(sg[0].p);
          for (size_t i = 0; i < count; ++i) {
            const Segment& a = sg[i];
            const Segment& b = sg[(i + 1) % sg.size()];
            bool straight = a.out == a.p && b.in == b.p;
            int steps = straight ? 1 : 16;
            for (int k = 1; k <= steps; ++k) {
              double t = static_cast<double>(k) / steps, u = 1 - t;
              add({u * u * u * a.p.x + 3 * u * u * t * a.out.x + 3 * u * t * t * b.in.x +
                       t * t * t * b.p.x,
                   u * u * u * a.p.y + 3 * u * u * t * a.out.y + 3 * u * t * t * b.in.y +
                       t * t * t * b.p.y});
            }
          }
          bool finitePath = std::all_of(f.path.begin(), f.path.end(), [](const AIRealPoint& q) {
            return std::isfinite(q.h) && std::isfinite(q.v) && std::fabs(q.h) < 1e7 &&
                   std::fabs(q.v) < 1e7;
          });
          if (finitePath) {
            f.kind = text::FrameKind::OnPath;
            Declarations ps = ctx.computedStyle(onPath, ReaderContext::inheritable(style));
            native.collect(onPath, ps, preserve, pieces);
            paras.push_back(newPara(style, false));
          } else {
            f.path.clear();
          }
        }
      }
      if (f.kind != text::FrameKind::OnPath) {
        ctx.warn(n, "textPath names no usable path; the text is kept as it is");
        return false;
      }
    }
    bool area = f.kind == text::FrameKind::Area;
    // Lines: tspans with sodipodi:role="line", or positioned tspans.
    bool anchorSet = false;
    auto firstNumber = [](const char* v, double* out) {
      std::string_view s = v;
      std::optional<double> x = parseNumber(s);
      if (x) *out = *x;
      return x.has_value();
    };
    double ax = 0, ay = 0;
    if (firstNumber(n.attribute("x").value(), &ax) && firstNumber(n.attribute("y").value(), &ay))
      anchorSet = true;
    std::vector<pugi::xml_node> lines;
    for (pugi::xml_node c : n.children())
      if (localName(c) == "tspan" &&
          (std::string_view(c.attribute("sodipodi:role").value()) == "line" || c.attribute("y")))
        lines.push_back(c);
    if (f.kind == text::FrameKind::OnPath) {
      // Read above.
    } else if (lines.empty()) {
      native.collect(n, style, preserve, pieces);
      paras.push_back(newPara(style, area));
    } else {
      bool first = true;
      for (pugi::xml_node line : lines) {
        Declarations ls = ctx.computedStyle(line, ReaderContext::inheritable(style));
        double lx, ly;
        if (first && firstNumber(line.attribute("x").value(), &lx) &&
            firstNumber(line.attribute("y").value(), &ly)) {
          ax = lx;
          ay = ly;
          anchorSet = true;
        }
        bool role = std::string_view(line.attribute("sodipodi:role").value()) == "line";
        if (!first) {
          // A line the area's wrapping made ends in a space; others are breaks.
          bool wrapped = !role && !pieces.empty() && !pieces.back().text.empty() &&
                         pieces.back().text.back() == u' ';
          if (!wrapped) {
            pieces.push_back({u"\r", native.features(ls)});
            paras.push_back(para);
          }
        }
        native.collect(line, ls, true, pieces);
        para = newPara(ls, area);
        first = false;
      }
      paras.push_back(para);
    }
    if (!area && f.kind != text::FrameKind::OnPath) {
      if (!anchorSet) ax = ay = 0;
      Point p = ctm.apply({ax, ay});
      f.kind = text::FrameKind::Point;
      f.anchor = {static_cast<float>(p.x), static_cast<float>(p.y)};
    }
  }
  // A turned, slanted or stretched text is laid out upright in its own
  // coordinates (the text's user space in points, y up) and drawn through
  // the frame's matrix.
  if (scale > 0) {
    Matrix turn = ctm.after(Matrix{1 / scale, 0, 0, -1 / scale, 0, 0});
    std::optional<Matrix> back = turn.inverse();
    // Editors round their matrices: a turn far below a point's width is none.
    bool upright = std::fabs(turn.a - 1) < 1e-7 && std::fabs(turn.b) < 1e-7 &&
                   std::fabs(turn.c) < 1e-7 && std::fabs(turn.d - 1) < 1e-7;
    if (!upright && back) {
      auto local = [&](AIRealPoint& p) {
        Point q = back->apply({p.h, p.v});
        p = {static_cast<float>(q.x), static_cast<float>(q.y)};
      };
      local(f.anchor);
      for (AIRealPoint& p : f.path) local(p);
      f.matrix = {turn.a, turn.b, turn.c, turn.d, turn.tx, turn.ty};
    }
  }
  // Line breaks inside pieces become paragraph ends as well.
  text::FrameId id = store.createFrame(f);
  ArtObject* a = d.newTextArt(id);
  std::vector<text::ParaFeatures> allParas;
  size_t pi = 0;
  for (const Piece& p : pieces)
    for (char16_t c : p.text)
      if (isLineBreakChar(c))
        allParas.push_back(pi < paras.size() ? paras[pi++] : text::ParaFeatures{});
  allParas.push_back(pi < paras.size() ? paras[pi]
                                       : (paras.empty() ? text::ParaFeatures{} : paras.back()));
  fillStory(store, id, pieces, allParas);
  readCommonAttributes(ctx, n, a, parseStyle(n.attribute("style").value()));
  keepText(n, a, style);
  linkChild(parent, a, nullptr);
  *made = a;
  return true;
}

void finishText(ReaderContext& ctx) {
  text::TextStore& store = *ctx.doc->textStore();
  std::map<int64_t, std::vector<ReaderContext::PendingFrame*>> chains;
  for (auto& p : ctx.pending) chains[p.chain].push_back(&p);
  for (auto& [chain, frames] : chains) {
    std::stable_sort(frames.begin(), frames.end(),
                     [](const auto* a, const auto* b) { return a->index < b->index; });
    text::FrameId prev = 0;
    for (auto* p : frames) {
      text::FrameId id =
          prev ? store.createLinkedFrame(prev, p->frame) : store.createFrame(p->frame);
      p->art->textFrame = id;
      if (!prev) {
        const json& s = frames.front()->story;
        text::Story* story = store.story(store.storyOf(id));
        if (story && s.is_object()) {
          std::string t = s.value("text", std::string());
          story->insert(0, utf8ToUtf16(t));
          std::vector<text::CharRun> runs;
          if (s.contains("runs") && s["runs"].is_array())
            for (const json& r : s["runs"])
              if (r.is_object() && r.contains("n") && r["n"].is_number_integer())
                runs.push_back(
                    {r["n"].get<int32_t>(), charFeaturesFromJson(r.value("f", json::object()))});
          if (!runs.empty() && !story->setCharRuns(runs))
            ctx.warn(p->node, "text runs do not match the text; plain text kept");
          std::vector<text::ParaFeatures> paras;
          if (s.contains("paras") && s["paras"].is_array())
            for (const json& pf : s["paras"]) paras.push_back(paraFeaturesFromJson(pf));
          if (!paras.empty() && !story->setParagraphFeatures(paras))
            ctx.warn(p->node, "paragraph features do not match the text; left as they are");
          if (s.contains("kerning") && s["kerning"].is_array())
            for (const json& k : s["kerning"])
              if (k.is_array() && k.size() == 2 && k[0].is_number_integer() &&
                  k[1].is_number_integer())
                story->setKerning(k[0].get<int32_t>(), k[1].get<int32_t>());
          // The text shown may have been edited elsewhere: the lines of
          // every frame of the chain, in order. A frame drawn beside itself
          // (varda:drawn) shows nothing of its own.
          std::vector<std::pair<int32_t, int32_t>> written;
          std::vector<std::u16string> shown;
          bool known = true, drawn = false;
          int32_t at = 0;
          for (const auto* f : frames) {
            const json& j = f->own;
            drawn = drawn || j.value("drawn", false);
            known = known && j.contains("lines") && j["lines"].is_array();
            if (!known) break;
            for (const json& l : j["lines"]) {
              known = l.is_array() && l.size() == 2 && l[0].is_number_integer() &&
                      l[1].is_number_integer() && l[0].get<int64_t>() >= at &&
                      l[1].get<int64_t>() >= l[0].get<int64_t>() &&
                      l[1].get<int64_t>() <= story->size();
              if (!known) break;
              written.push_back({l[0].get<int32_t>(), l[1].get<int32_t>()});
              at = written.back().second;
            }
            for (std::u16string& l : shownLines(f->node)) shown.push_back(std::move(l));
          }
          if (!drawn && known) {
            takeShownText(*story, written, shown);
          } else if (!drawn && frames.size() == 1) {
            // Written before lines were kept: glyph by glyph, all of the
            // story shown; only a change of its characters counts, and text
            // that did not fit (never written) is not taken as deleted.
            written = {{0, story->size()}};
            std::u16string all;
            for (const auto& l : shownLines(p->node)) all += l;
            if (shownText(story->text(), written).text.rfind(all, 0) != 0)
              takeShownText(*story, written, {all});
          }
          store.invalidate(store.storyOf(id));
        }
      }
      prev = id;
    }
  }
  ctx.pending.clear();
}

}  // namespace host::svg
