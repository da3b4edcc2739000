#include "host/render/render.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <librsvg/rsvg.h>
#include <poppler.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <span>
#include <sstream>

#include "host/document/color_convert.h"
#include "host/image/image_info.h"
#include "host/svg/svg.h"
#include "host/text/fonts.h"
#include "image_cache.h"
#include "kept_images.h"

namespace host::render {

namespace {

// Points; the largest type a design application sets is far below this.
constexpr double kMaxFontSize = 16384;

// The fonts of the text engine's list as cairo faces, opened from the same
// file and face index, so that glyph ids of the layout draw as laid out.
// One for the process: cairo keeps faces in caches of its own beyond any
// one output, so the FreeType faces under them must stay.
class FontCache {
 public:
  FontCache() { ok_ = FT_Init_FreeType(&lib_) == 0; }
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  static FontCache& shared() {
    static FontCache* cache = new FontCache;  // never destroyed, see above
    return *cache;
  }
  cairo_font_face_t* get(const text::FontList& fonts, const std::string& psName) {
    auto it = faces_.find(psName);
    if (it != faces_.end()) return it->second;
    cairo_font_face_t* face = nullptr;
    int32_t i = fonts.find(psName);
    if (i < 0) i = fonts.defaultFont();
    FT_Face ft = nullptr;
    if (ok_ && i >= 0 &&
        FT_New_Face(lib_, fonts.at(i).file.c_str(), fonts.at(i).faceIndex, &ft) == 0) {
      face = cairo_ft_font_face_create_for_ft_face(ft, 0);
      static const cairo_user_data_key_t key{};
      if (cairo_font_face_set_user_data(face, &key, ft, [](void* p) {
            FT_Done_Face(static_cast<FT_Face>(p));
          }) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        FT_Done_Face(ft);
        face = nullptr;
      }
    }
    faces_.emplace(psName, face);
    return face;
  }

 private:
  FT_Library lib_ = nullptr;
  bool ok_ = false;
  std::map<std::string, cairo_font_face_t*> faces_;
};

cairo_operator_t blendOperator(int32_t mode) {
  static const cairo_operator_t ops[] = {
      CAIRO_OPERATOR_OVER,          CAIRO_OPERATOR_MULTIPLY,       CAIRO_OPERATOR_SCREEN,
      CAIRO_OPERATOR_OVERLAY,       CAIRO_OPERATOR_SOFT_LIGHT,     CAIRO_OPERATOR_HARD_LIGHT,
      CAIRO_OPERATOR_COLOR_DODGE,   CAIRO_OPERATOR_COLOR_BURN,     CAIRO_OPERATOR_DARKEN,
      CAIRO_OPERATOR_LIGHTEN,       CAIRO_OPERATOR_DIFFERENCE,     CAIRO_OPERATOR_EXCLUSION,
      CAIRO_OPERATOR_HSL_HUE,       CAIRO_OPERATOR_HSL_SATURATION, CAIRO_OPERATOR_HSL_COLOR,
      CAIRO_OPERATOR_HSL_LUMINOSITY};
  return mode >= 0 && mode < 16 ? ops[mode] : CAIRO_OPERATOR_OVER;
}

bool straight(const Segment& a, const Segment& b) {
  return a.out == a.p && b.in == b.p;
}

// A closed path of four straight sides that is an axis-aligned rectangle, as
// the corner cairo's rectangle starts from and the opposite one. cairo goes
// along x first, so the start is a corner whose next side is horizontal; with
// the signs of width and height that keeps the path's own direction, which
// the winding of a compound path depends on.
struct Diagonal {
  Point from, to;
};
std::optional<Diagonal> axisRectangle(const std::vector<Segment>& s) {
  for (size_t i = 0; i < 4; ++i)
    if (!straight(s[i], s[(i + 1) % 4])) return std::nullopt;
  const Point& a = s[0].p;
  const Point& b = s[1].p;
  const Point& c = s[2].p;
  const Point& d = s[3].p;
  if (a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x) return Diagonal{a, c};
  if (a.x == b.x && b.y == c.y && c.x == d.x && d.y == a.y) return Diagonal{b, d};
  return std::nullopt;
}

class Painter {
 public:
  Painter(cairo_t* cr, const Document& doc, FontCache& fonts, ImageCache& images)
      : cr_(cr), doc_(doc), fonts_(fonts), images_(images) {}

  // Layer 0 and the first art of a group are the topmost: drawn last.
  void page() {
    for (auto l = doc_.layers().rbegin(); l != doc_.layers().rend(); ++l) {
      if (!(*l)->visible) continue;
      for (const ArtObject* a = (*l)->group->last; a; a = a->prev) art(a);
    }
  }

 private:
  cairo_t* cr_;
  const Document& doc_;
  FontCache& fonts_;
  ImageCache& images_;

  // Artwork coordinates (y up) to the page's (y down).
  double px(double x) const { return x; }
  double py(double y) const { return doc_.height - y; }

  void color(const Color& c, double alpha) {
    Rgb rgb = displayRgb(doc_, c);
    cairo_set_source_rgba(cr_, rgb.r, rgb.g, rgb.b, alpha);
  }

  void art(const ArtObject* a) {
    if (a->attrs & kAttrHidden) return;
    // Its SVG carries its opacity and blending too.
    if (a->kind != ArtKind::kForeign && drawnAsSvg(a)) return drawSvg(artAsSvg(doc_, a));
    bool group = a->blend.opacity < 1 || a->blend.mode != 0;
    if (group) cairo_push_group(cr_);
    switch (a->kind) {
      case ArtKind::kGroup:
        for (const ArtObject* c = a->last; c; c = c->prev) art(c);
        break;
      case ArtKind::kPath:
        path(a, {a});
        break;
      case ArtKind::kCompoundPath: {
        std::vector<const ArtObject*> parts;
        for (const ArtObject* c = a->first; c; c = c->next)
          if (c->kind == ArtKind::kPath) parts.push_back(c);
        if (!parts.empty()) path(parts.front(), parts, a);
        break;
      }
      case ArtKind::kPlaced:
        placed(a);
        break;
      case ArtKind::kTextFrame:
        textFrame(a);
        break;
      case ArtKind::kForeign:
        foreign(a);
        break;
    }
    if (group) {
      cairo_pop_group_to_source(cr_);
      cairo_set_operator(cr_, blendOperator(a->blend.mode));
      cairo_paint_with_alpha(cr_, a->blend.opacity);
      cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    }
  }

  // Straight segments as lines and an axis-aligned closed rectangle as one
  // rectangle (a PDF gets "re"): barcode modules are rectangles, and a curve
  // for each side would cost six numbers instead of none or two.
  void contour(const std::vector<Segment>& s, bool closed) {
    if (s.empty()) return;
    if (closed && s.size() == 4) {
      if (std::optional<Diagonal> r = axisRectangle(s)) {
        cairo_rectangle(cr_, px(r->from.x), py(r->from.y), px(r->to.x) - px(r->from.x),
                        py(r->to.y) - py(r->from.y));
        return;
      }
    }
    cairo_move_to(cr_, px(s[0].p.x), py(s[0].p.y));
    const size_t n = closed ? s.size() : s.size() - 1;
    for (size_t i = 0; i < n; ++i) {
      const Segment& a = s[i];
      const Segment& b = s[(i + 1) % s.size()];
      if (!straight(a, b))
        cairo_curve_to(cr_, px(a.out.x), py(a.out.y), px(b.in.x), py(b.in.y), px(b.p.x), py(b.p.y));
      else if (i + 1 < s.size())  // the close draws the last line
        cairo_line_to(cr_, px(b.p.x), py(b.p.y));
    }
    if (closed) cairo_close_path(cr_);
  }

  void path(const ArtObject* styled, const std::vector<const ArtObject*>& parts,
            const ArtObject* outer = nullptr) {
    cairo_new_path(cr_);
    for (const ArtObject* p : parts) contour(p->segments, p->closed);
    const PathStyle& st = styled->style;
    const ArtObject* keptOn = outer ? outer : styled;
    if (st.fill && st.fillColor.kind != ColorKind::kNone) {
      color(st.fillColor, keptOpacity(keptOn, "fill-opacity"));
      cairo_set_fill_rule(cr_, st.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
      cairo_fill_preserve(cr_);
    }
    if (st.stroke && st.strokeColor.kind != ColorKind::kNone && st.strokeWidth > 0) {
      color(st.strokeColor, keptOpacity(keptOn, "stroke-opacity"));
      cairo_set_line_width(cr_, st.strokeWidth);
      static const cairo_line_cap_t caps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND,
                                              CAIRO_LINE_CAP_SQUARE};
      static const cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND,
                                                CAIRO_LINE_JOIN_BEVEL};
      cairo_set_line_cap(cr_, caps[static_cast<int>(st.cap) % 3]);
      cairo_set_line_join(cr_, joins[static_cast<int>(st.join) % 3]);
      cairo_set_miter_limit(cr_, st.miterLimit);
      cairo_set_dash(cr_, st.dash.data(), static_cast<int>(st.dash.size()), st.dashOffset);
      cairo_stroke_preserve(cr_);
      cairo_set_dash(cr_, nullptr, 0, 0);
    }
    cairo_new_path(cr_);
  }

  void placed(const ArtObject* a) {
    const PlacedFile& p = a->placed;
    if (!(p.width > 0 && p.height > 0)) return;
    const LoadedImage* img = images_.get(p.file);
    if (!img) return;
    cairo_save(cr_);
    // Page <- artwork <- image space (y up) <- image box (y down).
    cairo_matrix_t page = {1, 0, 0, -1, 0, doc_.height};
    cairo_matrix_t m = {p.matrix.a, p.matrix.b, p.matrix.c, p.matrix.d, p.matrix.tx, p.matrix.ty};
    cairo_matrix_t flip = {1, 0, 0, -1, 0, p.height};
    cairo_matrix_t t;
    cairo_matrix_multiply(&t, &flip, &m);
    cairo_matrix_multiply(&t, &t, &page);
    cairo_transform(cr_, &t);
    if (img->surface) {
      // The stored pixels, turned upright in the unit square, fill the box.
      const image::UnitMap u = image::orientationMap(img->orientation);
      cairo_matrix_t upright;
      cairo_matrix_init(&upright, u.a, u.b, u.c, u.d, u.tx, u.ty);
      cairo_scale(cr_, p.width, p.height);
      cairo_transform(cr_, &upright);
      cairo_scale(cr_, 1.0 / img->width, 1.0 / img->height);
      cairo_set_source_surface(cr_, img->surface, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
      cairo_rectangle(cr_, 0, 0, img->width, img->height);
      cairo_fill(cr_);
    } else if (img->svg) {
      RsvgRectangle viewport = {0, 0, p.width, p.height};
      rsvg_handle_render_document(img->svg, cr_, &viewport, nullptr);
    } else if (img->pdf && img->pageWidth > 0 && img->pageHeight > 0) {
      cairo_rectangle(cr_, 0, 0, p.width, p.height);
      cairo_clip(cr_);
      cairo_scale(cr_, p.width / img->pageWidth, p.height / img->pageHeight);
      poppler_page_render_for_printing(img->pdf, cr_);
    }
    cairo_restore(cr_);
  }

  void textFrame(const ArtObject* a) {
    text::TextStore& store = *doc_.textStore();
    const text::FrameLayout* layout = store.layout(a->textFrame);
    const text::TextFrame* frame = store.frame(a->textFrame);
    if (!layout || !frame) return;
    cairo_save(cr_);
    if (frame->turned()) {
      // Laid out in the frame's own coordinates: page <- artwork <- frame,
      // drawn as if they were artwork coordinates.
      const auto& f = frame->matrix;
      cairo_matrix_t page = {1, 0, 0, -1, 0, doc_.height}, m = {f[0], f[1], f[2], f[3], f[4], f[5]},
                     t;
      cairo_matrix_multiply(&t, &page, &m);
      cairo_matrix_multiply(&t, &t, &page);
      cairo_transform(cr_, &t);
    }
    for (const text::TextLine& line : layout->lines)
      for (const text::GlyphRun& run : line.runs) glyphRun(store, run);
    cairo_restore(cr_);
  }

  void glyphRun(text::TextStore& store, const text::GlyphRun& run) {
    cairo_font_face_t* face = fonts_.get(store.fonts(), run.font);
    if (!face || run.glyphs.empty()) return;
    // FreeType refuses sizes far beyond any page, and cairo then keeps the
    // scaled font it failed to make; such a run could not be seen anyway.
    const double size = std::fabs(run.fontSize) *
                        std::max(std::fabs(run.horizontalScale), std::fabs(run.verticalScale));
    if (!std::isfinite(size) || size > kMaxFontSize) return;
    std::vector<cairo_glyph_t> glyphs;
    size_t n = std::min(run.glyphs.size(), run.origins.size());
    for (size_t i = 0; i < n; ++i)
      glyphs.push_back({run.glyphs[i], px(run.origins[i].h), py(run.origins[i].v)});
    cairo_save(cr_);
    cairo_set_font_face(cr_, face);
    cairo_matrix_t fm;
    cairo_matrix_init_scale(&fm, run.fontSize * run.horizontalScale,
                            run.fontSize * run.verticalScale);
    cairo_set_font_matrix(cr_, &fm);
    cairo_font_options_t* opt = cairo_font_options_create();
    cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr_, opt);
    cairo_font_options_destroy(opt);
    const text::CharFeatures& f = run.features;
    bool turned = !run.rotations.empty();
    // Glyphs on a path are turned one by one about their origins
    // (counter-clockwise in artwork coordinates, so clockwise on the page).
    auto draw = [&](cairo_glyph_t* g, int count, bool fill) {
      if (!turned) {
        if (fill)
          cairo_show_glyphs(cr_, g, count);
        else
          cairo_glyph_path(cr_, g, count);
        return;
      }
      for (int i = 0; i < count; ++i) {
        double angle = static_cast<size_t>(i) < run.rotations.size()
                           ? run.rotations[static_cast<size_t>(i)]
                           : 0;
        cairo_glyph_t one = {g[i].index, 0, 0};
        cairo_save(cr_);
        cairo_translate(cr_, g[i].x, g[i].y);
        cairo_rotate(cr_, -angle);
        // A glyph path keeps the device position it was made at.
        if (fill)
          cairo_show_glyphs(cr_, &one, 1);
        else
          cairo_glyph_path(cr_, &one, 1);
        cairo_restore(cr_);
      }
    };
    if (f.fill.value_or(true)) {
      color(f.fillColor.value_or(grayColor(1)), 1);
      draw(glyphs.data(), static_cast<int>(glyphs.size()), true);
    }
    if (f.stroke.value_or(false) && f.strokeWidth.value_or(1) > 0) {
      cairo_new_path(cr_);
      draw(glyphs.data(), static_cast<int>(glyphs.size()), false);
      color(f.strokeColor.value_or(grayColor(1)), 1);
      cairo_set_line_width(cr_, f.strokeWidth.value_or(1));
      cairo_stroke(cr_);
    }
    cairo_restore(cr_);
  }

  // A kept SVG part, drawn by librsvg with the document's own definitions.
  void foreign(const ArtObject* a) { drawSvg(foreignSvg(doc_, a)); }

  void drawSvg(const std::string& svg) {
    if (svg.empty()) return;
    RsvgHandle* handle = openKeptSvg(svg);
    if (!handle) return;
    RsvgRectangle viewport = {0, 0, doc_.width, doc_.height};
    rsvg_handle_render_document(handle, cr_, &viewport, nullptr);
    g_object_unref(handle);
  }
};

}  // namespace

namespace {

// The fragment in a document of the page's user space with the file's
// definitions.
std::string keptSvg(const Document& doc, const std::string& fragment) {
  std::string w = "612pt", h = "792pt", vb;
  for (const auto& [k, v] : doc.keptRoot.attributes) {
    if (k == "width") w = v;
    if (k == "height") h = v;
    if (k == "viewBox") vb = v;
  }
  if (vb.empty()) vb = "0 0 " + std::to_string(doc.width) + " " + std::to_string(doc.height);
  std::ostringstream s;
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
       "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" "
       "xmlns:sodipodi=\"http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd\" xmlns:varda=\""
    << svg::kVardaNamespace << "\" width=\"100\" height=\"100\" viewBox=\"" << vb
    << "\" preserveAspectRatio=\"none\">";
  for (const auto& [pos, xml] : doc.keptRootElements)
    if (xml.rfind("<defs", 0) == 0) s << xml;
  s << fragment << "</svg>";
  return imagesForLibrsvg(s.str());
}

// Calls f with the name and value of each declaration of a list "a:b;c:d",
// until f returns true; whether it did.
template <class F>
bool anyDeclaration(std::string_view style, F f) {
  const auto trim = [](std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    return v;
  };
  while (!style.empty()) {
    const size_t end = std::min(style.find(';'), style.size());
    const std::string_view d = style.substr(0, end);
    style.remove_prefix(std::min(end + 1, style.size()));
    const size_t colon = d.find(':');
    if (colon != std::string_view::npos && f(trim(d.substr(0, colon)), trim(d.substr(colon + 1))))
      return true;
  }
  return false;
}

// Calls f with each property the art keeps, as an attribute or in its style,
// until f returns true; whether it did.
template <class F>
bool anyKept(const ArtObject* a, F f) {
  for (const auto& [k, v] : a->kept.attributes)
    if (f(std::string_view(k), std::string_view(v))) return true;
  return anyDeclaration(a->kept.style, f);
}

// What the model keeps as the file says but does not draw: effects, the
// order of fill and stroke, and those of them that draw past the art's bounds.
constexpr std::string_view kDrawnBySvg[] = {"clip-path",  "mask",         "filter",
                                            "marker",     "marker-start", "marker-mid",
                                            "marker-end", "paint-order"};
constexpr std::string_view kReachingPast[] = {"filter", "marker", "marker-start", "marker-mid",
                                              "marker-end"};

// Whether the art keeps any of the properties with a value that draws:
// other than none, and for paint-order one that paints the stroke or the
// markers before the fill.
bool keepsAny(const ArtObject* a, std::span<const std::string_view> properties) {
  return anyKept(a, [&](std::string_view k, std::string_view v) {
    if (std::find(properties.begin(), properties.end(), k) == properties.end()) return false;
    if (k == "paint-order") return v != "normal" && !v.starts_with("fill");
    return v != "none";
  });
}

bool paintedBySvg(const Color& c, bool on) {
  return on && (c.kind == ColorKind::kGradient || c.kind == ColorKind::kPattern);
}

}  // namespace

double keptOpacity(const ArtObject* a, std::string_view prop) {
  double opacity = 1;
  anyDeclaration(a->kept.style, [&](std::string_view k, std::string_view v) {
    if (k != prop) return false;
    opacity = std::clamp(std::atof(std::string(v).c_str()), 0.0, 1.0);
    return true;
  });
  return opacity;
}

std::string foreignSvg(const Document& doc, const ArtObject* a) {
  if (a->foreign.rfind("<!--", 0) == 0) return "";
  return keptSvg(doc, a->foreign);
}

bool drawnAsSvg(const ArtObject* a) {
  if (keepsAny(a, kDrawnBySvg)) return true;
  if (a->kind == ArtKind::kTextFrame && a->doc && a->doc->textStore()) {
    const text::TextStore& store = *a->doc->textStore();
    const text::Story* story = store.story(store.storyOf(a->textFrame));
    if (!story) return false;
    for (const text::CharRun& run : story->charRuns()) {
      const text::CharFeatures& f = run.features;
      if (paintedBySvg(f.fillColor.value_or(Color{}), f.fill.value_or(true)) ||
          paintedBySvg(f.strokeColor.value_or(Color{}), f.stroke.value_or(false)))
        return true;
    }
    return false;
  }
  const ArtObject* styled = a;
  if (a->kind == ArtKind::kCompoundPath && a->first && a->first->kind == ArtKind::kPath)
    styled = a->first;
  if (styled->kind != ArtKind::kPath) return false;
  const PathStyle& s = styled->style;
  return paintedBySvg(s.fillColor, s.fill) || paintedBySvg(s.strokeColor, s.stroke);
}

RsvgHandle* openKeptSvg(const std::string& svg) {
  GInputStream* in =
      g_memory_input_stream_new_from_data(svg.data(), static_cast<gssize>(svg.size()), nullptr);
  // Links are absolute (the reader keeps them so, artAsSvg writes them so):
  // a base at the root lets them all load. Nothing but local files and data:
  // URIs ever loads.
  GFile* base = g_file_new_for_path("/kept-part.svg");
  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_stream_sync(in, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
  if (error) g_error_free(error);
  g_object_unref(base);
  g_object_unref(in);
  return handle;
}

double drawingReach(const ArtObject* a) {
  constexpr double kFilterReach = 0.5;
  if (a->kind == ArtKind::kForeign)
    return a->foreign.find("filter") != std::string::npos ||
                   a->foreign.find("marker") != std::string::npos
               ? kFilterReach
               : 0;
  bool reaches = keepsAny(a, kReachingPast);
  for (const ArtObject* c = a->first; c && !reaches; c = c->next) reaches = drawingReach(c) > 0;
  return reaches ? kFilterReach : 0;
}

std::string artAsSvg(const Document& doc, const ArtObject* a) {
  return keptSvg(doc, svg::writeArtSvg(doc, a));
}

OutputImages::OutputImages() : cache_(std::make_unique<ImageCache>()) {}
OutputImages::~OutputImages() = default;

std::vector<Rect> pagesOf(const Document& doc) {
  if (!doc.pages.empty()) return doc.pages;
  return {Rect{0, doc.height, doc.width, 0}};
}

void drawDocument(cairo_t* cr, const Document& doc, OutputImages& images) {
  Painter(cr, doc, FontCache::shared(), images.cache()).page();
}

void drawDocument(cairo_t* cr, const Document& doc) {
  OutputImages images;
  drawDocument(cr, doc, images);
}

void drawPage(cairo_t* cr, const Document& doc, const Rect& page, OutputImages& images) {
  cairo_save(cr);
  // The painter puts artwork (x, y) at (x, height - y); the page's top left
  // corner goes to the origin.
  cairo_translate(cr, -page.left, page.top - doc.height);
  cairo_rectangle(cr, page.left, doc.height - page.top, page.width(), page.height());
  cairo_clip(cr);
  drawDocument(cr, doc, images);
  cairo_restore(cr);
}

void drawPage(cairo_t* cr, const Document& doc, const Rect& page) {
  OutputImages images;
  drawPage(cr, doc, page, images);
}

bool writePdf(const std::vector<const Document*>& docs, const std::string& path,
              std::string* error) {
  if (docs.empty()) {
    if (error) *error = path + ": no page to write";
    return false;
  }
  cairo_surface_t* surface =
      cairo_pdf_surface_create(path.c_str(), docs[0]->width, docs[0]->height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    if (error) *error = path + ": " + cairo_status_to_string(cairo_surface_status(surface));
    cairo_surface_destroy(surface);
    return false;
  }
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "VARDA");
  OutputImages images;
  cairo_t* cr = cairo_create(surface);
  for (const Document* d : docs)
    for (const Rect& page : pagesOf(*d)) {
      cairo_pdf_surface_set_size(surface, page.width(), page.height());
      cairo_save(cr);
      cairo_translate(cr, -page.left, page.top - d->height);
      drawDocument(cr, *d, images);
      cairo_restore(cr);
      cairo_show_page(cr);
    }
  cairo_status_t st = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (st == CAIRO_STATUS_SUCCESS) st = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (st != CAIRO_STATUS_SUCCESS) {
    if (error) *error = path + ": " + cairo_status_to_string(st);
    return false;
  }
  return true;
}

bool writePng(const Document& doc, const std::string& path, double dpi, std::string* error,
              size_t page) {
  OutputImages images;
  return writePng(doc, path, dpi, images, error, page);
}

bool writePng(const Document& doc, const std::string& path, double dpi, OutputImages& images,
              std::string* error, size_t page) {
  const std::vector<Rect> pages = pagesOf(doc);
  if (page >= pages.size()) {
    if (error) *error = path + ": no page " + std::to_string(page + 1);
    return false;
  }
  const Rect& area = pages[page];
  double scale = dpi / 72;
  double w = std::ceil(area.width() * scale), h = std::ceil(area.height() * scale);
  if (!(scale > 0) || w > 20000 || h > 20000) {
    if (error) *error = path + ": image too large";
    return false;
  }
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h));
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, scale, scale);
  drawPage(cr, doc, area, images);
  cairo_destroy(cr);
  cairo_status_t st = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (st != CAIRO_STATUS_SUCCESS) {
    if (error) *error = path + ": " + cairo_status_to_string(st);
    return false;
  }
  return true;
}

}  // namespace host::render
