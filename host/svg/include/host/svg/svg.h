// SVG in and out. Reads templates as Inkscape writes them (layers, groups,
// shapes, images, point and area text, transforms, styles) and writes
// documents that browsers, librsvg and Inkscape render alike, keeping what
// SVG cannot say in attributes of the "varda" namespace so that a document
// written and read back is the same document.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/document/document_store.h"

namespace host::svg {

inline constexpr const char* kVardaNamespace = "https://varda.invalid/ns/document/1";

struct ReadResult {
  std::unique_ptr<Document> doc;  // null when the file could not be read
  // "FILE:LINE: what" when doc is null.
  std::string error;
  // Parts that were kept aside or dropped, one "FILE:LINE: what" each.
  std::vector<std::string> warnings;
};

// Reads a file; relative image links are taken from its folder. Files that
// it links are never fetched from a network and nothing in it is run.
ReadResult readSvgFile(const std::string& path);
// The same over bytes in memory; `path` names them in messages and gives the
// folder for links (it need not exist).
ReadResult readSvg(std::string_view bytes, const std::string& path);

struct WriteOptions {
  // The folder image links are made relative to; the document's own folder
  // when empty.
  std::string baseFolder;
};

std::string writeSvg(const Document& doc, const WriteOptions& options = {});
// One art object (with what it holds) as writeSvg writes it, in the root's
// user units and with absolute image links, but for the numbers of linked
// frames' chains: for drawing it with an SVG renderer, in a document of the
// file's view box and definitions.
std::string writeArtSvg(const Document& doc, const ArtObject* art);

// Writes to a temporary file beside path and renames it into place; on
// success the document's path becomes path. False with a message otherwise.
bool writeSvgFile(Document& doc, const std::string& path, std::string* error);

// Reads the file into the store as its current document. Null, with the
// message in *error, when it cannot be read; warnings go to *warnings.
Document* openDocument(DocumentStore& store, const std::string& path, std::string* error,
                       std::vector<std::string>* warnings = nullptr);

}  // namespace host::svg
