#include "document_outline.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "host/text/text_store.h"
#include "host/unicode/utf.h"

namespace varda_cli {

namespace {

// Tag values are bytes: the plug-ins store platform-encoded text (CP932) in
// some of them. Shown as UTF-8: as they are when they are UTF-8, else read
// as CP932.
std::string TagText(const std::string& value) {
  const std::string asUtf8 = host::unicode::encodeUtf8(host::unicode::decodeUtf8(value));
  if (asUtf8 == value) return value;
  return host::unicode::encodeUtf8(host::unicode::decodeCp932(value));
}

const char* kindName(host::ArtKind k) {
  switch (k) {
    case host::ArtKind::kGroup:
      return "group";
    case host::ArtKind::kPath:
    case host::ArtKind::kCompoundPath:
      return "path";
    case host::ArtKind::kPlaced:
      return "placed";
    case host::ArtKind::kTextFrame:
      return "text";
    case host::ArtKind::kForeign:
      break;
  }
  return "other";
}

}  // namespace

std::string frameText(const host::Document& doc, const ArtObject& art) {
  host::text::TextStore* store = doc.textStore().get();
  if (store == nullptr || !store->hasFrame(art.textFrame)) return {};
  const host::text::StoryId sid = store->storyOf(art.textFrame);
  const host::text::Story* story = store->story(sid);
  if (story == nullptr) return {};
  const std::u16string& all = story->text();
  host::text::TextRange r = store->framesOf(sid).size() > 1 ? store->frameRange(art.textFrame)
                                                            : store->storyRange(art.textFrame);
  const auto size = static_cast<int32_t>(all.size());
  const int32_t start = std::clamp(r.start, 0, size), end = std::clamp(r.end, start, size);
  return utf8(std::u16string_view(all).substr(static_cast<size_t>(start),
                                              static_cast<size_t>(end - start)));
}

namespace {

nlohmann::json node(const host::Document& doc, const ArtObject& art) {
  nlohmann::json n;
  n["kind"] = kindName(art.kind);
  const host::Rect b = doc.bounds(&art);
  n["bounds"] = {b.left, b.top, b.right, b.bottom};
  n["hidden"] = (art.attrs & host::kAttrHidden) != 0;
  nlohmann::json tags = nlohmann::json::object();
  for (const host::Tag& t : art.tags) tags[t.name] = TagText(t.value);
  n["tags"] = std::move(tags);
  if (!art.id.empty()) n["id"] = art.id;
  if (art.kind == host::ArtKind::kTextFrame) n["text"] = frameText(doc, art);
  if (art.kind == host::ArtKind::kPlaced) n["file"] = art.placed.file;
  nlohmann::json children = nlohmann::json::array();
  // A compound path's parts are one shape; they are not listed.
  if (art.kind == host::ArtKind::kGroup)
    for (const ArtObject* c = art.first; c != nullptr; c = c->next)
      children.push_back(node(doc, *c));
  n["children"] = std::move(children);
  return n;
}

std::string number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

void outline(std::ostringstream& out, const nlohmann::json& n, int depth) {
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << n["kind"].get<std::string>();
  if (n.contains("id")) out << " #" << n["id"].get<std::string>();
  const auto& b = n["bounds"];
  out << " [" << number(b[0]) << ", " << number(b[1]) << ", " << number(b[2]) << ", "
      << number(b[3]) << "]";
  if (n["hidden"].get<bool>()) out << " hidden";
  if (n.contains("file")) out << " file=" << n["file"].dump();
  if (n.contains("text")) out << " text=" << n["text"].dump();
  for (const auto& [k, v] : n["tags"].items())
    out << " tag:" << k << "=" << (v.get<std::string>().size() > 40 ? "\"…\"" : v.dump());
  out << "\n";
  for (const auto& c : n["children"]) outline(out, c, depth + 1);
}

}  // namespace

std::string utf8(std::u16string_view s) {
  return host::unicode::encodeUtf8(s);
}

nlohmann::json inspectJson(const host::Document& doc) {
  nlohmann::json j;
  j["width"] = doc.width;
  j["height"] = doc.height;
  nlohmann::json layers = nlohmann::json::array();
  for (const auto& layer : doc.layers()) {
    nlohmann::json l;
    l["name"] = layer->name;
    l["locked"] = !layer->editable;
    l["visible"] = layer->visible;
    nlohmann::json art = nlohmann::json::array();
    if (layer->group != nullptr)
      for (const ArtObject* a = layer->group->first; a != nullptr; a = a->next)
        art.push_back(node(doc, *a));
    l["art"] = std::move(art);
    layers.push_back(std::move(l));
  }
  j["layers"] = std::move(layers);
  return j;
}

std::string inspectText(const host::Document& doc) {
  const nlohmann::json j = inspectJson(doc);
  std::ostringstream out;
  out << "page " << number(j["width"]) << " x " << number(j["height"]) << " pt\n";
  for (const auto& l : j["layers"]) {
    out << "layer " << l["name"].dump() << (l["locked"].get<bool>() ? " locked" : "")
        << (l["visible"].get<bool>() ? "" : " hidden") << "\n";
    for (const auto& a : l["art"]) outline(out, a, 1);
  }
  return out.str();
}

}  // namespace varda_cli
