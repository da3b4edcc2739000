// The document as the host holds it, for `varda inspect` and for the tests
// that check what a command wrote.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "host/document/document.h"

namespace varda_cli {

// {"width", "height", "layers": [{"name", "locked", "visible", "art": [node...]}]}
// with each node {"kind", "bounds": [left, top, right, bottom], "hidden", "tags",
// "text" (text frames), "file" (placed art), "children"}.
nlohmann::json inspectJson(const host::Document& doc);

// The same as an indented outline, one line a node.
std::string inspectText(const host::Document& doc);

// The UTF-8 text of a text frame art: its share of the story when the story
// runs through linked frames, else the whole story.
std::string frameText(const host::Document& doc, const ArtObject& art);

// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string utf8(std::u16string_view s);

}  // namespace varda_cli
