// Colours of the snapshot record in reals, and the table of custom (spot)
// colours met since the plug-in started: a custom colour is recorded as its
// process equivalent plus its number in that table, so that it comes back as
// the custom colour while the plug-in runs and as the process colour after.
#pragma once

#include <cstdint>
#include <vector>

#include "merge_engine/snapshot_record.h"
#include "varda_sdk/types.h"

namespace varda {

// The host's handle of a custom colour as an integer; 0 is none.
using CustomColorRef = uintptr_t;

class CustomColorTable {
 public:
  // The record's custom-colour field for ref used at tint (0 to 1): high byte
  // the colour's number (from 1, given on first sight), low byte tint x 200.
  // 0 for ref 0 and once 255 colours are numbered (the field has one byte).
  uint16_t FieldFor(CustomColorRef ref, double tint);

  // The colour numbered n, or 0.
  CustomColorRef Lookup(unsigned n) const;
  size_t size() const { return colors_.size(); }

 private:
  std::vector<CustomColorRef> colors_;
};

// A colour record with its Fixed values as floats. For a custom colour
// (custom != 0) the process values are its equivalent with the tint applied.
struct DBColor {
  CSColorKind kind = CSColorKind::Gray;
  float gray = 0;
  float cmyk[4] = {0, 0, 0, 0};
  float rgb[3] = {0, 0, 0};
  int32_t ref = 0;  // pattern or gradient reference of the host
  // Pattern.
  float shiftDistance = 0, shiftAngle = 0, scale[2] = {0, 0}, rotation = 0;
  int16_t reflect = 0;
  float reflectAngle = 0, shearAngle = 0, shearAxis = 0;
  // Gradient.
  float origin[2] = {0, 0}, angle = 0, length = 0, hiliteAngle = 0, hiliteLength = 0;
  // Pattern and gradient.
  float matrix[6] = {0, 0, 0, 0, 0, 0};
  // Custom colour, resolved from the table; 0 when none or no longer known.
  CustomColorRef custom = 0;
  float tint = 0;
};

// The record as reals; hilite, when given, receives the gradient's highlight
// point, both values the largest float when the record has none.
void AIDBToColor(const CSColor& record, const CustomColorTable& table, DBColor& colour,
                 AIRealPoint* hilite);

// The other way, for capture: reals to Fixed, a custom colour numbered in
// the table; hilite none gives the "no highlight" value.
CSColor DBColorToRecord(const DBColor& colour, CustomColorTable& table, const AIRealPoint* hilite);

}  // namespace varda
