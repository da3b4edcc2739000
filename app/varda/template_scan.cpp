/*
 * Walks the document's art tree, layer by layer, to find tags in text frames and the marks that
 * composing leaves on art. unitsOf picks the top-level art that counts as a unit, and the
 * counting, hiding and loose-frame checks build on it. tagUses goes through the whole tree instead
 * and hands each tag's inner text to readTag, which leaves barcode parameters to codeDataColumn.
 * Nothing is cached, so each call sees the document as it is at that moment.
 */
#include "template_scan.h"

#include <algorithm>
#include <set>

#include "document_outline.h"
#include "host/unicode/utf.h"

namespace varda_cli {

namespace {

// Testing the first opener is enough: a closer that follows a later opener follows the first one
// too.
bool hasTag(const std::string& text) {
  const size_t open = text.find("<!--");
  return open != std::string::npos && text.find("-->", open) != std::string::npos;
}

bool holdsTaggedFrame(const host::Document& doc, const ArtObject& art) {
  // A composed frame shows values; pagination reverts it to its template
  // (its snapshot), whose text "QVTagData" keeps.
  if (art.kind == host::ArtKind::kTextFrame) {
    const host::Tag* snapshot = art.findTag("QVTag");
    const host::Tag* templateText = art.findTag("QVTagData");
    return hasTag(frameText(doc, art)) ||
           (snapshot != nullptr && templateText != nullptr && hasTag(templateText->value));
  }
  // Only groups are searched further, and one tagged frame at any depth is enough.
  if (art.kind != host::ArtKind::kGroup) return false;
  for (const ArtObject* c = art.first; c != nullptr; c = c->next)
    if (holdsTaggedFrame(doc, *c)) return true;
  return false;
}

}  // namespace

// Tells the kinds apart by prefix. "varda:image=[Path]" reads the column "varda:image",
// "varda:image=logo.png" sets fixedPath to "logo.png" and leaves the column empty, and "Name=x" is
// a field that reads the column "Name".
TagUse readTag(const std::string& inner) {
  TagUse u;
  static const std::string kImage = "varda:image", kBarcode = "varda:barcode";
  if (inner.compare(0, kImage.size(), kImage) == 0) {
    u.kind = TagUse::Kind::kImage;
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
    u.kind = TagUse::Kind::kBarcode;
    // Stays empty when DATA is missing or does not start with a bracketed column name.
    u.column = codeDataColumn(inner);
    return u;
  }
  u.column = inner.substr(0, inner.find('='));
  return u;
}

namespace {

// Visits the frame before its children. number goes up for each text frame, tagged or not, and
// also for those with an id, so "#3" is the third text frame of the document and not the third
// nameless one.
void collect(const host::Document& doc, const ArtObject& art, int* number,
             std::vector<TagUse>* out) {
  if (art.kind == host::ArtKind::kTextFrame) {
    ++*number;
    const std::string text = frameText(doc, art);
    const std::string frame = art.id.empty() ? "#" + std::to_string(*number) : art.id;
    for (size_t open = text.find("<!--"); open != std::string::npos;
         open = text.find("<!--", open + 4)) {
      const size_t close = text.find("-->", open + 4);
      if (close == std::string::npos) break;
      // In "Code <!--Name-->" open is 5 and close is 13, so inner is the 4 characters from 9,
      // "Name", and the whole tag below is 11 characters long.
      const std::string inner = text.substr(open + 4, close - open - 4);
      // Outside the engine's bounds the tag is dropped, and the ignore marker is no field.
      if (inner.empty() || inner.size() > 250 || inner == "qvxmp:image") continue;
      TagUse u = readTag(inner);
      u.frame = frame;
      u.bounds = doc.bounds(&art);
      u.tag = text.substr(open, close + 3 - open);
      out->push_back(std::move(u));
    }
  }
  // Descends into art of every kind, where holdsTaggedFrame enters groups only.
  for (const ArtObject* c = art.first; c != nullptr; c = c->next) collect(doc, *c, number, out);
}

// One marked object anywhere below makes the whole unit count as composed.
bool composed(const ArtObject& art) {
  if (art.findTag("QVTagID") != nullptr) return true;
  for (const ArtObject* c = art.first; c != nullptr; c = c->next)
    if (composed(*c)) return true;
  return false;
}

// The tags of a frame, "<!--...-->" each, sorted: what makes frames alike.
std::set<std::string> tagsOf(const std::string& text) {
  // As a set, it ignores the order of the tags and their repeats, so frames that differ only in
  // these, or in the text around the tags, compare equal.
  std::set<std::string> tags;
  for (size_t open = text.find("<!--"); open != std::string::npos;
       open = text.find("<!--", open + 4)) {
    const size_t close = text.find("-->", open + 4);
    if (close == std::string::npos) break;
    tags.insert(text.substr(open, close + 3 - open));
  }
  return tags;
}

void count(const ArtObject& art, ComposedArt* c) {
  if (art.findTag("QVTagID") != nullptr) ++c->marked;
  if (art.findTag("QVTag") != nullptr) ++c->withTemplate;
  for (const ArtObject* k = art.first; k != nullptr; k = k->next) count(*k, c);
}

// A barcode parameter's value as the merge reads it: after " KEY=" or
// " KEY =" (the key in any case) and one optional space, up to the next
// space, or between double quotes, where \" \\ and \t are one character.
std::string keyValue(std::string_view params, std::string_view key) {
  // Returns the leftmost match. The needles start with a space, so a key that is merely the tail
  // of a longer word does not match.
  const auto find = [&](const std::string& needle) {
    for (size_t at = 0; at + needle.size() <= params.size(); ++at)
      if (host::unicode::startsWithIgnoringAsciiCase(params.substr(at), needle)) return at;
    return std::string_view::npos;
  };
  const std::string k(key);
  size_t at = find(" " + k + "=");
  // Skips the space, the key and the "=": in " DATA=[Url]" at is 0 and after is 6, the "[". If
  // nothing was found the sum is meaningless, but it is replaced or left unused below.
  size_t after = at + k.size() + 2;
  // The spaced form is tried only when the tight one occurs nowhere, even if it stands earlier in
  // the text.
  if (at == std::string::npos) {
    at = find(" " + k + " =");
    after = at + k.size() + 3;
  }
  if (at == std::string::npos) return {};
  size_t q = after;
  if (q < params.size() && params[q] == ' ') ++q;
  char end = ' ';
  if (q < params.size() && params[q] == '"') {
    end = '"';
    ++q;
  }
  std::string out;
  while (q < params.size() && params[q] != end) {
    // Escapes are resolved in bare values as well as quoted ones. An escaped quote is consumed
    // here and so does not end the value; without a closing quote the value runs to the end of
    // params.
    if (params[q] == '\\' && q + 1 < params.size() &&
        (params[q + 1] == '"' || params[q + 1] == 't' || params[q + 1] == '\\')) {
      out += params[q + 1] == 't' ? '\t' : params[q + 1];
      q += 2;
    } else {
      out += params[q++];
    }
  }
  return out;
}

}  // namespace

std::string codeDataColumn(std::string_view text) {
  // A column name longer than this is cut there by the merge.
  constexpr size_t kColumnMax = 255;
  // Cutting at the closer keeps a value from running on into the text behind the tag. A caller
  // such as readTag that passes no closer has the whole text searched.
  const std::string data = keyValue(text.substr(0, text.find("-->")), "DATA");
  if (data.empty() || data.front() != '[') return {};
  const size_t end = data.find(']', 1);
  if (end == std::string::npos) return {};
  // For "[Url]" end is 4, so 3 characters from index 1 give "Url". A bare [My Col] has already
  // been cut at its space and has no "]", so a name with a space needs the quotes.
  return data.substr(1, std::min(end - 1, kColumnMax));
}

// The pointers lead into the document's own art, so changes made through them change the document.
// A group with several tagged frames is one unit.
std::vector<ArtObject*> unitsOf(const host::Document& doc) {
  std::vector<ArtObject*> units;
  for (const auto& layer : doc.layers()) {
    if (layer->group == nullptr) continue;
    for (ArtObject* a = layer->group->first; a != nullptr; a = a->next)
      if (holdsTaggedFrame(doc, *a)) units.push_back(a);
  }
  return units;
}

int countUnits(const host::Document& doc) {
  return static_cast<int>(unitsOf(doc).size());
}

int hideUncomposedUnits(const host::Document& doc) {
  int hidden = 0;
  for (ArtObject* unit : unitsOf(doc)) {
    // Units already hidden are not counted, so a second call returns 0.
    if (composed(*unit) || (unit->attrs & host::kAttrHidden) != 0) continue;
    unit->attrs |= host::kAttrHidden;
    ++hidden;
  }
  return hidden;
}

std::vector<std::string> looseFrames(const host::Document& doc) {
  std::vector<std::string> out;
  bool groups = false;
  // Looks at the whole document first: a grouped unit in one layer makes loose tagged frames in
  // every layer suspect.
  for (const ArtObject* unit : unitsOf(doc)) groups = groups || unit->kind == host::ArtKind::kGroup;
  for (const auto& layer : doc.layers()) {
    if (layer->group == nullptr) continue;
    int frames = 0;
    std::set<std::set<std::string>> kinds;
    for (const ArtObject* a = layer->group->first; a != nullptr; a = a->next) {
      if (a->kind != host::ArtKind::kTextFrame || !holdsTaggedFrame(doc, *a)) continue;
      ++frames;
      // Three frames that each hold just "<!--Name-->" make one kind; a "<!--Name-->" frame beside
      // a "<!--Code-->" frame makes two, and the layer is reported.
      kinds.insert(tagsOf(frameText(doc, *a)));
    }
    // Alike frames alone in a layer are labels of one frame each; frames with
    // different tags, or beside grouped cards, are parts of a card.
    if (frames == 0 || (kinds.size() == 1 && !groups)) continue;
    out.push_back("layer \"" + layer->name + "\": " + std::to_string(frames) +
                  " text frame(s) with tags lie outside any group, and each becomes a unit (a "
                  "record) of its own: group the frames of one card");
  }
  return out;
}

std::vector<TagUse> tagUses(const host::Document& doc) {
  std::vector<TagUse> out;
  // Shared by all layers, so that a "#n" name is not given out again in the next layer.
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
