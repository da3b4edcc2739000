// What a composed page shows host-side that a long run would get wrong: text
// frames whose story the frame chain did not place whole (overflow), and code
// tags the companion plug-in refused to draw, which the merge leaves behind as
// a hidden placeholder path holding the tag.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/document/document.h"

namespace varda_cli {

struct ComposedProblem {
  enum class Kind { kOverflow, kCodeRefused };
  Kind kind = Kind::kOverflow;
  int record = -1;    // the record index of "QVTagID"; -1 when it is not a number
  std::string frame;  // the frame's id, or the first characters of its text
  std::string tag;    // CodeRefused: the tag the placeholder holds
};

// The record index composed art keeps in "QVTagID"; -1 when it has none or it
// is not a number.
int recordIndexOf(const ArtObject& art);

// Composed art only (art with "QVTagID"); in document order. Placeholders of
// code tags are looked for only when codes is true.
std::vector<ComposedProblem> composedProblems(host::Document& doc, bool codes);

// A composed frame whose edited text holds a character that Shift-JIS data
// cannot hold: the merge does not write such a frame back.
struct UnsavableEdit {
  int record = -1;  // the record index of "QVTagID"
  std::string frame;
  std::string character;  // the first such character, UTF-8
};
std::vector<UnsavableEdit> unsavableEdits(const host::Document& doc);

// The text of a "QVTag" value: the record the merge keeps on art that replaced
// a tag is hexadecimal, two upper-case digits a byte, and starts with the
// tag's text, NUL-terminated within its first 276 bytes (the rest are the
// replaced art's bounds). Reads at most 275 bytes of text and stops at the first
// pair that is not hexadecimal.
std::string imageTagText(std::string_view hex);
// The bounds (left, top, right, bottom) the same record keeps after its text:
// those of the frame the tag was in. Nothing when the value is too short.
std::optional<host::Rect> imageTagBounds(std::string_view hex);

}  // namespace varda_cli
