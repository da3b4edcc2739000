// The artboard side of the browser's view: the document's view (zoom, scroll,
// where it lies on the page), selection by click, the drag overlay, the text
// caret and typing in a text frame.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <pugixml.hpp>
#include <sstream>

#include "host/svg/svg.h"
#include "host/unicode/utf.h"
#include "host/web/web_host.h"

namespace host::web {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const json kOk = {{"ok", true}};
json failed(std::string what) {
  return {{"error", std::move(what)}};
}
// A missing key or a value that is not a number gives the fallback. setView passes the current
// value as the fallback, so an event may carry only the fields that change; artClick lets a
// missing coordinate become 0.
double numberOf(const json& e, const char* key, double fallback = 0) {
  auto it = e.find(key);
  return it != e.end() && it->is_number() ? it->get<double>() : fallback;
}

// Artwork y grows upward, so top is the larger value and the slack is added to top and taken from
// bottom. The edges themselves count as inside.
bool contains(const Rect& r, Point p, double slack) {
  return p.x >= r.left - slack && p.x <= r.right + slack && p.y <= r.top + slack &&
         p.y >= r.bottom - slack;
}

// Converts two opposite corners from artwork to window pixels, giving [left, top, right, bottom].
// A caret passes the same x twice and comes out as a vertical line.
json windowRect(const DocumentView& v, const Rect& r) {
  const PixelPoint a = v.artworkToWindow({r.left, r.top});
  const PixelPoint z = v.artworkToWindow({r.right, r.bottom});
  return json::array({a.h, a.v, z.h, z.v});
}

// The x of the caret before story position pos on a line (its end when pos is
// past the line's glyphs).
double caretX(const text::TextLine& line, int32_t pos) {
  // The line's origin is the answer for a line without glyphs. With a run at charStart 5, origins
  // 10 and 16 and advances of 6, position 6 gives 16 and position 7, past the glyphs, gives 16 + 6
  // = 22.
  double x = line.origin.h;
  for (const text::GlyphRun& run : line.runs)
    for (size_t g = 0; g < run.origins.size(); ++g) {
      // Glyph g of a run stands for story position charStart + g. positionOnLine counts the same
      // way, so a clicked position and the caret drawn for it agree.
      const int32_t at = run.charStart + static_cast<int32_t>(g);
      if (at >= pos) return run.origins[g].h;
      x = run.origins[g].h + (g < run.advances.size() ? run.advances[g] : 0);
    }
  return x;
}

// The story position nearest to an artwork point within one line.
int32_t positionOnLine(const text::TextLine& line, double x) {
  int32_t best = line.charStart;
  for (const text::GlyphRun& run : line.runs)
    for (size_t g = 0; g < run.origins.size(); ++g) {
      // The glyph's middle decides the side: with origin 10 and advance 6 the middle is 13, so x =
      // 12 puts the caret before the glyph and x = 14 after it, unless a later glyph moves it on.
      // A glyph without an advance is split at its origin.
      const double mid = run.origins[g].h + (g < run.advances.size() ? run.advances[g] / 2 : 0);
      const int32_t at = run.charStart + static_cast<int32_t>(g);
      if (x < mid) return at;
      best = at + 1;
    }
  return best;
}

// A null art means that no text frame was near the point; position then has no meaning.
struct Hit {
  ArtObject* art = nullptr;
  int32_t position = 0;
};

// The horizontal text frame whose lines lie nearest the point (within its
// bounds and a little around), and the story position there.
Hit textAt(Document& doc, Point p) {
  Hit hit;
  double best = 1e300;
  text::TextStore& store = *doc.textStore();
  doc.forEachArt([&](ArtObject* a) {
    if (a->kind != ArtKind::kTextFrame || (a->attrs & kAttrHidden) != 0) return;
    if (!contains(doc.bounds(a), p, 6)) return;
    const text::FrameLayout* layout = store.layout(a->textFrame);
    if (layout == nullptr) return;
    if (layout->lines.empty()) {
      // An empty frame has no line to measure, so it counts as distance 0 at the start of its
      // story range. It does not replace a hit that is already at 0.
      if (best > 0) {
        best = 0;
        hit = {a, store.storyRange(a->textFrame).start};
      }
      return;
    }
    for (const text::TextLine& line : layout->lines) {
      const double top = line.origin.v + line.ascent, bottom = line.origin.v - line.descent;
      // Only the vertical distance counts, 0 inside the line's height. For a line from 88 to 100,
      // y = 103 gives 3, y = 90 gives 0 and y = 85 gives 3. On a tie the line found first stays.
      const double d = p.y > top ? p.y - top : (p.y < bottom ? bottom - p.y : 0);
      if (d < best) {
        best = d;
        hit = {a, positionOnLine(line, p.x)};
      }
    }
  });
  return hit;
}

}  // namespace

// Compares the document, the summed revisions and the redraw count with those of the last call,
// and raises the number when one differs. The number itself says nothing about the document; it
// only tells a caller that something changed since it last asked. Switching to another document,
// or to none, counts as a change too.
uint64_t WebHost::documentVersion() {
  Document* doc = session_.current();
  // The text engine's edits count in their stories, not in the document.
  uint64_t revision = doc != nullptr ? doc->revision() : 0;
  if (doc != nullptr) {
    text::TextStore& store = *doc->textStore();
    // A story that runs through several frames is added once per frame. The sum is only compared
    // with the previous one, so it need not be a true count of edits.
    for (text::FrameId f : store.frameIds())
      if (const text::Story* story = store.story(store.storyOf(f))) revision += story->revision();
  }
  const uint64_t redraws = doc != nullptr ? doc->redrawCount() : 0;
  if (doc != seenDoc_ || revision != seenRevision_ || redraws != seenRedraws_) {
    seenDoc_ = doc;
    seenRevision_ = revision;
    seenRedraws_ = redraws;
    ++docVersion_;
  }
  return docVersion_;
}

json WebHost::viewState() {
  Document* doc = session_.current();
  if (doc == nullptr) return nullptr;
  const DocumentView& v = doc->view;
  json overlay = json::array();
  for (const OverlayFrame& f : v.overlay())
    overlay.push_back(
        {{"rect", {f.rect.left, f.rect.top, f.rect.right, f.rect.bottom}}, {"pen", f.pen}});
  json selection = json::array();
  // Only the direct children of each layer's group are looked at, the same level at which artClick
  // selects.
  for (const auto& layer : doc->layers()) {
    if (layer->group == nullptr) continue;
    for (ArtObject* a = layer->group->first; a != nullptr; a = a->next)
      if ((a->attrs & kAttrSelected) != 0) selection.push_back(windowRect(v, doc->bounds(a)));
  }
  json caret = nullptr;
  json highlight = json::array();
  const text::TextSelection& sel = doc->textSelection;
  text::TextStore& store = *doc->textStore();
  if (!sel.empty() && store.hasFrame(sel.frame)) {
    if (const text::FrameLayout* layout = store.layout(sel.frame)) {
      for (const text::TextLine& line : layout->lines) {
        const int32_t lineEnd = line.charStart + line.charCount;
        const double top = line.origin.v + line.ascent, bottom = line.origin.v - line.descent;
        const bool last = &line == &layout->lines.back();
        if (sel.range.start >= line.charStart && (sel.range.start < lineEnd || last) &&
            caret.is_null()) {
          const double x = caretX(line, sel.range.start);
          caret = windowRect(v, {x, top, x, bottom});
        }
        const int32_t from = std::max(sel.range.start, line.charStart);
        const int32_t to = std::min(sel.range.end, lineEnd);
        if (from < to)
          highlight.push_back(windowRect(v, {caretX(line, from), top, caretX(line, to), bottom}));
      }
      if (caret.is_null()) {  // an empty frame: at its anchor
        // With no line to take a height from, the caret runs from 10 units above the anchor to 2
        // below it.
        const text::TextFrame* f = store.frame(sel.frame);
        if (f != nullptr)
          caret = windowRect(v, {f->anchor.h, f->anchor.v + 10, f->anchor.h, f->anchor.v - 2});
      }
    }
  }
  return {{"zoom", v.zoom},
          {"center", {v.center.x, v.center.y}},
          {"window", {v.windowOrigin.h, v.windowOrigin.v, v.windowWidth, v.windowHeight}},
          {"page", {doc->width, doc->height}},
          {"overlay", std::move(overlay)},
          {"selection", std::move(selection)},
          {"caret", std::move(caret)},
          {"highlight", std::move(highlight)},
          {"textSelected", !sel.empty()}};
}

json WebHost::setView(const json& e) {
  Document* doc = session_.current();
  if (doc == nullptr) return failed("no document is open");
  DocumentView& v = doc->view;
  const double zoom = numberOf(e, "zoom", v.zoom);
  // Tested before anything is stored, so a refused zoom leaves the whole view as it was. The
  // negated form refuses NaN as well.
  if (!(zoom >= 0.05 && zoom <= 64)) return failed("zoom out of range");
  v.zoom = zoom;
  v.center = {numberOf(e, "centerX", v.center.x), numberOf(e, "centerY", v.center.y)};
  v.windowOrigin = {static_cast<int32_t>(numberOf(e, "left", v.windowOrigin.h)),
                    static_cast<int32_t>(numberOf(e, "top", v.windowOrigin.v))};
  // A width or height of 0 or less becomes 1, so the window never has an empty or reversed
  // rectangle.
  v.windowWidth = std::max(1, static_cast<int32_t>(numberOf(e, "width", v.windowWidth)));
  v.windowHeight = std::max(1, static_cast<int32_t>(numberOf(e, "height", v.windowHeight)));
  // The user interface takes edges, not a size: left 40 and width 800 give a right edge of 840.
  session_.host().ui().setDocumentWindow({v.windowOrigin.h, v.windowOrigin.v,
                                          v.windowOrigin.h + v.windowWidth,
                                          v.windowOrigin.v + v.windowHeight});
  return kOk;
}

json WebHost::artClick(const json& e) {
  Document* doc = session_.current();
  if (doc == nullptr) return failed("no document is open");
  const PixelPoint at{static_cast<int32_t>(numberOf(e, "x")),
                      static_cast<int32_t>(numberOf(e, "y"))};
  const Point p = doc->view.windowToArtwork(at);
  const bool extend = e.value("shift", false);
  // The text tool returns from this branch, so the art selection below is left alone by it.
  if (e.value("tool", std::string()) == "text") {
    const Hit hit = textAt(*doc, p);
    text::TextStore& store = *doc->textStore();
    if (hit.art == nullptr) {
      doc->textSelection = {};
      return kOk;
    }
    const text::StoryId story = store.storyOf(hit.art->textFrame);
    text::TextSelection& sel = doc->textSelection;
    // A shift-click in the same frame keeps the range's start and moves the other side: from 4 to
    // 9, a click at 6 gives 4 to 6 and a click at 2 gives 2 to 4. In another frame it places a new
    // caret.
    if (extend && sel.frame == hit.art->textFrame) {
      sel.range = {story, std::min(sel.range.start, hit.position),
                   std::max(sel.range.start, hit.position)};
    } else {
      sel = {hit.art->textFrame, {story, hit.position, hit.position}};
    }
    // Placing the caret ends the run of typing, so the next edit sets a new undo point.
    typing_ = false;
    return kOk;
  }
  // The selection tool: the top-level art under the point, topmost first.
  ArtObject* hit = nullptr;
  // The lists are walked from the front, layers first and then the art in each, and the first
  // match ends the search. Hidden art and invisible layers cannot be hit.
  for (const auto& layer : doc->layers()) {
    if (hit != nullptr || layer->group == nullptr || !layer->visible) continue;
    for (ArtObject* a = layer->group->first; a != nullptr && hit == nullptr; a = a->next)
      if ((a->attrs & kAttrHidden) == 0 && contains(doc->bounds(a), p, 1)) hit = a;
  }
  // Without shift the old selection is cleared even when nothing was hit, so a click on empty
  // space deselects. With shift it stays.
  if (!extend)
    for (const auto& layer : doc->layers())
      if (layer->group != nullptr)
        for (ArtObject* a = layer->group->first; a != nullptr; a = a->next)
          doc->setSelected(a, false);
  // Shift on selected art deselects it; in the other cases the art becomes selected.
  if (hit != nullptr) doc->setSelected(hit, !(extend && (hit->attrs & kAttrSelected) != 0));
  doc->requestRedraw();
  return kOk;
}

json WebHost::textEvent(const json& e) {
  Document* doc = session_.current();
  if (doc == nullptr) return failed("no document is open");
  text::TextSelection& sel = doc->textSelection;
  text::TextStore& store = *doc->textStore();
  if (sel.empty() || !store.hasFrame(sel.frame)) return failed("no text is selected");
  const text::StoryId story = store.storyOf(sel.frame);
  const int32_t size = store.story(story)->size();
  const std::string type = e.value("type", std::string());
  std::u16string insert;
  // The stored range may reach past the story's present end, so it is cut to it, with end never
  // below start: 8 to 12 in a story of 10 becomes 8 to 10.
  int32_t start = std::clamp(sel.range.start, 0, size),
          end = std::clamp(sel.range.end, start, size);
  if (type == "textInput") {
    insert = unicode::decodeUtf8(e.value("text", std::string()));
  } else if (type == "textKey") {
    const std::string key = e.value("key", std::string());
    if (key == "ArrowLeft" || key == "ArrowRight") {
      // A bare caret moves by one position and stops at the story's ends. A range collapses
      // instead: from 4 to 9, left gives 4 and right gives 9.
      const int32_t to = start == end
                             ? std::clamp(key == "ArrowLeft" ? start - 1 : end + 1, 0, size)
                             : (key == "ArrowLeft" ? start : end);
      sel.range = {story, to, to};
      return kOk;
    }
    if (key == "Enter") {
      insert.push_back(u'\r');
    } else if (key == "Backspace") {
      // A bare caret is widened to the one position before it, and a range is removed as it
      // stands. At position 0 nothing is left to remove.
      if (start == end && start > 0) --start;
    } else if (key == "Delete") {
      if (start == end && end < size) ++end;
    } else {
      return failed("unknown key " + key);
    }
  } else {
    return failed("unknown text event " + type);
  }
  // Backspace at the start, Delete at the end and empty input with a bare caret stop here, before
  // an undo point is spent on them.
  if (start == end && insert.empty()) return kOk;
  // One undo point for a run of typing.
  if (!typing_) session_.host().beforeCommand();
  typing_ = true;
  // Removal comes first, so that start is still the right place for the insertion. Typing "ab"
  // over 3 to 6 removes three units, inserts two at 3 and leaves the caret at 5.
  if (end > start) store.remove(story, start, end);
  if (!insert.empty()) store.insert(story, start, insert);
  const int32_t caret = start + static_cast<int32_t>(insert.size());
  doc->textSelection = {sel.frame, {story, caret, caret}};
  doc->touch();
  doc->requestRedraw();
  return kOk;
}

std::string WebHost::documentSvg() {
  Document* doc = session_.current();
  if (doc == nullptr) return {};
  const fs::path folder = fs::path(doc->path).parent_path();
  svg::WriteOptions options;
  options.baseFolder = folder.string();
  const std::string text = svg::writeSvg(*doc, options);
  pugi::xml_document x;
  // parse_ws_pcdata keeps text nodes made of white space alone, which pugixml drops by default; a
  // space between two pieces of text can be such a node.
  if (!x.load_buffer(text.data(), text.size(),
                     pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata))
    return text;
  // The page inserts the document into itself: what a document could run there
  // (scripts, embedded HTML, event handlers, script links) is left out.
  std::vector<pugi::xml_node> drop;
  for (pugi::xpath_node node : x.select_nodes("//*")) {
    pugi::xml_node e = node.node();
    std::string name = e.name();
    // The prefix is cut off, so that svg:script is compared as script.
    if (const size_t colon = name.find(':'); colon != std::string::npos)
      name = name.substr(colon + 1);
    if (name == "script" || name == "foreignObject" || name == "iframe") {
      drop.push_back(e);
      continue;
    }
    // Gathered first and removed after the loop, because removing an attribute would break the
    // iteration over them.
    std::vector<pugi::xml_attribute> attributes;
    for (pugi::xml_attribute a : e.attributes()) {
      std::string an = a.name(), value = a.value();
      for (char& c : an) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // The lower-case copy without white space serves only the comparison: "Java Script:x" is
      // tested as "javascript:x". Attributes that stay keep their own spelling.
      value.erase(
          std::remove_if(value.begin(), value.end(),
                         [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
          value.end());
      if (an.rfind("on", 0) == 0 || value.rfind("javascript:", 0) == 0) attributes.push_back(a);
    }
    for (pugi::xml_attribute a : attributes) e.remove_attribute(a);
  }
  for (pugi::xml_node e : drop) e.parent().remove_child(e);
  // Image links become numbers the server answers with that file alone.
  linked_.clear();
  int n = 0;
  for (pugi::xpath_node node : x.select_nodes("//*[local-name()='image']")) {
    pugi::xml_node image = node.node();
    // Both spellings of the link are looked at; an image that carries both gets a number for each.
    for (const char* name : {"xlink:href", "href"}) {
      pugi::xml_attribute a = image.attribute(name);
      const std::string href = a.value();
      if (a.empty() || href.empty() || href.rfind("data:", 0) == 0) continue;
      fs::path file = href.rfind("file://", 0) == 0 ? fs::path(href.substr(7)) : fs::path(href);
      // A relative link counts from the document's folder: "../i/a.png" in /w/d becomes /w/i/a.png
      // once normalized. That step works on the text of the path and does not look at the disk.
      if (file.is_relative()) file = folder / file;
      linked_[++n] = file.lexically_normal();
      a.set_value(("/api/linked/" + std::to_string(n)).c_str());
    }
  }
  std::ostringstream out;
  // The declaration is left out because the SVG goes inside another document, and raw format adds
  // no white space of its own.
  x.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

}  // namespace host::web
