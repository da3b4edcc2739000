/*
 * Holds the open documents, tracks the current one and turns raw handles into objects. A handle is
 * matched against what the open documents own before it is read, so one from a closed document
 * gives null. The current document is an entry of the list or null, and opening, closing and
 * replacing keep it so.
 */
#include "host/document/document_store.h"

#include <algorithm>

namespace host {

Document* DocumentStore::create() {
  auto doc = std::make_unique<Document>();
  // place needs a current layer for its default orders, and the first layer added becomes current.
  doc->addLayer("Layer 1");
  return adopt(std::move(doc));
}

Document* DocumentStore::adopt(std::unique_ptr<Document> doc) {
  docs_.push_back(std::move(doc));
  current_ = docs_.back().get();
  return current_;
}

void DocumentStore::close(Document* doc) {
  auto it = std::find_if(docs_.begin(), docs_.end(), [&](const auto& d) { return d.get() == doc; });
  if (it == docs_.end()) return;
  docs_.erase(it);
  // The closed document is already destroyed here, so doc serves just as an address to compare.
  // The last document in the list takes over.
  if (current_ == doc) current_ = docs_.empty() ? nullptr : docs_.back().get();
}

Document* DocumentStore::replace(Document* old, std::unique_ptr<Document> fresh) {
  for (auto& d : docs_)
    if (d.get() == old) {
      // Read before the move below destroys the old document. The new one takes the same slot, so
      // the list keeps its order.
      bool wasCurrent = current_ == old;
      d = std::move(fresh);
      if (wasCurrent) current_ = d.get();
      return d.get();
    }
  return nullptr;
}

void DocumentStore::closeAll() {
  docs_.clear();
  current_ = nullptr;
}

bool DocumentStore::setCurrent(Document* doc) {
  if (!owns(doc)) return false;
  current_ = doc;
  return true;
}

bool DocumentStore::owns(const Document* doc) const {
  return std::any_of(docs_.begin(), docs_.end(), [&](const auto& d) { return d.get() == doc; });
}

// Disposed art also gives null: its memory is still in the arena, but it is no longer alive.
ArtObject* DocumentStore::art(const void* handle) const {
  if (!handle) return nullptr;
  auto* a = static_cast<ArtObject*>(const_cast<void*>(handle));
  // The document is checked first: a handle of a closed document must not be
  // read through.
  for (const auto& d : docs_)
    if (d->ownsArtMemory(a)) return a->alive ? a : nullptr;
  return nullptr;
}

LayerObject* DocumentStore::layer(const void* handle) const {
  auto* l = static_cast<LayerObject*>(const_cast<void*>(handle));
  for (const auto& d : docs_)
    if (d->ownsLayer(l)) return l;
  return nullptr;
}

}  // namespace host
