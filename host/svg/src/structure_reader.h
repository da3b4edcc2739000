// Reading the art tree: groups, shapes, images and the parts kept as they
// are.
#pragma once

#include "path_data.h"
#include "reader_context.h"

namespace host::svg {

// Turns a group's children from file order (the last drawn on top) into the
// model's (the topmost first).
void reverseChildren(ArtObject* group);

class StructureReader {
 public:
  explicit StructureReader(ReaderContext& c) : ctx(c) {}

  void children(pugi::xml_node parentNode, ArtObject* parent, const Matrix& ctm,
                const Declarations& inherited);
  bool element(pugi::xml_node n, ArtObject* parent, const Matrix& ctm,
               const Declarations& inherited);
  void foreign(pugi::xml_node n, ArtObject* parent, const Matrix& ctm);
  // A copy of n in copy, without scripts and event handlers (a warning says
  // when it had any).
  static pugi::xml_node keptCopy(ReaderContext& ctx, pugi::xml_node n, pugi::xml_document& copy);

 private:
  ReaderContext& ctx;
  int depth_ = 0;
  static constexpr int kMaxDepth = 100;
  bool path(pugi::xml_node n, std::vector<Contour> contours, ArtObject* parent, const Matrix& ctm,
            const Declarations& style);
  bool shape(pugi::xml_node n, std::string_view name, ArtObject* parent, const Matrix& ctm,
             const Declarations& style);
  bool image(pugi::xml_node n, ArtObject* parent, const Matrix& ctm, const Declarations& style);
  bool rect(pugi::xml_node n, ArtObject* parent, const Matrix& ctm, const Declarations& style);
  bool ellipse(pugi::xml_node n, std::string_view name, Contour& c);
  void group(pugi::xml_node n, ArtObject* parent, const Matrix& ctm, const Declarations& style);
  PathStyle pathStyle(pugi::xml_node n, const Declarations& style, const Matrix& ctm);
  std::optional<Color> paintColor(const std::string* value, const Declarations& style);
  static void strip(pugi::xml_node n, int* dropped);
};

// An element as the XML text it is kept as.
std::string rawXml(pugi::xml_node n);

}  // namespace host::svg
