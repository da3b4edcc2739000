/*
 * Converts colours between the document's Color and the interface's AIColor, and works out an RGB
 * value for showing a colour. Color refers to patterns, gradients and custom colours by name,
 * while AIColor holds pointers to the document's objects, so the document is needed in both
 * directions. Converting outward may add a named object to the document; converting back and
 * working out the display colour leave it unchanged.
 */
#include "host/document/color_convert.h"

#include <algorithm>
#include <cstring>

namespace host {

AIColor toAIColor(Document& doc, const Color& c) {
  AIColor out;
  // The cases below set just the fields of their own kind, so the rest must start as zero bytes.
  std::memset(&out, 0, sizeof out);
  switch (c.kind) {
    case ColorKind::kNone:
      out.kind = kNoneColor;
      break;
    case ColorKind::kGray:
      out.kind = kGrayColor;
      out.c.g.gray = c.gray;
      break;
    case ColorKind::kCmyk:
      out.kind = kFourColor;
      out.c.f = {c.c, c.m, c.y, c.k};
      break;
    case ColorKind::kRgb:
      out.kind = kThreeColor;
      out.c.rgb = {c.r, c.g, c.b};
      break;
    case ColorKind::kPattern:
      out.kind = kPattern;
      // An unknown name makes a new pattern entry in the document, so the interface gets a pointer
      // and not null. The gradient case works the same way.
      out.c.p.pattern = doc.pattern(c.name);
      out.c.p.scale = {1, 1};
      out.c.p.transform = {1, 0, 0, 1, 0, 0};
      break;
    case ColorKind::kGradient:
      out.kind = kGradient;
      out.c.b.gradient = doc.gradient(c.name);
      out.c.b.matrix = {1, 0, 0, 1, 0, 0};
      break;
    case ColorKind::kCustom: {
      CustomColorObject* cc = doc.findCustomColor(c.name);
      // An unknown custom colour is defined on the spot with k at 1, which displayRgb also shows
      // as black.
      if (!cc) {
        CustomColorObject def;
        def.name = c.name;
        def.k = 1;
        cc = doc.addCustomColor(def);
      }
      out.kind = kCustomColor;
      out.c.c.color = cc;
      out.c.c.tint = c.tint;
      break;
    }
  }
  return out;
}

Color fromAIColor(const Document& doc, const AIColor& a) {
  Color c;
  switch (a.kind) {
    case kGrayColor:
      c.kind = ColorKind::kGray;
      c.gray = a.c.g.gray;
      break;
    case kFourColor:
      c.kind = ColorKind::kCmyk;
      c.c = a.c.f.cyan;
      c.m = a.c.f.magenta;
      c.y = a.c.f.yellow;
      c.k = a.c.f.black;
      break;
    case kThreeColor:
      c.kind = ColorKind::kRgb;
      c.r = a.c.rgb.red;
      c.g = a.c.rgb.green;
      c.b = a.c.rgb.blue;
      break;
    case kCustomColor:
      // The pointer is compared with the document's own custom colours and not read through. If
      // none matches, c keeps its default value.
      for (const auto& cc : doc.customColors())
        if (cc.get() == a.c.c.color) {
          c.kind = ColorKind::kCustom;
          c.name = cc->name;
          c.tint = a.c.c.tint;
        }
      break;
    case kPattern:
      if (a.c.p.pattern) {
        c.kind = ColorKind::kPattern;
        c.name = a.c.p.pattern->name;
      }
      break;
    case kGradient:
      if (a.c.b.gradient) {
        c.kind = ColorKind::kGradient;
        c.name = a.c.b.gradient->name;
      }
      break;
    default:
      break;
  }
  return c;
}

namespace {
// Ink and black each take away light: c 0.5 with k 0.5 gives red 0.5 * 0.5 = 0.25.
Rgb fromCmyk(double c, double m, double y, double k) {
  return {(1 - c) * (1 - k), (1 - m) * (1 - k), (1 - y) * (1 - k)};
}
double clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}
}  // namespace

Rgb displayRgb(const Document& doc, const Color& c) {
  Rgb out;
  switch (c.kind) {
    case ColorKind::kNone:
      break;
    case ColorKind::kGray:
      // Gray counts ink, not light, so 0 is white and 0.25 shows as 0.75.
      out = {1 - c.gray, 1 - c.gray, 1 - c.gray};
      break;
    case ColorKind::kCmyk:
      out = fromCmyk(c.c, c.m, c.y, c.k);
      break;
    case ColorKind::kRgb:
      out = {c.r, c.g, c.b};
      break;
    case ColorKind::kPattern:
    case ColorKind::kGradient:
      out = {0.5, 0.5, 0.5};
      break;
    case ColorKind::kCustom: {
      const CustomColorObject* cc = doc.findCustomColor(c.name);
      Rgb full = !cc       ? Rgb{0, 0, 0}
                 : cc->rgb ? Rgb{cc->r, cc->g, cc->b}
                           : fromCmyk(cc->c, cc->m, cc->y, cc->k);
      double t = clamp01(c.tint);
      // The tint mixes the full colour with white: red 0.2 at tint 0.5 gives 1 - 0.5 * 0.8 = 0.6,
      // and tint 0 gives white.
      out = {1 - t * (1 - full.r), 1 - t * (1 - full.g), 1 - t * (1 - full.b)};
      break;
    }
  }
  // Clamping here covers the kinds whose values were passed on unchecked: a gray of 1.2 gives -0.2
  // above and ends as 0.
  return {clamp01(out.r), clamp01(out.g), clamp01(out.b)};
}

}  // namespace host
