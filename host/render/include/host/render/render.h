// PDF and PNG output of documents with cairo: paths, text as the layout set
// it (with the text engine's fonts), placed PNG, JPEG and SVG images (SVG
// through librsvg), kept SVG parts through librsvg. Hidden art and hidden
// layers are not drawn.
#pragma once

#include <string>
#include <vector>

#include "host/document/document.h"

typedef struct _cairo cairo_t;

namespace host::render {

// The pages of a document in artwork coordinates: Inkscape's pages when it
// has more than one, else the one of its width and height.
std::vector<Rect> pagesOf(const Document& doc);

// Each page of each document, in order, each of its own size.
bool writePdf(const std::vector<const Document*>& docs, const std::string& path,
              std::string* error);
// One page (of pagesOf) at dpi pixels per inch, on white.
bool writePng(const Document& doc, const std::string& path, double dpi, std::string* error,
              size_t page = 0);

// Draws the page into cr, whose user space is points with y down from the
// page's top left corner.
void drawDocument(cairo_t* cr, const Document& doc);
void drawPage(cairo_t* cr, const Document& doc, const Rect& page);

}  // namespace host::render
