// A document: its page, layers, art tree, swatches and view. It holds data
// and never paints; the SVG writer and the PDF renderer walk it.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/document/art.h"
#include "host/document/view.h"
#include "host/text/text_store.h"

struct CustomColorObject {
  std::string name;
  bool rgb = false;  // defined by RGB, else by CMYK
  double c = 0, m = 0, y = 0, k = 0, r = 0, g = 0, b = 0;
  bool spot = true;
};
// Pattern and gradient swatches are known by name only.
struct PatternObject {
  std::string name;
};
struct GradientObject {
  std::string name;
};

namespace host {

// Where art goes (the art suite's paint orders).
enum class PaintOrder : int16_t {
  kDefault = 0,
  kAbove = 1,
  kBelow = 2,
  kInsideOnTop = 3,
  kInsideOnBottom = 4,
  kAboveAll = 5,
  kBelowAll = 6
};

enum class EditResult { kOk, kBadArt, kBadPlace, kLocked };

class Document {
 public:
  Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  ~Document();

  // A document equal to this one in everything a reader or writer sees:
  // layers, art (ids and text frames included), swatches, text, the page and
  // what was kept of the file; unmodified. Much cheaper than reading the
  // file again, so a template read once can be composed page after page.
  std::unique_ptr<Document> copy() const;

  // The page in points; artwork coordinates have their origin at its bottom
  // left corner.
  double width = 612, height = 792;
  // The file the document was read from or written to (UTF-8), or empty.
  std::string path;
  // Pages of a document with more than one (Inkscape's <inkscape:page>), in
  // artwork coordinates, in their order; empty: the one page above.
  std::vector<Rect> pages;

  // Layers, first (top) first.
  const std::vector<std::unique_ptr<LayerObject>>& layers() const { return layers_; }
  LayerObject* addLayer(std::string layerName, size_t position);
  LayerObject* addLayer(std::string layerName) {
    return addLayer(std::move(layerName), layers_.size());
  }
  bool removeLayer(LayerObject* layer);
  bool ownsLayer(const LayerObject* layer) const;
  LayerObject* currentLayer() const { return current_; }
  void setCurrentLayer(LayerObject* layer) { current_ = layer; }

  // New art, not yet in the tree.
  ArtObject* newArt(ArtKind kind);
  bool owns(const ArtObject* art) const { return art && art->doc == this && art->alive; }
  // Whether the pointer is art this document made (live or disposed),
  // without reading through it.
  bool ownsArtMemory(const ArtObject* art) const { return allArt_.count(art) != 0; }
  EditResult place(ArtObject* art, PaintOrder order, ArtObject* prep);
  // Removes the art and its children from the tree and marks them dead.
  EditResult dispose(ArtObject* art);
  // A deep copy, placed by order and prep.
  EditResult duplicate(ArtObject* art, PaintOrder order, ArtObject* prep, ArtObject** copy);
  LayerObject* layerOf(const ArtObject* art) const;
  // Whether changes to the art are allowed: its layer is editable.
  bool editable(const ArtObject* art) const;

  Rect bounds(const ArtObject* art) const;
  // kTransform... option bits of the transform suite.
  void transform(ArtObject* art, const Matrix& m, double lineScale, uint32_t flags);
  void setSelected(ArtObject* art, bool selected);

  // Swatches; the handles live as long as the document.
  CustomColorObject* findCustomColor(std::string_view colorName) const;
  CustomColorObject* addCustomColor(CustomColorObject color);
  const std::vector<std::unique_ptr<CustomColorObject>>& customColors() const {
    return customColors_;
  }
  PatternObject* pattern(std::string_view patternName);
  GradientObject* gradient(std::string_view gradientName);

  // Every art of the document in document order (layers from the first,
  // each from its top, parents before children).
  void forEachArt(const std::function<void(ArtObject*)>& visit) const;

  DocumentView view;

  // What a file had around its layers that the model does not hold: the
  // root element's attributes, and the elements beside the layers (each
  // with the number of layers before it).
  KeptSvg keptRoot;
  std::vector<std::pair<size_t, std::string>> keptRootElements;
  // Font families the file named that no installed font has, each once in
  // the order met; their text is set in the text engine's default font.
  std::vector<std::string> fontsNotFound;

  // The stories and frames of the document's text frames; text-engine Refs
  // keep a weak link to it.
  const std::shared_ptr<text::TextStore>& textStore() const { return text_; }
  // A new text frame art (not yet in the tree) for a frame of the store.
  ArtObject* newTextArt(text::FrameId frame);
  // The document's text selection (the text store's Select sets it).
  text::TextSelection textSelection;

  // Told apart from every other document made by this process, also one
  // made later at the same address.
  uint64_t serial() const { return serial_; }

  // Counts changes, so that caches (layout, rendering) know when to refresh.
  uint64_t revision() const { return revision_; }
  void touch() {
    ++revision_;
    modified_ = true;
  }
  // Changed since it was last read or written.
  bool modified() const { return modified_; }
  void setModified(bool m) { modified_ = m; }

  // Redraw requests: the front-ends listen.
  void requestRedraw();
  uint64_t redrawCount() const { return redraws_; }
  void onRedraw(std::function<void()> listener) { redrawListeners_.push_back(std::move(listener)); }

 private:
  ArtObject* copyTree(const ArtObject* src);
  // Into this (fresh) document: the tree of src with ids and text frames as
  // they are, its text copied as a whole beforehand.
  ArtObject* copyExact(const ArtObject* src);
  void unlink(ArtObject* art);
  void kill(ArtObject* art);

  std::shared_ptr<text::TextStore> text_;
  std::deque<ArtObject> arena_;
  std::unordered_set<const ArtObject*> allArt_;
  std::vector<std::unique_ptr<LayerObject>> layers_;
  LayerObject* current_ = nullptr;
  std::vector<std::unique_ptr<CustomColorObject>> customColors_;
  std::vector<std::unique_ptr<PatternObject>> patterns_;
  std::vector<std::unique_ptr<GradientObject>> gradients_;
  uint64_t serial_;
  uint64_t revision_ = 0, redraws_ = 0;
  bool modified_ = false;
  std::vector<std::function<void()>> redrawListeners_;
};

// Inserts art into a group's child list before `before` (null: at the end).
void linkChild(ArtObject* group, ArtObject* art, ArtObject* before);

}  // namespace host
