/*
 * Converts colours between DBColor, which holds floats, and the fixed-point CSColor of a snapshot.
 * A custom colour is stored as a number from CustomColorTable, packed with its tint into one
 * 16-bit field. DBColorToRecord may add to the table while AIDBToColor only looks up, so a record
 * must be read with the table that was used to write it, its order unchanged.
 */
#include "merge_engine/snapshot_color.h"

#include <cfloat>
#include <cmath>

namespace varda {

namespace {

float F(AIFixed v) {
  return static_cast<float>(RealFromFixed(v));
}
AIFixed X(float v) {
  return FixedFromReal(v);
}

}  // namespace

// Puts the 1-based table number in the high byte and the tint, in steps of 1/200, in the low byte:
// the third colour at tint 0.5 gives 3 * 256 + 100 = 868. A result of 0 means no custom colour.
uint16_t CustomColorTable::FieldFor(CustomColorRef ref, double tint) {
  if (ref == 0) return 0;
  size_t number = 0;
  for (size_t i = 0; i < colors_.size(); ++i) {
    if (colors_[i] == ref) number = i + 1;
  }
  if (number == 0) {
    // The number must fit in one byte and 0 is taken, so a 256th colour gets no entry.
    if (colors_.size() >= 255) return 0;
    colors_.push_back(ref);
    number = colors_.size();
  }
  double t = std::round(tint * 200.0);
  // The negated test also turns a NaN tint into 0.
  if (!(t >= 0)) t = 0;
  if (t > 200) t = 200;
  return static_cast<uint16_t>((number << 8) | static_cast<unsigned>(t));
}

CustomColorRef CustomColorTable::Lookup(unsigned n) const {
  return (n >= 1 && n <= colors_.size()) ? colors_[n - 1] : 0;
}

void AIDBToColor(const CSColor& r, const CustomColorTable& table, DBColor& c, AIRealPoint* hilite) {
  c = DBColor{};
  c.kind = static_cast<CSColorKind>(r.kind);
  // FLT_MAX in both coordinates means no highlight. It is replaced only for a gradient with both
  // coordinates stored.
  AIRealPoint point = {FLT_MAX, FLT_MAX};
  switch (c.kind) {
    case CSColorKind::Gray:
      c.gray = F(r.gray);
      break;
    case CSColorKind::Cmyk:
      for (int i = 0; i < 4; ++i) c.cmyk[i] = F(r.cmyk[i]);
      break;
    case CSColorKind::Rgb:
      for (int i = 0; i < 3; ++i) c.rgb[i] = F(r.rgb[i]);
      break;
    case CSColorKind::Pattern: {
      const CSPattern& p = r.pattern;
      c.ref = p.ref;
      c.shiftDistance = F(p.shiftDistance);
      c.shiftAngle = F(p.shiftAngle);
      c.scale[0] = F(p.scale[0]);
      c.scale[1] = F(p.scale[1]);
      c.rotation = F(p.rotation);
      c.reflect = p.reflect;
      c.reflectAngle = F(p.reflectAngle);
      c.shearAngle = F(p.shearAngle);
      c.shearAxis = F(p.shearAxis);
      for (int i = 0; i < 6; ++i) c.matrix[i] = F(p.matrix[i]);
      break;
    }
    case CSColorKind::Gradient: {
      const CSGradient& g = r.gradient;
      c.ref = g.ref;
      c.origin[0] = F(g.origin[0]);
      c.origin[1] = F(g.origin[1]);
      c.angle = F(g.angle);
      c.length = F(g.length);
      for (int i = 0; i < 6; ++i) c.matrix[i] = F(g.matrix[i]);
      c.hiliteAngle = F(g.hiliteAngle);
      c.hiliteLength = F(g.hiliteLength);
      if (g.hilite[0] != kNoHighlight && g.hilite[1] != kNoHighlight) {
        point = {F(g.hilite[0]), F(g.hilite[1])};
      }
      break;
    }
  }
  if (r.custom != 0) {
    c.custom = table.Lookup(r.custom >> 8);
    // A number the table does not know leaves the tint at its default.
    if (c.custom != 0) c.tint = static_cast<float>((r.custom & 0xFF) / 200.0);
  }
  if (hilite) *hilite = point;
}

// Fills the fields of every kind, whatever c.kind is; PutColor later writes just those that the
// kind uses.
CSColor DBColorToRecord(const DBColor& c, CustomColorTable& table, const AIRealPoint* hilite) {
  CSColor r;
  r.kind = static_cast<int16_t>(c.kind);
  r.gray = X(c.gray);
  for (int i = 0; i < 4; ++i) r.cmyk[i] = X(c.cmyk[i]);
  for (int i = 0; i < 3; ++i) r.rgb[i] = X(c.rgb[i]);
  CSPattern& p = r.pattern;
  p.ref = c.ref;
  p.shiftDistance = X(c.shiftDistance);
  p.shiftAngle = X(c.shiftAngle);
  p.scale[0] = X(c.scale[0]);
  p.scale[1] = X(c.scale[1]);
  p.rotation = X(c.rotation);
  p.reflect = c.reflect;
  p.reflectAngle = X(c.reflectAngle);
  p.shearAngle = X(c.shearAngle);
  p.shearAxis = X(c.shearAxis);
  CSGradient& g = r.gradient;
  g.ref = c.ref;
  g.origin[0] = X(c.origin[0]);
  g.origin[1] = X(c.origin[1]);
  g.angle = X(c.angle);
  g.length = X(c.length);
  g.hiliteAngle = X(c.hiliteAngle);
  g.hiliteLength = X(c.hiliteLength);
  for (int i = 0; i < 6; ++i) p.matrix[i] = g.matrix[i] = X(c.matrix[i]);
  if (hilite && hilite->h != FLT_MAX && hilite->v != FLT_MAX) {
    g.hilite[0] = X(hilite->h);
    g.hilite[1] = X(hilite->v);
  }
  r.custom = table.FieldFor(c.custom, c.tint);
  return r;
}

}  // namespace varda
