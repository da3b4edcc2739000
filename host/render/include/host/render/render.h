// PDF and PNG output of documents with cairo: paths, text as the layout set
// it (with the text engine's fonts), placed PNG, JPEG and SVG images (SVG
// through librsvg), kept SVG parts through librsvg. Hidden art and hidden
// layers are not drawn.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/document/document.h"

typedef struct _cairo cairo_t;

namespace host::render {

// Each document as one page of its own size, in order.
bool writePdf(const std::vector<const Document*>& docs, const std::string& path,
              std::string* error);
// One page at dpi pixels per inch, on white.
bool writePng(const Document& doc, const std::string& path, double dpi, std::string* error);

// A kept SVG part as an SVG document of its own, with the document's
// definitions, spanning the page (a viewBox of the page's user space). Empty
// for a comment, which draws nothing.
std::string foreignSvg(const Document& doc, const ArtObject* art);

// fill-opacity or stroke-opacity as the model keeps them with the SVG parts.
double keptOpacity(const ArtObject* art, std::string_view property);

// Draws the page into cr, whose user space is points with y down from the
// page's top left corner.
void drawDocument(cairo_t* cr, const Document& doc);

}  // namespace host::render
