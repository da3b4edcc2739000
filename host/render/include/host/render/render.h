// PDF and PNG output of documents with cairo: paths, text as the layout set
// it (with the text engine's fonts), placed PNG, JPEG (CMYK too), TIFF, SVG
// (through librsvg) and PDF images (the first page, through poppler), kept
// SVG parts through librsvg. Hidden art and hidden layers are not drawn.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/document/document.h"

typedef struct _cairo cairo_t;
typedef struct _RsvgHandle RsvgHandle;

namespace host::render {

// The pages of a document in artwork coordinates: Inkscape's pages when it
// has more than one, else the one of its width and height.
std::vector<Rect> pagesOf(const Document& doc);

// Each page of each document, in order, each of its own size.
bool writePdf(const std::vector<const Document*>& docs, const std::string& path,
              std::string* error);
class OutputImages;
// One page (of pagesOf) at dpi pixels per inch, on white.
bool writePng(const Document& doc, const std::string& path, double dpi, std::string* error,
              size_t page = 0);
bool writePng(const Document& doc, const std::string& path, double dpi, OutputImages& images,
              std::string* error, size_t page = 0);

class ImageCache;

// What the pages of one output share: each image file decoded once, and in a
// PDF one image object per file however many pages draw it. One per output.
class OutputImages {
 public:
  OutputImages();
  ~OutputImages();
  OutputImages(const OutputImages&) = delete;
  OutputImages& operator=(const OutputImages&) = delete;
  ImageCache& cache() { return *cache_; }

 private:
  std::unique_ptr<ImageCache> cache_;
};

// A kept SVG part as an SVG document of its own, with the document's
// definitions, spanning the page (a viewBox of the page's user space). Empty
// for a comment, which draws nothing.
std::string foreignSvg(const Document& doc, const ArtObject* art);

// Whether the renderers leave art to librsvg, as they do kept parts: art
// with a clip path, a mask, a filter, markers or its stroke under its fill
// (paint-order), and paths and text painted with a gradient or a pattern,
// which the model keeps as the file says them but does not draw.
bool drawnAsSvg(const ArtObject* art);
// Such art as an SVG document of its own, as foreignSvg gives a kept part.
std::string artAsSvg(const Document& doc, const ArtObject* art);
// How far the drawing of a kept part or of such art may reach beyond the
// bounds librsvg measures, as a share of their larger side: a filter (a
// blur, a drop shadow) draws past them, within its region, which Inkscape
// sets up to about half the object's size on each side; so do markers.
double drawingReach(const ArtObject* art);

// librsvg's handle on the text foreignSvg or artAsSvg gives, null when it
// does not parse. Its images may link any local file, as placed images may
// (librsvg's own rule allows only those below the SVG's folder, and this text
// has none).
RsvgHandle* openKeptSvg(const std::string& svg);

// fill-opacity or stroke-opacity as the model keeps them with the SVG parts.
double keptOpacity(const ArtObject* art, std::string_view property);

// A TIFF or PDF image as 8-bit pixels (a PDF's first page drawn at 300 per
// inch of its placed size, widthPt by heightPt): rows of RGB, and an alpha
// plane unless every pixel is opaque. False when it cannot be read or is over
// the pixel limit. A TIFF's pixels come as stored, with the orientation
// (image::ImageInfo) that stands them upright.
struct ImagePixels {
  int width = 0, height = 0;
  std::string rgb, alpha;
  int orientation = 1;
};
bool imagePixels(const std::string& path, double widthPt, double heightPt, ImagePixels* out);

// Draws the page into cr, whose user space is points with y down from the
// page's top left corner.
void drawDocument(cairo_t* cr, const Document& doc, OutputImages& images);
void drawDocument(cairo_t* cr, const Document& doc);
// One page of pagesOf, its top left corner at the origin, clipped to it.
void drawPage(cairo_t* cr, const Document& doc, const Rect& page, OutputImages& images);
void drawPage(cairo_t* cr, const Document& doc, const Rect& page);

}  // namespace host::render
