// What the two text readers share: text in our own form (varda:text, read in
// own_text_reader.cpp) and text as SVG and Inkscape write it
// (svg_text_reader.cpp).
#pragma once

#include "reader_context.h"

namespace host::svg {

// Reads the frame n's varda:text describes into a text art at the end of
// parent; the frame waits in ctx.pending for the rest of its chain. False
// when n has none, or none readable (with a warning): the text is then read
// as it is drawn.
bool readOwnText(ReaderContext& ctx, pugi::xml_node n, const Matrix& ctm, const Declarations& style,
                 ArtObject* parent, ArtObject** made);

// Reads a text element's own attributes into its art and places the art at
// the end of parent.
void addTextArt(ReaderContext& ctx, pugi::xml_node n, ArtObject* a, const Declarations& style,
                ArtObject* parent);

}  // namespace host::svg
