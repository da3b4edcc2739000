// The shared state of a read: lines for messages, style cascade, element
// matrices, and the attributes every kind of art has.
#include "reader_context.h"

#include <algorithm>
#include <sstream>

#include "paint.h"
#include "transform.h"

namespace host::svg {

// Only the "svg:" prefix is taken off; a name with another prefix stays whole and so does not
// match a plain SVG name. The view points into the parsed document and is valid as long as that
// is.
std::string_view localName(pugi::xml_node n) {
  std::string_view name = n.name();
  if (name.substr(0, 4) == "svg:") name.remove_prefix(4);
  return name;
}

namespace {

// This list decides three things at once: which attributes computedStyle reads as style, what
// inheritable passes to children, and what keepUnknown leaves to them. opacity, display and
// mix-blend-mode are absent because they act on the element itself.
const char* const kInherited[] = {"fill",
                                  "fill-opacity",
                                  "fill-rule",
                                  "stroke",
                                  "stroke-width",
                                  "stroke-opacity",
                                  "stroke-dasharray",
                                  "stroke-dashoffset",
                                  "stroke-linecap",
                                  "stroke-linejoin",
                                  "stroke-miterlimit",
                                  "font-family",
                                  "font-size",
                                  "font-weight",
                                  "font-style",
                                  "font-variant",
                                  "font-stretch",
                                  "letter-spacing",
                                  "word-spacing",
                                  "text-anchor",
                                  "writing-mode",
                                  "line-height",
                                  "color",
                                  "visibility",
                                  "direction",
                                  "text-align",
                                  "paint-order",
                                  "font-variant-ligatures",
                                  "font-feature-settings",
                                  "-inkscape-font-specification",
                                  "font-variation-settings",
                                  "text-orientation"};

// Properties that keepUnknown drops because the model holds them. A name missing here, such as
// fill-opacity, goes into the kept style of an element that passes no style down.
const char* const kPathModelled[] = {"fill",
                                     "stroke",
                                     "stroke-width",
                                     "stroke-dasharray",
                                     "stroke-dashoffset",
                                     "stroke-linecap",
                                     "stroke-linejoin",
                                     "stroke-miterlimit",
                                     "fill-rule",
                                     "opacity",
                                     "display",
                                     "visibility",
                                     "mix-blend-mode",
                                     "isolation",
                                     "color"};

bool inList(std::string_view name, const char* const* list, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (name == list[i]) return true;
  return false;
}

bool isModelled(std::string_view name) {
  return inList(name, kPathModelled, std::size(kPathModelled));
}

}  // namespace

bool isInheritedProperty(std::string_view name) {
  return inList(name, kInherited, std::size(kInherited));
}

bool hasDisplayNone(const Declarations& style) {
  for (const auto& [k, v] : style)
    if (k == "display" && v == "none") return true;
  return false;
}

int ReaderContext::line(pugi::xml_node n) const {
  ptrdiff_t off = n ? n.offset_debug() : -1;
  if (off < 0) return 0;
  return lineAt(static_cast<size_t>(off));
}

int ReaderContext::lineAt(size_t offset) const {
  // The table of line starts is built on the first call and kept, hence mutable; bytes_ must stay
  // unchanged from then on. The first entry, 0, is there even for empty text, so the table is not
  // built twice.
  if (lineStarts_.empty()) {
    lineStarts_.push_back(0);
    for (size_t i = 0; i < bytes_.size(); ++i)
      if (bytes_[i] == '\n') lineStarts_.push_back(i + 1);
  }
  auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  return static_cast<int>(it - lineStarts_.begin());
}

void ReaderContext::warn(pugi::xml_node n, const std::string& what) {
  result_.warnings.push_back(where(n) + ": " + what);
}

void ReaderContext::warnAt(pugi::xml_node n, const std::string& what) {
  std::string element = "<" + std::string(n.name());
  // A missing attribute reads as an empty string in pugixml, so an element without an id is named
  // by its tag alone.
  if (const char* id = n.attribute("id").value(); *id) element += " id=\"" + std::string(id) + "\"";
  warn(n, element + ">: " + what);
}

// Expects inherited to have been through inheritable; given a parent's full style, the parent's
// opacity would be applied to the child again.
Declarations ReaderContext::computedStyle(pugi::xml_node n, const Declarations& inherited) const {
  Declarations out = inherited;
  // Overwrites in place or appends, so a name that is unique in inherited stays unique and later
  // sources win.
  auto set = [&](const std::string& k, const std::string& v) {
    for (auto& [name, value] : out)
      if (name == k) {
        value = v;
        return;
      }
    out.emplace_back(k, v);
  };
  // Attributes go first so that the style attribute can override them: fill="red" with
  // style="fill:blue" comes out blue. Only known property names are taken here, while the style
  // attribute is taken whole.
  for (pugi::xml_attribute a : n.attributes()) {
    std::string_view name = a.name();
    if (isInheritedProperty(name) || isModelled(name) || name == "shape-inside")
      set(std::string(name), a.value());
  }
  for (const auto& [k, v] : parseStyle(n.attribute("style").value())) set(k, v);
  return out;
}

Declarations ReaderContext::inheritable(const Declarations& computed) {
  Declarations out;
  for (const auto& d : computed)
    if (isInheritedProperty(d.first)) out.push_back(d);
  return out;
}

Matrix ReaderContext::ctmOf(pugi::xml_node n) const {
  std::vector<pugi::xml_node> chain;
  // Up to the root element, whose parent is the document node.
  for (pugi::xml_node p = n; p && p.parent() && p.parent().type() == pugi::node_element;
       p = p.parent())
    chain.push_back(p);
  // The loop above stops below the root element, so a transform on the root itself is not applied
  // here; the member root stands for that level.
  Matrix m = root;
  // The chain was gathered from the inside out and is walked backwards, outermost first. A path in
  // a group thus gives root, then group, then path, and a point passes through the path's own
  // transform first. A transform that does not parse is skipped.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (auto t = parseTransform(it->attribute("transform").value())) m = m.after(*t);
  return m;
}

// Fills in what the element states and otherwise leaves the object's values as they were. The
// hidden and locked flags are only ever set here, not cleared, so the object should come in fresh.
void readCommonAttributes(ReaderContext& ctx, pugi::xml_node n, ArtObject* a,
                          const Declarations& ownStyle) {
  (void)ctx;
  a->id = n.attribute("id").value();
  a->name = n.attribute("inkscape:label").value();
  if (std::string_view(n.attribute("sodipodi:insensitive").value()) == "true")
    a->attrs |= kAttrLocked;
  for (const auto& [k, v] : ownStyle) {
    if (k == "display" && v == "none") a->attrs |= kAttrHidden;
    if (k == "visibility" && (v == "hidden" || v == "collapse")) a->attrs |= kAttrHidden;
    if (k == "opacity") {
      // parseNumber moves the view it is given, so it gets one of its own. A value of 1.5 is held
      // at 1, and text that is no number leaves the opacity alone.
      std::string_view sv = v;
      if (auto o = parseNumber(sv)) a->blend.opacity = std::clamp(*o, 0.0, 1.0);
    }
    if (k == "isolation") a->blend.isolated = v == "isolate";
    // The mode is the index in kBlendModes, so "multiply" is 1. An unknown name leaves the mode as
    // it was.
    if (k == "mix-blend-mode")
      for (int i = 0; i < static_cast<int>(std::size(kBlendModes)); ++i)
        if (v == kBlendModes[i]) a->blend.mode = i;
  }
  // Tags: "name type value;..." each part percent-encoded.
  std::string_view tags = n.attribute("varda:tags").value();
  // In "a s x;b" the first entry gives name "a", type "s" and value "x"; the second lacks its two
  // spaces and is passed over.
  while (!tags.empty()) {
    size_t semi = tags.find(';');
    std::string_view one = tags.substr(0, semi);
    tags = semi == std::string_view::npos ? std::string_view{} : tags.substr(semi + 1);
    size_t s1 = one.find(' ');
    // Without the test for npos, s1 + 1 would wrap to 0 and the search would start over at the
    // front.
    size_t s2 = s1 == std::string_view::npos ? s1 : one.find(' ', s1 + 1);
    if (s2 == std::string_view::npos) continue;
    // Splitting comes before decoding, so a space or semicolon encoded inside a part does not
    // divide it. Zeros in the value are expanded while it is still encoded.
    Tag t{percentDecode(one.substr(0, s1)), percentDecode(one.substr(s1 + 1, s2 - s1 - 1)),
          percentDecode(expandZeros(one.substr(s2 + 1)))};
    if (t.name.empty()) continue;
    // Names are unique within an object: a repeated one replaces the earlier tag and takes its
    // place in the order.
    auto it = std::find_if(a->tags.begin(), a->tags.end(),
                           [&](const Tag& x) { return x.name == t.name; });
    if (it != a->tags.end())
      *it = std::move(t);
    else
      a->tags.push_back(std::move(t));
  }
  std::string_view blend = n.attribute("varda:blend").value();
  if (!blend.empty()) {
    std::istringstream in{std::string(blend)};
    std::string key;
    int value = 0;
    // Reads pairs such as "knockout 2 alphaIsShape 1". An unknown key is skipped along with its
    // number, but a value that is not an integer ends the loop and the pairs after it are not
    // read. A knockout outside 0 to 2 is ignored.
    while (in >> key >> value) {
      if (key == "knockout" && value >= 0 && value <= 2) a->blend.knockout = value;
      if (key == "alphaIsShape") a->blend.alphaIsShape = value != 0;
    }
  }
}

namespace {

// Attributes of an element that the model holds or that would be stale once
// the geometry is written anew; everything else is kept.
bool consumedAttribute(std::string_view name, bool geometric) {
  static const char* const consumed[] = {"id",
                                         "style",
                                         "transform",
                                         "d",
                                         "x",
                                         "y",
                                         "width",
                                         "height",
                                         "rx",
                                         "ry",
                                         "cx",
                                         "cy",
                                         "r",
                                         "x1",
                                         "y1",
                                         "x2",
                                         "y2",
                                         "points",
                                         "href",
                                         "xlink:href",
                                         "preserveAspectRatio",
                                         "inkscape:label",
                                         "inkscape:groupmode",
                                         "sodipodi:insensitive",
                                         "sodipodi:role",
                                         "xml:space"};
  for (const char* c : consumed)
    if (name == c) return true;
  if (name.substr(0, 6) == "varda:") return true;
  // These reach the object through the computed style, so keeping the attribute as well would
  // store the property twice.
  if (isInheritedProperty(name) || isModelled(name) || name == "shape-inside") return true;
  // inkscape:label and the other editor names listed above are consumed for every element; the
  // rest of the two prefixes only when the geometry is rewritten.
  if (geometric && (name.substr(0, 9) == "sodipodi:" || name.substr(0, 9) == "inkscape:"))
    return true;
  return false;
}

}  // namespace

// Attributes are added to those already kept, in file order, while the kept style is replaced.
// Since computed includes inherited values, an element that passes no style down also keeps what
// its ancestors set.
void keepUnknown(pugi::xml_node n, ArtObject* a, const Declarations& computed, bool geometric,
                 bool passesStyleDown) {
  for (pugi::xml_attribute at : n.attributes()) {
    std::string_view name = at.name();
    if (consumedAttribute(name, geometric)) continue;
    if (name.substr(0, 2) == "on") continue;  // event handlers are never kept
    a->kept.attributes.emplace_back(at.name(), at.value());
  }
  Declarations rest;
  for (const auto& d : computed) {
    if (isModelled(d.first) || d.first == "shape-inside") continue;
    // From "fill:red;fill-opacity:0.5;cursor:help" a group that passes its style down keeps just
    // the cursor, as its children get the opacity through inheritable. A path without children to
    // pass it to keeps both, and fill is dropped either way.
    if (passesStyleDown && isInheritedProperty(d.first)) continue;
    rest.push_back(d);
  }
  a->kept.style = formatStyle(rest);
}

// Needs ids to be filled before the call, and url without its "#", as parsePaint returns it.
// Anything but a pattern element, even an id that is not found, counts as a gradient, and the name
// is stored unchanged.
Color ReaderContext::paintServer(const std::string& url) const {
  auto it = ids.find(url);
  std::string_view kind = it == ids.end() ? "" : localName(it->second);
  Color c;
  c.kind = kind == "pattern" ? ColorKind::kPattern : ColorKind::kGradient;
  c.name = url;
  return c;
}

}  // namespace host::svg
