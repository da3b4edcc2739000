#include "inspect.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "host/text/text_store.h"

namespace varda_cli {

namespace {

const char* kindName(host::ArtKind k) {
  switch (k) {
    case host::ArtKind::Group:
      return "group";
    case host::ArtKind::Path:
    case host::ArtKind::CompoundPath:
      return "path";
    case host::ArtKind::Placed:
      return "placed";
    case host::ArtKind::TextFrame:
      return "text";
    case host::ArtKind::Foreign:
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
  for (const host::Tag& t : art.tags) tags[t.name] = t.value;
  n["tags"] = std::move(tags);
  if (!art.id.empty()) n["id"] = art.id;
  if (art.kind == host::ArtKind::TextFrame) n["text"] = frameText(doc, art);
  if (art.kind == host::ArtKind::Placed) n["file"] = art.placed.file;
  nlohmann::json children = nlohmann::json::array();
  // A compound path's parts are one shape; they are not listed.
  if (art.kind == host::ArtKind::Group)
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
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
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
