// Turns one document into the content of one PDF page, in artwork
// coordinates (points, y up, origin at the page's bottom left corner, which
// is PDF's own user space).
#pragma once

#include <string>

#include "host/document/document.h"
#include "resource_book.h"

namespace host::pdf {

// bbox: the page's box in artwork coordinates ("x0 y0 x1 y1"), the extent of
// the transparency groups drawn on it.
std::string paintPage(const Document& doc, ResourceBook& book, PageResources& page,
                      const std::string& bbox);

}  // namespace host::pdf
