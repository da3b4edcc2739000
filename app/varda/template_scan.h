// What a template holds, read host-side from the document: its units (the
// cards or labels that pagination by order fills, in the plug-in's sense) and
// the tags of its text frames, for the page count and for `varda check`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/document/document.h"

namespace varda_cli {

// Top-level art of the layers that holds a text frame with a tag ("<!--"
// followed by "-->"), as pagination by order counts units; in document order.
std::vector<ArtObject*> unitsOf(const host::Document& doc);
int countUnits(const host::Document& doc);

// Hides the units that no record was composed into (the last page's rest),
// the whole unit and not only its tags, so that the print shows no raw tag.
// Returns how many were hidden.
int hideUncomposedUnits(const host::Document& doc);

// One line for each layer whose tagged text frames lie loose at its top level
// where they are probably parts of a card: frames with different tags, or
// loose frames beside grouped units.
std::vector<std::string> looseFrames(const host::Document& doc);

struct TagUse {
  enum class Kind { kField, kImage, kBarcode };
  Kind kind = Kind::kField;
  std::string frame;      // the frame's id, or "#n" (its number in document order)
  std::string tag;        // the whole tag, "<!--...-->"
  std::string column;     // the column it reads ("" when it names a fixed file or text)
  std::string fixedPath;  // image tags that name one file for every record
  host::Rect bounds;      // the frame's
};

// One tag's meaning, read as the merge engine reads it, from the text between
// "<!--" and "-->".
TagUse readTag(const std::string& inner);

std::vector<TagUse> tagUses(const host::Document& doc);

// The column a barcode tag's "DATA=[...]" names, up to its "-->"; "" when the
// tag writes its data out.
std::string codeDataColumn(std::string_view tag);

// Art composed for a record ("QVTagID") and art that holds a template ("QVTag").
struct ComposedArt {
  int marked = 0;
  int withTemplate = 0;
};
ComposedArt composedArt(const host::Document& doc);

}  // namespace varda_cli
