// Images in kept SVG parts (Inkscape embeds an imported picture as a data:
// URI, which the model keeps as SVG) rewritten for librsvg, which draws and
// measures two kinds of them unlike viewers: it ignores a JPEG's EXIF
// orientation, and it measures an image as if its own transform were not
// there (the PDF writer draws only the area measured).
#pragma once

#include <string>

namespace host::render {

// The SVG text with each <image> that has a transform, or that shows a JPEG
// stored turned (embedded, or a file linked by its absolute path), made a
// group with the image's attributes around the picture placed as a viewer
// places it: fitted into the image's box by its aspect rule, upright. Text
// that is no well-formed XML, and other images, are left as they are.
std::string imagesForLibrsvg(const std::string& svg);

}  // namespace host::render
