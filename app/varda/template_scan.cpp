#include "template_scan.h"

#include "inspect.h"

namespace varda_cli {

namespace {

bool hasTag(const std::string& text) {
  const size_t open = text.find("<!--");
  return open != std::string::npos && text.find("-->", open) != std::string::npos;
}

bool holdsTaggedFrame(const host::Document& doc, const ArtObject& art) {
  // A composed frame shows values; pagination reverts it to its template
  // (its snapshot), whose text "QVTagData" keeps.
  if (art.kind == host::ArtKind::TextFrame) {
    const host::Tag* snapshot = art.findTag("QVTag");
    const host::Tag* templateText = art.findTag("QVTagData");
    return hasTag(frameText(doc, art)) ||
           (snapshot != nullptr && templateText != nullptr && hasTag(templateText->value));
  }
  if (art.kind != host::ArtKind::Group) return false;
  for (const ArtObject* c = art.first; c != nullptr; c = c->next)
    if (holdsTaggedFrame(doc, *c)) return true;
  return false;
}

// One tag's meaning, read as the merge engine reads it.
TagUse classify(const std::string& inner) {
  TagUse u;
  static const std::string kImage = "varda:image", kBarcode = "varda:barcode";
  if (inner.compare(0, kImage.size(), kImage) == 0) {
    u.kind = TagUse::Kind::Image;
    const std::string rest = inner.substr(kImage.size());
    if (rest == "=[Path]") {
      u.column = kImage;
    } else if (rest.empty() || rest[0] != '=') {
      u.column = kImage + rest;  // "<!--varda:image2-->": the column "varda:image2"
    } else {
      u.fixedPath = rest.substr(1);  // a fixed path
    }
    return u;
  }
  if (inner.compare(0, kBarcode.size(), kBarcode) == 0) {
    u.kind = TagUse::Kind::Barcode;
    const size_t data = inner.find(" DATA=[");
    if (data != std::string::npos) {
      const size_t end = inner.find(']', data + 7);
      if (end != std::string::npos) u.column = inner.substr(data + 7, end - data - 7);
    }
    return u;
  }
  u.column = inner.substr(0, inner.find('='));
  return u;
}

void collect(const host::Document& doc, const ArtObject& art, int* number,
             std::vector<TagUse>* out) {
  if (art.kind == host::ArtKind::TextFrame) {
    ++*number;
    const std::string text = frameText(doc, art);
    const std::string frame = art.id.empty() ? "#" + std::to_string(*number) : art.id;
    for (size_t open = text.find("<!--"); open != std::string::npos;
         open = text.find("<!--", open + 4)) {
      const size_t close = text.find("-->", open + 4);
      if (close == std::string::npos) break;
      const std::string inner = text.substr(open + 4, close - open - 4);
      // Outside the engine's bounds the tag is dropped, and the ignore marker is no field.
      if (inner.empty() || inner.size() > 250 || inner == "qvxmp:image") continue;
      TagUse u = classify(inner);
      u.frame = frame;
      u.tag = text.substr(open, close + 3 - open);
      out->push_back(std::move(u));
    }
  }
  for (const ArtObject* c = art.first; c != nullptr; c = c->next) collect(doc, *c, number, out);
}

void count(const ArtObject& art, ComposedArt* c) {
  if (art.findTag("QVTagID") != nullptr) ++c->marked;
  if (art.findTag("QVTag") != nullptr) ++c->withTemplate;
  for (const ArtObject* k = art.first; k != nullptr; k = k->next) count(*k, c);
}

}  // namespace

int countUnits(const host::Document& doc) {
  int units = 0;
  for (const auto& layer : doc.layers()) {
    if (layer->group == nullptr) continue;
    for (const ArtObject* a = layer->group->first; a != nullptr; a = a->next)
      if (holdsTaggedFrame(doc, *a)) ++units;
  }
  return units;
}

std::vector<TagUse> tagUses(const host::Document& doc) {
  std::vector<TagUse> out;
  int number = 0;
  for (const auto& layer : doc.layers())
    if (layer->group != nullptr) collect(doc, *layer->group, &number, &out);
  return out;
}

ComposedArt composedArt(const host::Document& doc) {
  ComposedArt c;
  for (const auto& layer : doc.layers())
    if (layer->group != nullptr) count(*layer->group, &c);
  return c;
}

}  // namespace varda_cli
