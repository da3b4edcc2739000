#include "composed_problems.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "document_outline.h"
#include "host/text/text_store.h"
#include "host/unicode/utf.h"

namespace varda_cli {

namespace {

// The record's text field is 276 bytes and always NUL-terminated.
constexpr size_t kTagTextBytes = 275;
constexpr size_t kFrameNameChars = 20;

int digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

int recordIndexOf(const ArtObject& art) {
  const host::Tag* t = art.findTag("QVTagID");
  if (t == nullptr) return -1;
  int n = -1;
  const char* end = t->value.data() + t->value.size();
  const auto r = std::from_chars(t->value.data(), end, n);
  return r.ec == std::errc() && r.ptr == end && n >= 0 ? n : -1;
}

namespace {

std::string frameName(const host::Document& doc, const ArtObject& art) {
  if (!art.id.empty()) return art.id;
  const std::string text = frameText(doc, art);
  // Cut on a character boundary of the UTF-8 text.
  size_t cut = 0, chars = 0;
  while (cut < text.size() && chars < kFrameNameChars) {
    ++cut;
    while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;
    ++chars;
  }
  return "\"" + text.substr(0, cut) + (cut < text.size() ? "...\"" : "\"");
}

// The chain's last frame did not place the story to its end. Line ends and
// spaces left over at the end take no room.
bool overflows(host::text::TextStore& store, host::text::FrameId frame) {
  const host::text::StoryId sid = store.storyOf(frame);
  const std::vector<host::text::FrameId> chain = store.framesOf(sid);
  if (chain.empty() || chain.back() != frame) return false;  // the story is judged once
  const host::text::Story* story = store.story(sid);
  const host::text::FrameLayout* layout = store.layout(frame);
  if (story == nullptr || layout == nullptr) return false;
  const std::u16string& text = story->text();
  for (size_t at = static_cast<size_t>(std::max(layout->charEnd, 0)); at < text.size(); ++at) {
    const char16_t c = text[at];
    if (c != u'\r' && c != u'\n' && c != u' ' && c != u'\t' && c != 0x2029 && c != 0x2028)
      return true;
  }
  return false;
}

void walk(host::Document& doc, const ArtObject& art, bool codes,
          std::vector<ComposedProblem>* out) {
  if (art.findTag("QVTagID") != nullptr) {
    host::text::TextStore* store = doc.textStore().get();
    if (art.kind == host::ArtKind::kTextFrame && store != nullptr &&
        store->hasFrame(art.textFrame) && overflows(*store, art.textFrame)) {
      out->push_back(
          {ComposedProblem::Kind::kOverflow, recordIndexOf(art), frameName(doc, art), {}});
    }
    const host::Tag* tag = art.findTag("QVTag");
    if (codes && tag != nullptr && art.kind == host::ArtKind::kPath &&
        (art.attrs & host::kAttrHidden) != 0) {
      const std::string text = imageTagText(tag->value);
      if (text.find("varda:barcode") != std::string::npos)
        out->push_back({ComposedProblem::Kind::kCodeRefused, recordIndexOf(art),
                        art.id.empty() ? std::string("(placeholder)") : art.id, text});
    }
  }
  for (const ArtObject* c = art.first; c != nullptr; c = c->next) walk(doc, *c, codes, out);
}

}  // namespace

std::string imageTagText(std::string_view hex) {
  std::string text;
  for (size_t i = 0; i + 1 < hex.size() && text.size() < kTagTextBytes; i += 2) {
    const int high = digit(hex[i]), low = digit(hex[i + 1]);
    if (high < 0 || low < 0) break;
    const char byte = static_cast<char>(high * 16 + low);
    if (byte == '\0') break;
    text.push_back(byte);
  }
  return text;
}

std::optional<host::Rect> imageTagBounds(std::string_view hex) {
  constexpr size_t kBoundsAt = 276, kRecordBytes = 292;
  if (hex.size() < kRecordBytes * 2) return std::nullopt;
  unsigned char bytes[16];
  for (size_t i = 0; i < sizeof bytes; ++i) {
    const int high = digit(hex[(kBoundsAt + i) * 2]), low = digit(hex[(kBoundsAt + i) * 2 + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes[i] = static_cast<unsigned char>(high * 16 + low);
  }
  float v[4];
  std::memcpy(v, bytes, sizeof v);  // the record's floats are in the machine's order
  return host::Rect{v[0], v[1], v[2], v[3]};
}

namespace {

void findUnsavable(const host::Document& doc, const ArtObject& art,
                   std::vector<UnsavableEdit>* out) {
  // Only frames that keep their template text and record can be written back.
  if (art.kind == host::ArtKind::kTextFrame && art.findTag("QVTag") != nullptr &&
      art.findTag("QVTagData") != nullptr && art.findTag("QVTagID") != nullptr) {
    const std::u16string text = host::unicode::decodeUtf8(frameText(doc, art));
    const host::unicode::Cp932Text platform = host::unicode::encodeCp932(text);
    if (!platform.complete()) {
      size_t end = platform.unmapped + 1;
      if (end < text.size() && (text[end] & 0xFC00) == 0xDC00) ++end;  // a surrogate pair
      out->push_back({recordIndexOf(art), frameName(doc, art),
                      host::unicode::encodeUtf8(std::u16string_view(text).substr(
                          platform.unmapped, end - platform.unmapped))});
    }
  }
  for (const ArtObject* c = art.first; c != nullptr; c = c->next) findUnsavable(doc, *c, out);
}

}  // namespace

std::vector<UnsavableEdit> unsavableEdits(const host::Document& doc) {
  std::vector<UnsavableEdit> out;
  for (const auto& layer : doc.layers())
    if (layer->group != nullptr) findUnsavable(doc, *layer->group, &out);
  return out;
}

std::vector<ComposedProblem> composedProblems(host::Document& doc, bool codes) {
  std::vector<ComposedProblem> out;
  for (const auto& layer : doc.layers())
    if (layer->group != nullptr) walk(doc, *layer->group, codes, &out);
  return out;
}

}  // namespace varda_cli
