// State of one SVG write, shared by the structure and the text writers.
#pragma once

#include <map>
#include <pugixml.hpp>
#include <string>

#include "host/document/document.h"
#include "svg_values.h"

namespace host::svg {

struct WriterContext {
  const Document* doc = nullptr;
  Matrix toUser;  // artwork coordinates to the root's user units
  double userPerPt = 1;
  std::string baseFolder;
  std::map<text::StoryId, int> chains;  // stories numbered in document order
};

// Style declarations of a fill or stroke colour: the display colour, and
// our exact form when SVG's cannot say it.
void paintDeclaration(const WriterContext& ctx, const Color& c, bool on, const char* prop,
                      Declarations& style, std::string* exact);

void writeText(WriterContext& ctx, const ArtObject* a, pugi::xml_node parent);

// id, label, locked, tags, blend and kept attributes of any art.
void writeCommon(const ArtObject* a, pugi::xml_node e, Declarations& style);
void finishStyle(const ArtObject* a, pugi::xml_node e, Declarations& style);
// Both, for art with no style of its own.
void writeArtAttributes(const ArtObject* a, pugi::xml_node e);

// A new element for art at the end of parent, with the art's id.
pugi::xml_node appendArtElement(pugi::xml_node parent, const char* name, const ArtObject* a);

}  // namespace host::svg
