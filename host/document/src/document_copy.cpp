/*
 * Makes a separate copy of a whole document, with its own text store, layers, art and named
 * objects. Layers are rebuilt through addLayer, which gives them a fresh group, and the art below
 * is copied recursively. Art ids and frame ids are kept, unlike in copyTree, because the copy does
 * not share a document with the source.
 */
#include "host/document/document.h"

namespace host {

ArtObject* Document::copyExact(const ArtObject* src) {
  ArtObject* a = newArt(src->kind);
  a->attrs = src->attrs;
  a->name = src->name;
  a->id = src->id;
  a->tags = src->tags;
  a->blend = src->blend;
  a->segments = src->segments;
  a->closed = src->closed;
  a->style = src->style;
  a->placed = src->placed;
  a->textFrame = src->textFrame;
  a->foreign = src->foreign;
  a->kept = src->kept;
  for (const ArtObject* c = src->first; c; c = c->next) linkChild(a, copyExact(c), nullptr);
  return a;
}

std::unique_ptr<Document> Document::copy() const {
  auto d = std::make_unique<Document>();
  d->width = width;
  d->height = height;
  d->path = path;
  d->view = view;
  d->keptRoot = keptRoot;
  d->keptRootElements = keptRootElements;
  // Frames keep their ids, so the art's links to them hold in the copy.
  d->text_ = text_->copy();
  // The constructor's callback belonged to the store just replaced, so the new store needs one
  // that points at the copy.
  d->text_->onSelect = [doc = d.get()](const text::TextSelection& sel) {
    doc->textSelection = sel;
  };
  d->textSelection = textSelection;
  for (const auto& l : layers_) {
    LayerObject* layer = d->addLayer(l->name);
    layer->visible = l->visible;
    layer->editable = l->editable;
    layer->kept = l->kept;
    ArtObject* group = layer->group;
    group->attrs = l->group->attrs;
    group->name = l->group->name;
    group->id = l->group->id;
    group->tags = l->group->tags;
    group->blend = l->group->blend;
    group->kept = l->group->kept;
    // copyExact is called on d, so the new art lands in the copy's arena and has the copy as its
    // document.
    for (const ArtObject* c = l->group->first; c; c = c->next)
      linkChild(group, d->copyExact(c), nullptr);
    if (l.get() == current_) d->current_ = layer;
  }
  for (const auto& c : customColors_)
    d->customColors_.push_back(std::make_unique<CustomColorObject>(*c));
  for (const auto& p : patterns_) d->patterns_.push_back(std::make_unique<PatternObject>(*p));
  for (const auto& g : gradients_) d->gradients_.push_back(std::make_unique<GradientObject>(*g));
  // Comes last because addLayer calls touch() while the copy is being built.
  d->modified_ = false;
  return d;
}

}  // namespace host
