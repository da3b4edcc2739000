// State of one SVG read, shared by the structure and the text readers.
#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/svg/svg.h"
#include "svg_values.h"

namespace host::svg {

// Presentation properties that children inherit.
bool isInheritedProperty(std::string_view name);

// Whether any of the declarations is display:none.
bool hasDisplayNone(const Declarations& style);

class ReaderContext {
 public:
  ReaderContext(std::string_view bytes, const std::string& path, ReadResult& result)
      : bytes_(bytes), path_(path), result_(result) {}

  Document* doc = nullptr;
  Matrix root;  // user units of the root to artwork coordinates
  std::string folder;
  std::unordered_map<std::string, pugi::xml_node> ids;

  // A story as varda:text carries it, with the chain's first frame.
  struct OwnStory {
    std::u16string text;
    std::vector<text::CharRun> runs;
    std::vector<text::ParaFeatures> paras;
    std::vector<std::pair<int32_t, int32_t>> kerning;  // position, value
  };
  // Frames of our own form wait for the whole file: a chain of linked
  // frames is made in its order, wherever its frames stand.
  struct PendingFrame {
    ArtObject* art;
    pugi::xml_node node;
    int64_t chain;
    int64_t index;
    text::TextFrame frame;
    std::optional<OwnStory> story;
    // The story range of each line written, when the frame says.
    std::optional<std::vector<std::pair<int64_t, int64_t>>> lines;
    bool drawn = false;  // its glyphs drawn beside it (varda:drawn)
  };
  std::vector<PendingFrame> pending;

  // The paint a url() reference names: a pattern, or a gradient (also when
  // the file lacks the element: the reference is kept as the file says it).
  Color paintServer(const std::string& url) const;

  // The line (from 1) of an element, 0 for none; of an offset in the text read.
  int line(pugi::xml_node n) const;
  int lineAt(size_t offset) const;
  void warn(pugi::xml_node n, const std::string& what);
  // The same, naming the element: "<text id="a">: what".
  void warnAt(pugi::xml_node n, const std::string& what);
  std::string where(pugi::xml_node n) const { return path_ + ":" + std::to_string(line(n)); }

  // The style of an element: what it inherits, overlaid by its presentation
  // attributes, overlaid by its style attribute.
  Declarations computedStyle(pugi::xml_node n, const Declarations& inherited) const;
  // The inherited part of a computed style, for the children.
  static Declarations inheritable(const Declarations& computed);
  // The matrix from an element's user space to artwork coordinates, walking
  // its ancestors (for elements referred to from elsewhere).
  Matrix ctmOf(pugi::xml_node n) const;

 private:
  std::string_view bytes_;
  std::string path_;
  ReadResult& result_;
  mutable std::vector<size_t> lineStarts_;
};

// Reads a <text> or <flowRoot> element into a text frame art (placed at the
// end of parent), or returns false to keep it as foreign art.
bool readTextElement(ReaderContext& ctx, pugi::xml_node n, const Matrix& ctm,
                     const Declarations& style, ArtObject* parent, ArtObject** made);

// Makes the frames and stories of the pending frames.
void finishText(ReaderContext& ctx);

// Shared attribute handling: id, label, locked, tags, kept attributes.
void readCommonAttributes(ReaderContext& ctx, pugi::xml_node n, ArtObject* a,
                          const Declarations& ownStyle);

// Keeps the attributes and style declarations the model does not hold.
// geometric: stale editor attributes (sodipodi:, inkscape:) are dropped.
// passesStyleDown: inherited declarations go to the children, not kept here.
void keepUnknown(pugi::xml_node n, ArtObject* a, const Declarations& computed, bool geometric,
                 bool passesStyleDown);

std::string_view localName(pugi::xml_node n);

}  // namespace host::svg
