// One object of the art tree. The plug-ins hold pointers to it as
// AIArtHandle; the document owns it and keeps its memory until the document
// closes, so that a handle to disposed art is refused instead of dangling.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "host/color.h"
#include "host/document/geometry.h"

namespace host {

class Document;

// A compound path is a group of paths painted as one shape, with the style of
// its first path.
enum class ArtKind : int16_t {
  kGroup = 1,
  kPath = 2,
  kCompoundPath = 3,
  kPlaced = 7,
  kTextFrame = 12,
  kForeign = 14
};

// Bits of the user attributes, as the art suite numbers them.
enum ArtAttr : uint32_t { kAttrSelected = 0x1, kAttrLocked = 0x2, kAttrHidden = 0x4 };

inline Color grayColor(float g) {
  Color c;
  c.kind = ColorKind::kGray;
  c.gray = g;
  return c;
}

struct Tag {
  std::string name, type, value;
  friend bool operator==(const Tag&, const Tag&) = default;
};

struct Segment {
  Point p, in, out;  // anchor, incoming and outgoing control points
  bool corner = true;
  friend bool operator==(const Segment&, const Segment&) = default;
};

enum class LineCap : int16_t { kButt = 0, kRound = 1, kProjecting = 2 };
enum class LineJoin : int16_t { kMiter = 0, kRound = 1, kBevel = 2 };

struct PathStyle {
  bool fill = true, stroke = false;
  Color fillColor = grayColor(1);  // black, as SVG paints by default
  Color strokeColor = grayColor(1);
  bool fillOverprint = false, strokeOverprint = false;
  double strokeWidth = 1;
  std::vector<double> dash;  // at most six values
  double dashOffset = 0;
  LineCap cap = LineCap::kButt;
  LineJoin join = LineJoin::kMiter;
  double miterLimit = 4;
  bool evenOdd = false;
  friend bool operator==(const PathStyle&, const PathStyle&) = default;
};

struct BlendStyle {
  int32_t mode = 0;  // the blend style suite's numbers (0 normal)
  double opacity = 1;
  bool isolated = false;
  int32_t knockout = 0;  // off
  bool alphaIsShape = false;
  friend bool operator==(const BlendStyle&, const BlendStyle&) = default;
};

// A linked image file. `file` is the path as the document names it (relative
// to the document's folder or absolute); `size` is the image's own size in
// points; `matrix` takes the image's space (origin bottom left, y up) to
// artwork coordinates.
struct PlacedFile {
  std::string file;
  double width = 0, height = 0;
  Matrix matrix;
  friend bool operator==(const PlacedFile&, const PlacedFile&) = default;
};

// Attributes and style declarations of an SVG element that the model does not
// hold, kept so that they are written back as they came.
struct KeptSvg {
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string style;  // leftover declarations "a:b;c:d"
  friend bool operator==(const KeptSvg&, const KeptSvg&) = default;
};

}  // namespace host

struct LayerObject;

struct ArtObject {
  host::ArtKind kind = host::ArtKind::kGroup;
  host::Document* doc = nullptr;
  bool alive = true;
  ArtObject* parent = nullptr;
  ArtObject* first = nullptr;  // children, top (front) first
  ArtObject* last = nullptr;
  ArtObject* prev = nullptr;       // the sibling above
  ArtObject* next = nullptr;       // the sibling below
  LayerObject* layerOf = nullptr;  // set on a layer's group only

  uint32_t attrs = 0;
  std::string name;  // the label users see
  std::string id;    // the SVG id
  // A list, so that the strings the tag suite hands out stay where they are
  // while other tags of the art are added or removed.
  std::list<host::Tag> tags;
  host::BlendStyle blend;

  // Path art.
  std::vector<host::Segment> segments;
  bool closed = false;
  host::PathStyle style;

  host::PlacedFile placed;
  // Text frame art: the frame of the document's text store.
  int32_t textFrame = 0;
  // Foreign art: the element's XML as it was read.
  std::string foreign;
  host::KeptSvg kept;

  const host::Tag* findTag(std::string_view tagName) const;
};

struct LayerObject {
  std::string name;
  bool visible = true;
  bool editable = true;
  ArtObject* group = nullptr;
  host::KeptSvg kept;
};
