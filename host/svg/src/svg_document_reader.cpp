// Reading an SVG file: the XML, the page, the layers and what stands beside
// them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "page.h"
#include "source_encoding.h"
#include "structure_reader.h"
#include "transform.h"

namespace host::svg {

namespace {

// Regular files only: a FIFO would hold open() until a writer came, and a
// device such as /dev/zero never ends.
std::string readFile(const std::string& path, bool* ok) {
  *ok = false;
  // O_NONBLOCK lets open() return at once for a FIFO. The kind of file is then asked of the open
  // descriptor rather than of the path, so what is checked is what is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat st {};
  std::string bytes;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    *ok = true;
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) *ok = false;
      if (n <= 0) break;
      bytes.append(buffer, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  return bytes;
}

bool isLayer(pugi::xml_node n) {
  return localName(n) == "g" &&
         std::string_view(n.attribute("inkscape:groupmode").value()) == "layer";
}

// Names that count as art at the root. Some of them, such as use and switch, are refused by
// StructureReader::element and then become foreign art in a layer instead of kept root elements.
bool isGraphic(std::string_view name) {
  static const char* const g[] = {"g",        "path",     "rect",    "circle", "ellipse",
                                  "line",     "polyline", "polygon", "image",  "text",
                                  "flowRoot", "use",      "switch",  "a",      "foreignObject"};
  for (const char* x : g)
    if (name == x) return true;
  return false;
}

}  // namespace

// Missing sizes come from the viewBox at 0.75 pt a unit, or else are 612 by 792 pt. A viewBox that
// cannot be read as four numbers sets *badViewBox and is no failure by itself; one that reads but
// has a width or height of zero or less, or a number out of range, fails with *error.
std::optional<Page> pageOf(const std::string& width, const std::string& height,
                           const std::string& viewBox, std::string* error, bool* badViewBox) {
  std::optional<double> wPt = parseLengthPt(width);
  std::optional<double> hPt = parseLengthPt(height);
  double vb[4] = {0, 0, 0, 0};
  bool hasVb = false;
  *badViewBox = false;
  if (!viewBox.empty()) {
    std::string_view s = viewBox;
    hasVb = true;
    for (double& x : vb) {
      skipCommasAndSpaces(s);
      std::optional<double> n = parseNumber(s);
      if (!n) hasVb = false;
      x = n.value_or(0);
    }
    *badViewBox = !hasVb;
  }
  if (hasVb &&
      (vb[2] <= 0 || vb[3] <= 0 || !sane(vb[0]) || !sane(vb[1]) || !sane(vb[2]) || !sane(vb[3]))) {
    *error = "viewBox with a bad size";
    return std::nullopt;
  }
  if (!wPt) wPt = hasVb ? vb[2] * 0.75 : 612;
  if (!hPt) hPt = hasVb ? vb[3] * 0.75 : 792;
  // Written as a negated test so that a NaN size fails too.
  if (!(*wPt > 0 && *hPt > 0 && *wPt <= kMaxCoordinate && *hPt <= kMaxCoordinate)) {
    *error = "page size out of range";
    return std::nullopt;
  }
  // Without a viewBox a user unit is 0.75 pt: a page 612 pt wide is 816 units wide, and the scale
  // below comes out as 0.75.
  if (!hasVb) {
    vb[2] = *wPt / 0.75;
    vb[3] = *hPt / 0.75;
  }
  Page p;
  p.widthPt = *wPt;
  p.heightPt = *hPt;
  double sx = *wPt / vb[2], sy = *hPt / vb[3];
  // Moves the viewBox corner to the page's top left and turns y over, as artwork y grows upwards.
  // For 300 by 150 pt and viewBox "100 50 400 200" both scales are 0.75 and the offsets -75 and
  // 187.5, so (100, 50) goes to (0, 150) and (500, 250) to (300, 0).
  p.toArtwork = {sx, 0, 0, -sy, -vb[0] * sx, *hPt + vb[1] * sy};
  return p;
}

ReadResult readSvgFile(const std::string& path) {
  bool ok = false;
  std::string bytes = readFile(path, &ok);
  if (!ok) {
    ReadResult r;
    r.error = path + ":0: cannot be read";
    return r;
  }
  return readSvg(bytes, path);
}

namespace {

// "FILE:LINE: not well-formed XML (why)", the line of the offset where the
// parser stopped.
std::string xmlError(const pugi::xml_parse_result& parsed, std::string_view bytes,
                     const std::string& path) {
  size_t line = 1;
  for (ptrdiff_t i = 0; i < parsed.offset && static_cast<size_t>(i) < bytes.size(); ++i)
    if (bytes[static_cast<size_t>(i)] == '\n') ++line;
  return path + ":" + std::to_string(line) + ": not well-formed XML (" + parsed.description() + ")";
}

// The page of the root and its attributes; false with why in *error.
bool readRoot(ReaderContext& ctx, pugi::xml_node svg, std::string* error) {
  Document& doc = *ctx.doc;
  bool badViewBox = false;
  std::optional<Page> page = pageOf(svg.attribute("width").value(), svg.attribute("height").value(),
                                    svg.attribute("viewBox").value(), error, &badViewBox);
  if (badViewBox) ctx.warn(svg, "malformed viewBox ignored");
  if (!page) return false;
  doc.width = page->widthPt;
  doc.height = page->heightPt;
  ctx.root = page->toArtwork;
  // Left out are names that begin with "on", as event handlers do, and the swatches, which
  // readSwatches turns into colours. The rest, width and viewBox among them, is kept as written.
  for (pugi::xml_attribute a : svg.attributes())
    if (std::string_view(a.name()).substr(0, 2) != "on" &&
        std::string_view(a.name()) != "varda:swatches")
      doc.keptRoot.attributes.emplace_back(a.name(), a.value());
  return true;
}

// Ids first: paints and text areas refer to elements anywhere.
void collectIds(ReaderContext& ctx, pugi::xml_node svg) {
  // An explicit stack, so that deep nesting costs heap and not call stack; the depth limit in
  // StructureReader::children does not apply here.
  std::vector<pugi::xml_node> stack{svg};
  while (!stack.empty()) {
    pugi::xml_node n = stack.back();
    stack.pop_back();
    if (const char* id = n.attribute("id").value(); *id) ctx.ids.emplace(id, n);
    for (pugi::xml_node c : n.children())
      if (c.type() == pugi::node_element) stack.push_back(c);
  }
}

// Swatches: custom colours, "NAME rgb R G B SPOT" or "NAME cmyk C M Y K
// SPOT" each.
void readSwatches(pugi::xml_node svg, Document& doc) {
  std::string_view sw = svg.attribute("varda:swatches").value();
  while (!sw.empty()) {
    size_t semi = sw.find(';');
    std::string one(sw.substr(0, semi));
    sw = semi == std::string_view::npos ? std::string_view{} : sw.substr(semi + 1);
    // Fields are split at white space, which is why a name is percent-encoded in the file. An
    // entry with a missing field is skipped and the next one is read.
    std::istringstream in(one);
    std::string name, kind;
    CustomColorObject cc;
    int spot = 1;
    if (!(in >> name >> kind)) continue;
    cc.name = percentDecode(name);
    cc.rgb = kind == "rgb";
    if (cc.rgb ? !(in >> cc.r >> cc.g >> cc.b >> spot)
               : !(in >> cc.c >> cc.m >> cc.y >> cc.k >> spot))
      continue;
    cc.spot = spot != 0;
    doc.addCustomColor(cc);
  }
}

// Inkscape's pages: each in the root's user units. One page is the
// document's own.
void readInkscapePages(ReaderContext& ctx, pugi::xml_node svg) {
  Document& doc = *ctx.doc;
  for (pugi::xml_node view : svg.children("sodipodi:namedview"))
    for (pugi::xml_node pg : view.children("inkscape:page")) {
      std::optional<double> x = parseUserLength(pg.attribute("x").value()),
                            y = parseUserLength(pg.attribute("y").value()),
                            w = parseUserLength(pg.attribute("width").value()),
                            h = parseUserLength(pg.attribute("height").value());
      if (!x || !y || !w || !h || !(*w > 0 && *h > 0) || !sane(*x) || !sane(*y) || !sane(*w) ||
          !sane(*h)) {
        ctx.warn(pg, "page with a bad size ignored");
        continue;
      }
      // The corners are (x, y + h) and (x + w, y): the root matrix turns y over, so the first is
      // the lower left in artwork. At a scale of 0.75 on a sheet 150 pt high, a page at 0, 0 of
      // 400 by 200 units spans (0, 0) to (300, 150).
      doc.pages.push_back(transformRect(ctx.root, {*x, *y + *h, *x + *w, *y}));
    }
  if (doc.pages.size() == 1) doc.pages.clear();
}

// The root's children: layers, art outside any layer, and the rest kept as
// it is between them.
class RootReader {
 public:
  RootReader(ReaderContext& ctx, pugi::xml_node svg)
      : ctx_(ctx),
        doc_(*ctx.doc),
        reader_(ctx),
        rootStyle_(ReaderContext::inheritable(ctx.computedStyle(svg, {}))) {}
  void read(pugi::xml_node svg);

 private:
  ReaderContext& ctx_;
  Document& doc_;
  StructureReader reader_;
  Declarations rootStyle_;
  LayerObject* implicit_ = nullptr;  // where art outside layers goes

  void layer(pugi::xml_node c);
  void looseArt(pugi::xml_node c);
  void keep(pugi::xml_node c);
};

// Walks the root's children in file order. A layer, a comment or a kept element clears implicit_,
// so the next loose element opens a new layer and nothing moves past what stood between. A path, a
// metadata element and a path give two implicit layers, with the metadata filed under 1, the
// number of layers read before it.
void RootReader::read(pugi::xml_node svg) {
  for (pugi::xml_node c : svg.children()) {
    if (c.type() == pugi::node_comment) {
      implicit_ = nullptr;
      doc_.keptRootElements.emplace_back(doc_.layers().size(),
                                         std::string("<!--") + c.value() + "-->");
      continue;
    }
    if (c.type() != pugi::node_element) continue;
    if (isLayer(c)) {
      implicit_ = nullptr;
      layer(c);
    } else if (isGraphic(localName(c))) {
      looseArt(c);
    } else {
      implicit_ = nullptr;
      keep(c);
    }
  }
}

void RootReader::layer(pugi::xml_node c) {
  std::optional<Matrix> t = parseTransform(c.attribute("transform").value());
  // The last layer of the file is drawn on top: it is layer 0.
  LayerObject* l = doc_.addLayer(c.attribute("inkscape:label").value(), 0);
  Declarations own = parseStyle(c.attribute("style").value());
  Declarations style = ctx_.computedStyle(c, rootStyle_);
  if (hasDisplayNone(style)) l->visible = false;
  l->editable = std::string_view(c.attribute("sodipodi:insensitive").value()) != "true";
  l->group->id = c.attribute("id").value();
  readCommonAttributes(ctx_, c, l->group, own);
  // Locked and hidden are held by the layer's editable and visible, so the group must not carry
  // them as well.
  l->group->attrs &= ~static_cast<uint32_t>(kAttrLocked | kAttrHidden);
  ArtObject tmp;
  keepUnknown(c, &tmp, own, false, true);
  l->kept = tmp.kept;
  if (!t) ctx_.warn(c, "malformed layer transform ignored");
  reader_.children(c, l->group, ctx_.root.after(t.value_or(Matrix{})),
                   ReaderContext::inheritable(style));
}

// Art outside any layer goes into a layer that is written back as plain
// root children.
void RootReader::looseArt(pugi::xml_node c) {
  if (!implicit_) {
    implicit_ = doc_.addLayer("", 0);
    implicit_->kept.attributes.emplace_back("varda:implicit", "1");
  }
  if (!reader_.element(c, implicit_->group, ctx_.root, rootStyle_))
    reader_.foreign(c, implicit_->group, ctx_.root);
}

void RootReader::keep(pugi::xml_node c) {
  if (localName(c) == "script") {
    ctx_.warn(c, "script dropped: nothing in a document is run");
    return;
  }
  // The node keptCopy returns lives in copy, which must therefore outlast the call to rawXml.
  pugi::xml_document copy;
  doc_.keptRootElements.emplace_back(doc_.layers().size(),
                                     rawXml(StructureReader::keptCopy(ctx_, c, copy)));
}

// Layers of loose art were read in file order; there must be a layer, and
// the topmost is current.
void finishLayers(Document& doc) {
  // Named layers were already reversed in children(); doing it again would put them back in file
  // order. Implicit layers are told by the marker that looseArt adds.
  for (const auto& l : doc.layers())
    if (!l->kept.attributes.empty() && l->kept.attributes.front().first == "varda:implicit")
      reverseChildren(l->group);
  if (doc.layers().empty()) doc.addLayer("Layer 1");
  doc.setCurrentLayer(doc.layers().front().get());
  doc.setModified(false);
}

}  // namespace

// The order of the steps matters: the page comes first because readInkscapePages and the layers
// use ctx.root, and finishLayers comes last because it reverses art that must have been read in
// full. result.doc is filled in at the very end, so a null doc tells the caller that the reading
// failed.
ReadResult readSvg(std::string_view fileBytes, const std::string& path) {
  ReadResult result;
  const SvgSource source = svgSourceAsUtf8(fileBytes);
  if (!source.error.empty()) {
    result.error = path + ":1: " + source.error;
    return result;
  }
  // A view into source or into the caller's buffer, so source must live as long as the reading
  // goes on.
  const std::string_view bytes = source.converted ? *source.converted : fileBytes;
  ReaderContext ctx(bytes, path, result);
  if (source.bad != std::string::npos) {
    // Read on, the bytes shown as they are replaced: the file names where.
    result.warnings.push_back(path + ":" + std::to_string(ctx.lineAt(source.bad)) +
                              ": bytes that are not " + source.encoding +
                              " are read as \"\xEF\xBF\xBD\"");
  }
  pugi::xml_document xml;
  // UTF-8 is forced because converted text still carries its old encoding name in the declaration.
  // parse_ws_pcdata keeps text that is nothing but white space, and parse_comments the comments
  // that the readers store.
  pugi::xml_parse_result parsed = xml.load_buffer(
      bytes.data(), bytes.size(),
      pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration | pugi::parse_comments,
      pugi::encoding_utf8);
  if (!parsed) {
    result.error = xmlError(parsed, bytes, path);
    return result;
  }
  // Moves result out, so the value must be returned at once; warnings gathered so far go with it.
  auto fail = [&](pugi::xml_node n, const std::string& what) {
    result.error = ctx.where(n) + ": " + what;
    return std::move(result);
  };
  pugi::xml_node svg = xml.document_element();
  if (localName(svg) != "svg") return fail(svg, "the root element is not <svg>");
  auto doc = std::make_unique<Document>();
  ctx.doc = doc.get();
  ctx.folder = std::filesystem::path(path).parent_path().string();
  doc->path = path;
  if (std::string error; !readRoot(ctx, svg, &error)) return fail(svg, error);
  collectIds(ctx, svg);
  readSwatches(svg, *doc);
  readInkscapePages(ctx, svg);
  RootReader(ctx, svg).read(svg);
  finishText(ctx);
  finishLayers(*doc);
  result.doc = std::move(doc);
  return result;
}

// Warnings are handed over on failure too. Both out pointers may be null; on success the store
// takes over the document and the caller gets a plain pointer.
Document* openDocument(DocumentStore& store, const std::string& path, std::string* error,
                       std::vector<std::string>* warnings) {
  ReadResult r = readSvgFile(path);
  if (warnings) *warnings = r.warnings;
  if (!r.doc) {
    if (error) *error = r.error;
    return nullptr;
  }
  return store.adopt(std::move(r.doc));
}

}  // namespace host::svg
