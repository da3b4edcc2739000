// The open documents of the host and which one is current: the document
// suites act on the current one.
#pragma once

#include <memory>
#include <vector>

#include "host/document/document.h"

namespace host {

class DocumentStore {
 public:
  // A new document with one layer "Layer 1"; it becomes current.
  Document* create();
  // Takes a document (as a reader made it); it becomes current.
  Document* adopt(std::unique_ptr<Document> doc);
  // Closes the document; the next one, if any, becomes current.
  void close(Document* doc);
  void closeAll();

  // Puts fresh in old's place (an undo step); handles into old are refused
  // from then on. Null when old is not open.
  Document* replace(Document* old, std::unique_ptr<Document> fresh);

  Document* current() const { return current_; }
  bool setCurrent(Document* doc);
  const std::vector<std::unique_ptr<Document>>& documents() const { return docs_; }
  bool owns(const Document* doc) const;

  // The art of a handle when it is live art of an open document.
  ArtObject* art(const void* handle) const;
  LayerObject* layer(const void* handle) const;

 private:
  std::vector<std::unique_ptr<Document>> docs_;
  Document* current_ = nullptr;
};

}  // namespace host
