/*
 * Walks a document's layers and art from back to front and builds the content of one page as text
 * in out_. paintPage() makes a Painter for a single run; art() picks the drawing method by kind
 * and calls itself for a group's children. The ResourceBook hands out fonts, images, colour spaces
 * and graphics states, and what the page uses is entered in its PageResources, so that dictionary
 * is complete only after painting. A font or image that cannot be read is left out with a warning
 * and the rest of the page goes on.
 */
#include "page_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/document/color_convert.h"
#include "host/image/image_info.h"
#include "host/render/render.h"
#include "host/text/fonts.h"
#include "pdf_syntax.h"

namespace host::pdf {

namespace {

// A segment is a line when neither handle that shapes it leaves its anchor: the outgoing one of a
// and the incoming one of b. The comparison is exact, so a handle slightly off its anchor gives a
// curve.
bool straight(const Segment& a, const Segment& b) {
  return a.out == a.p && b.in == b.p;
}

// Holds references, the box string included, so the caller's arguments must outlive it.
// paintPage() sees to that by building and running it in one expression.
class Painter {
 public:
  Painter(const Document& doc, ResourceBook& book, PageResources& page, const std::string& bbox)
      : doc_(doc), book_(book), page_(page), bbox_(bbox) {}

  std::string run() {
    // Layer 0 and the first art of a group are the topmost: drawn last.
    for (auto l = doc_.layers().rbegin(); l != doc_.layers().rend(); ++l) {
      if (!(*l)->visible) continue;
      for (const ArtObject* a = (*l)->group->last; a; a = a->prev) art(a);
    }
    return std::move(out_);
  }

 private:
  const Document& doc_;
  ResourceBook& book_;
  PageResources& page_;
  const std::string& bbox_;
  std::string out_;

  // The operand brings its own trailing space and op() its own line end, so calls can be chained
  // without separators.
  void num(double v) {
    appendNumber(out_, v);
    out_ += ' ';
  }
  void op(const char* s) {
    out_ += s;
    out_ += '\n';
  }

  void color(const Color& c, bool stroke) {
    switch (c.kind) {
      case ColorKind::kGray:
        // The document's gray counts ink while PDF's counts light: gray 0.25 becomes 0.75, and
        // full ink becomes 0.
        num(1 - std::clamp<double>(c.gray, 0, 1));
        return op(stroke ? "G" : "g");
      case ColorKind::kCmyk:
        num(c.c), num(c.m), num(c.y), num(c.k);
        return op(stroke ? "K" : "k");
      case ColorKind::kCustom: {
        const CustomColorObject* cc = doc_.findCustomColor(c.name);
        double t = std::clamp<double>(c.tint, 0, 1);
        if (cc && cc->spot) {
          out_ += "/" + book_.separation(*cc, page_) + (stroke ? " CS " : " cs ");
          num(t);
          return op(stroke ? "SCN" : "scn");
        }
        if (cc && !cc->rgb) {
          // A process swatch: its inks at the tint.
          num(cc->c * t), num(cc->m * t), num(cc->y * t), num(cc->k * t);
          return op(stroke ? "K" : "k");
        }
        // A swatch that is not found, or one defined in RGB without being a spot colour, goes on
        // to the display colour below.
        break;
      }
      default:
        break;
    }
    // RGB, and what has no ink of its own (patterns, gradients) by its
    // display colour.
    Rgb rgb = displayRgb(doc_, c);
    std::string space = book_.rgbSpace(page_);
    if (!space.empty()) out_ += "/" + space + (stroke ? " CS " : " cs ");
    num(rgb.r), num(rgb.g), num(rgb.b);
    // RG and rg select DeviceRGB by themselves; SC and sc set components in the space that CS or
    // cs has just chosen, so the two forms must not be mixed.
    op(space.empty() ? (stroke ? "RG" : "rg") : (stroke ? "SC" : "sc"));
  }

  void state(const StateKey& k) {
    if (k.plain()) return;
    out_ += "/" + book_.state(k, page_) + " gs\n";
  }

  void art(const ArtObject* a) {
    if (a->attrs & kAttrHidden) return;
    // Its SVG carries its opacity and blending too.
    if (a->kind != ArtKind::kForeign && render::drawnAsSvg(a))
      return drawSvg(render::artAsSvg(doc_, a), a);
    // Opacity and blend mode apply to the art as a whole. Its content is therefore gathered into a
    // form of its own and composited once; set on each child instead, overlapping children would
    // show through one another.
    bool group = a->blend.opacity < 1 || a->blend.mode != 0;
    std::string outer;
    // From here the drawing methods append to an empty out_, while the text so far waits in this
    // call's local variable. Nested groups each hold their own, so they unwind in the right order.
    if (group) outer.swap(out_);
    switch (a->kind) {
      case ArtKind::kGroup:
        for (const ArtObject* c = a->last; c; c = c->prev) art(c);
        break;
      case ArtKind::kPath:
        path(a, {a}, a);
        break;
      // All the parts go into one path, so that the fill rule can cut holes where they overlap.
      // The first part gives the style, the compound itself the kept opacities.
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
      std::string inner;
      inner.swap(out_);
      out_.swap(outer);
      std::string form =
          book_.group(inner, bbox_, a->blend.isolated, a->blend.knockout != 0, page_);
      StateKey k;
      k.fillAlpha = k.strokeAlpha = std::clamp(a->blend.opacity, 0.0, 1.0);
      k.blend = a->blend.mode;
      // q and Q keep the alpha and blend mode from reaching the art drawn next.
      op("q");
      state(k);
      out_ += "/" + form + " Do\nQ\n";
    }
  }

  // Straight segments as lines, an axis-aligned rectangle as one.
  void outline(const ArtObject* p) {
    const auto& s = p->segments;
    if (s.empty()) return;
    if (p->closed && s.size() == 4) {
      bool lines = true;
      // The index wraps, so the closing side from the fourth point to the first is tested too.
      for (size_t i = 0; i < 4; ++i) lines = lines && straight(s[i], s[(i + 1) % 4]);
      bool axis = (s[0].p.x == s[1].p.x && s[1].p.y == s[2].p.y && s[2].p.x == s[3].p.x &&
                   s[3].p.y == s[0].p.y) ||
                  (s[0].p.y == s[1].p.y && s[1].p.x == s[2].p.x && s[2].p.y == s[3].p.y &&
                   s[3].p.x == s[0].p.x);
      if (lines && axis) {
        double x0 = std::min(s[0].p.x, s[2].p.x), y0 = std::min(s[0].p.y, s[2].p.y);
        // Opposite corners give the box whichever corner comes first: (40,50) and (10,20) become
        // "10 20 30 30 re".
        num(x0), num(y0), num(std::fabs(s[2].p.x - s[0].p.x)), num(std::fabs(s[2].p.y - s[0].p.y));
        return op("re");
      }
    }
    num(s[0].p.x), num(s[0].p.y);
    op("m");
    // An open path of 4 points has 3 segments; a closed one has 4, the last leading back to the
    // first point.
    size_t n = p->closed ? s.size() : s.size() - 1;
    for (size_t i = 0; i < n; ++i) {
      const Segment& a = s[i];
      const Segment& b = s[(i + 1) % s.size()];
      if (straight(a, b)) {
        num(b.p.x), num(b.p.y);
        op("l");
      } else {
        num(a.out.x), num(a.out.y), num(b.in.x), num(b.in.y), num(b.p.x), num(b.p.y);
        op("c");
      }
    }
    if (p->closed) op("h");
  }

  void path(const ArtObject* styled, const std::vector<const ArtObject*>& parts,
            const ArtObject* keptOn) {
    const PathStyle& st = styled->style;
    bool fill = st.fill && st.fillColor.kind != ColorKind::kNone;
    bool stroke = st.stroke && st.strokeColor.kind != ColorKind::kNone && st.strokeWidth > 0;
    // Leaves before anything is written, as a path must end in a painting operator.
    if (!fill && !stroke) return;
    op("q");
    StateKey k;
    if (fill) k.fillAlpha = render::keptOpacity(keptOn, "fill-opacity");
    if (stroke) k.strokeAlpha = render::keptOpacity(keptOn, "stroke-opacity");
    k.fillOverprint = fill && st.fillOverprint;
    k.strokeOverprint = stroke && st.strokeOverprint;
    state(k);
    if (fill) color(st.fillColor, false);
    if (stroke) {
      color(st.strokeColor, true);
      num(st.strokeWidth);
      op("w");
      // The remainder keeps the codes for cap and join within 0 to 2, the values J and j accept.
      out_ += std::to_string(static_cast<int>(st.cap) % 3) + " J " +
              std::to_string(static_cast<int>(st.join) % 3) + " j ";
      num(st.miterLimit);
      op("M");
      if (!st.dash.empty()) {
        out_ += '[';
        for (double d : st.dash) num(d);
        out_ += "] ";
        num(st.dashOffset);
        op("d");
      }
    }
    for (const ArtObject* p : parts) outline(p);
    // The star selects the even-odd rule, which matters for filling alone; a bare stroke is S
    // either way.
    op(fill && stroke ? (st.evenOdd ? "B*" : "B") : fill ? (st.evenOdd ? "f*" : "f") : "S");
    op("Q");
  }

  void placed(const ArtObject* a) {
    const PlacedFile& p = a->placed;
    if (!(p.width > 0 && p.height > 0)) return;
    const ImageSet::Image& img = book_.images.get(p.file, p.width, p.height);
    if (!img.object) return book_.warn(p.file + ": the image cannot be read; it is left out");
    page_.xobjects[img.resource] = img.object;
    // The image fills the unit square (y up) as stored; turned upright in
    // it, then the placed size, then the matrix to artwork coordinates.
    const image::UnitMap u = image::orientationMap(img.orientation);
    // Sends y to 1 - y, so 0.25 becomes 0.75. The orientation map sits between two flips because
    // it works with y down; when it changes nothing, the flips cancel out.
    const Matrix flip{1, 0, 0, -1, 0, 1};  // the unit square's y up and down
    const Matrix m = p.matrix.after(Matrix::scale(p.width, p.height))
                         .after(flip)
                         .after(Matrix{u.a, u.b, u.c, u.d, u.tx, u.ty})
                         .after(flip);
    op("q");
    num(m.a), num(m.b), num(m.c), num(m.d), num(m.tx), num(m.ty);
    out_ += "cm /" + img.resource + " Do\nQ\n";
  }

  // A kept SVG part, drawn by librsvg as the cairo output draws it.
  void foreign(const ArtObject* a) { drawSvg(render::foreignSvg(doc_, a), a); }

  void drawSvg(const std::string& svg, const ArtObject* a) {
    if (svg.empty()) return;
    const ImageSet::Image& img =
        book_.images.drawing(svg, doc_.width, doc_.height, render::drawingReach(a));
    if (!img.object) {
      // Without an object and without a failure the drawing is merely empty, which deserves no
      // warning.
      if (!img.failed) return;
      std::string what = a->id.empty() ? "an SVG part" : "the SVG part " + a->id;
      return book_.warn(what + " cannot be drawn; it is left out");
    }
    page_.xobjects[img.resource] = img.object;
    op("q");
    // The box is measured from the top of the page, but PDF wants its lower edge from the bottom:
    // on a page 800 high, a box at y 100 and 50 high starts at 650.
    num(img.width), out_ += "0 0 ", num(img.height), num(img.x),
        num(doc_.height - img.y - img.height);
    out_ += "cm /" + img.resource + " Do\nQ\n";
  }

  void textFrame(const ArtObject* a) {
    text::TextStore& store = *doc_.textStore();
    const text::FrameLayout* layout = store.layout(a->textFrame);
    const text::TextFrame* frame = store.frame(a->textFrame);
    if (!layout || !frame) return;
    const text::Story* story = store.story(store.storyOf(a->textFrame));
    // Turned or slanted text is laid out in the frame's own coordinates.
    if (frame->turned()) {
      op("q");
      for (double v : frame->matrix) num(v);
      op("cm");
    }
    for (const text::TextLine& line : layout->lines)
      for (const text::GlyphRun& run : line.runs) glyphRun(store, story, run);
    if (frame->turned()) op("Q");
  }

  // The characters each glyph stands for: one character (or surrogate pair)
  // a glyph, as the layout shapes without ligatures.
  static std::vector<std::u16string> glyphTexts(const text::Story* story, const text::GlyphRun& run,
                                                size_t n) {
    std::vector<std::u16string> out(n);
    if (!story) return out;
    const std::u16string& s = story->text();
    size_t at = static_cast<size_t>(std::max(0, run.charStart));
    size_t end = std::min(s.size(), at + static_cast<size_t>(std::max(0, run.charCount)));
    // Stops when either the glyphs or the characters run out; glyphs beyond the text keep an empty
    // string.
    for (size_t i = 0; i < n && at < end; ++i) {
      // A high surrogate takes the next unit with it only if that unit still belongs to the run,
      // so a pair cut by the run's end stays one unit.
      size_t len = (s[at] >= 0xD800 && s[at] < 0xDC00 && at + 1 < end) ? 2 : 1;
      out[i] = s.substr(at, len);
      at += len;
    }
    return out;
  }

  void glyphRun(text::TextStore& store, const text::Story* story, const text::GlyphRun& run) {
    size_t n = std::min(run.glyphs.size(), run.origins.size());
    if (n == 0) return;
    FontSet::Font* font = book_.fonts.use(store.fonts(), run.font);
    if (!font) return book_.warn("the font " + run.font + " cannot be read; its text is left out");
    std::vector<std::u16string> texts = glyphTexts(story, run, n);
    for (size_t i = 0; i < n; ++i) {
      auto& t = font->glyphs[run.glyphs[i]];
      // The first text found for a glyph stays, so a glyph that serves two characters keeps the
      // earlier one for the whole file.
      if (t.empty()) t = texts[i];
    }
    page_.fonts[font->resource] = font->object;
    const text::CharFeatures& f = run.features;
    bool fill = f.fill.value_or(true);
    bool stroke = f.stroke.value_or(false) && f.strokeWidth.value_or(1) > 0;
    if (!fill && !stroke) return;
    op("q");
    if (fill) color(f.fillColor.value_or(grayColor(1)), false);
    if (stroke) {
      color(f.strokeColor.value_or(grayColor(1)), true);
      num(f.strokeWidth.value_or(1));
      op("w");
    }
    // The font is set at size 1 because the text matrix carries the real size. Rendering mode 0
    // fills, 1 strokes and 2 does both.
    out_ += "BT /" + font->resource + " 1 Tf " +
            (fill && stroke ? "2"
             : stroke       ? "1"
                            : "0") +
            " Tr\n";
    double sx = run.fontSize * run.horizontalScale, sy = run.fontSize * run.verticalScale;
    bool turned = !run.rotations.empty();
    // Glyphs along one baseline go in one array, with the distance the layout
    // set between them as adjustments; turned or upright-in-a-column glyphs
    // each get their own matrix.
    bool together = !turned && !run.vertical && sx != 0;
    size_t i = 0;
    while (i < n) {
      double x = run.origins[i].h, y = run.origins[i].v;
      if (turned) {
        double r = i < run.rotations.size() ? run.rotations[i] : 0;
        // The rotation is in radians and counterclockwise: with both scales 10 and a quarter turn
        // this gives 0 10 -10 0, a line running upwards.
        num(sx * std::cos(r)), num(sx * std::sin(r)), num(-sy * std::sin(r)), num(sy * std::cos(r));
      } else {
        num(sx), out_ += "0 0 ", num(sy);
      }
      num(x), num(y);
      out_ += "Tm [<";
      appendHex4(out_, run.glyphs[i]);
      // Glyph widths are in thousandths of the font size, so this is where the viewer's pen stands
      // after the glyph.
      double pen = x + font->width(run.glyphs[i]) / 1000 * sx;
      size_t j = i + 1;
      // A change of baseline ends the array, and the outer loop starts again there with a new
      // matrix.
      for (; together && j < n && run.origins[j].v == run.origins[i].v; ++j) {
        double gap = run.origins[j].h - pen;
        if (std::fabs(gap) > 0.0005) {
          out_ += "> ";
          // TJ subtracts its numbers, in thousandths of the scaled size: at sx 12 a gap of 0.6
          // becomes -50, which moves the next glyph 0.6 to the right.
          num(-gap * 1000 / sx);
          out_ += '<';
        }
        appendHex4(out_, run.glyphs[j]);
        pen = run.origins[j].h + font->width(run.glyphs[j]) / 1000 * sx;
      }
      out_ += ">] TJ\n";
      i = j;
    }
    op("ET Q");
  }
};

}  // namespace

std::string paintPage(const Document& doc, ResourceBook& book, PageResources& page,
                      const std::string& bbox) {
  return Painter(doc, book, page, bbox).run();
}

}  // namespace host::pdf
