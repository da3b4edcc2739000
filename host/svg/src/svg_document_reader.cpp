// Reading an SVG file: the XML, the page, the layers and what stands beside
// them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "page.h"
#include "structure_reader.h"
#include "transform.h"

namespace host::svg {

namespace {

// Regular files only: a FIFO would hold open() until a writer came, and a
// device such as /dev/zero never ends.
std::string readFile(const std::string& path, bool* ok) {
  *ok = false;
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

bool isGraphic(std::string_view name) {
  static const char* const g[] = {"g",        "path",     "rect",    "circle", "ellipse",
                                  "line",     "polyline", "polygon", "image",  "text",
                                  "flowRoot", "use",      "switch",  "a",      "foreignObject"};
  for (const char* x : g)
    if (name == x) return true;
  return false;
}

}  // namespace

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
      while (!s.empty() && (s[0] == ',' || std::isspace(static_cast<unsigned char>(s[0]))))
        s.remove_prefix(1);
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
  if (!(*wPt > 0 && *hPt > 0 && *wPt <= kMaxCoordinate && *hPt <= kMaxCoordinate)) {
    *error = "page size out of range";
    return std::nullopt;
  }
  if (!hasVb) {
    vb[2] = *wPt / 0.75;
    vb[3] = *hPt / 0.75;
  }
  Page p;
  p.widthPt = *wPt;
  p.heightPt = *hPt;
  double sx = *wPt / vb[2], sy = *hPt / vb[3];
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

ReadResult readSvg(std::string_view bytes, const std::string& path) {
  ReadResult result;
  ReaderContext ctx(bytes, path, result);
  pugi::xml_document xml;
  pugi::xml_parse_result parsed = xml.load_buffer(
      bytes.data(), bytes.size(),
      pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration | pugi::parse_comments,
      pugi::encoding_utf8);
  auto fail = [&](pugi::xml_node n, const std::string& what) {
    result.doc.reset();
    result.error = ctx.where(n) + ": " + what;
    return std::move(result);
  };
  if (!parsed) {
    // The line of the offset where the parser stopped.
    size_t line = 1;
    for (ptrdiff_t i = 0; i < parsed.offset && static_cast<size_t>(i) < bytes.size(); ++i)
      if (bytes[static_cast<size_t>(i)] == '\n') ++line;
    result.error =
        path + ":" + std::to_string(line) + ": not well-formed XML (" + parsed.description() + ")";
    return result;
  }
  pugi::xml_node svg = xml.document_element();
  if (localName(svg) != "svg") return fail(svg, "the root element is not <svg>");

  auto doc = std::make_unique<Document>();
  ctx.doc = doc.get();
  ctx.folder = std::filesystem::path(path).parent_path().string();
  doc->path = path;

  std::string pageError;
  bool badViewBox = false;
  std::optional<Page> page = pageOf(svg.attribute("width").value(), svg.attribute("height").value(),
                                    svg.attribute("viewBox").value(), &pageError, &badViewBox);
  if (badViewBox) ctx.warn(svg, "malformed viewBox ignored");
  if (!page) return fail(svg, pageError);
  doc->width = page->widthPt;
  doc->height = page->heightPt;
  ctx.root = page->toArtwork;
  for (pugi::xml_attribute a : svg.attributes())
    if (std::string_view(a.name()).substr(0, 2) != "on" &&
        std::string_view(a.name()) != "varda:swatches")
      doc->keptRoot.attributes.emplace_back(a.name(), a.value());

  // Ids first: paints and text areas refer to elements anywhere.
  std::vector<pugi::xml_node> stack{svg};
  while (!stack.empty()) {
    pugi::xml_node n = stack.back();
    stack.pop_back();
    if (const char* id = n.attribute("id").value(); *id) ctx.ids.emplace(id, n);
    for (pugi::xml_node c : n.children())
      if (c.type() == pugi::node_element) stack.push_back(c);
  }

  // Swatches: custom colours.
  std::string_view sw = svg.attribute("varda:swatches").value();
  while (!sw.empty()) {
    size_t semi = sw.find(';');
    std::string one(sw.substr(0, semi));
    sw = semi == std::string_view::npos ? std::string_view{} : sw.substr(semi + 1);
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
    doc->addCustomColor(cc);
  }

  // Inkscape's pages: each in the root's user units.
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
      doc->pages.push_back(transformRect(ctx.root, {*x, *y + *h, *x + *w, *y}));
    }
  if (doc->pages.size() == 1) doc->pages.clear();

  StructureReader reader(ctx);
  Declarations rootStyle = ReaderContext::inheritable(ctx.computedStyle(svg, {}));
  LayerObject* implicit = nullptr;
  for (pugi::xml_node c : svg.children()) {
    if (c.type() == pugi::node_comment) {
      implicit = nullptr;
      doc->keptRootElements.emplace_back(doc->layers().size(),
                                         std::string("<!--") + c.value() + "-->");
      continue;
    }
    if (c.type() != pugi::node_element) continue;
    if (isLayer(c)) {
      implicit = nullptr;
      std::optional<Matrix> t = parseTransform(c.attribute("transform").value());
      // The last layer of the file is drawn on top: it is layer 0.
      LayerObject* l = doc->addLayer(c.attribute("inkscape:label").value(), 0);
      Declarations own = parseStyle(c.attribute("style").value());
      Declarations style = ctx.computedStyle(c, rootStyle);
      for (const auto& [k, v] : style)
        if (k == "display" && v == "none") l->visible = false;
      l->editable = std::string_view(c.attribute("sodipodi:insensitive").value()) != "true";
      l->group->id = c.attribute("id").value();
      readCommonAttributes(ctx, c, l->group, own);
      l->group->attrs &= ~static_cast<uint32_t>(kAttrLocked | kAttrHidden);
      ArtObject tmp;
      keepUnknown(c, &tmp, own, false, true);
      l->kept = tmp.kept;
      if (!t) ctx.warn(c, "malformed layer transform ignored");
      reader.children(c, l->group, ctx.root.after(t.value_or(Matrix{})),
                      ReaderContext::inheritable(style));
      continue;
    }
    std::string_view name = localName(c);
    if (isGraphic(name)) {
      // Art outside any layer goes into a layer that is written back as
      // plain root children.
      if (!implicit) {
        implicit = doc->addLayer("", 0);
        implicit->kept.attributes.emplace_back("varda:implicit", "1");
      }
      if (!reader.element(c, implicit->group, ctx.root, rootStyle))
        reader.foreign(c, implicit->group, ctx.root);
      continue;
    }
    implicit = nullptr;
    if (name == "script") {
      ctx.warn(c, "script dropped: nothing in a document is run");
      continue;
    }
    pugi::xml_document copy;
    pugi::xml_node k = copy.append_copy(c);
    int dropped = 0;
    StructureReader::strip(k, &dropped);
    if (dropped) ctx.warn(c, "scripts and event handlers dropped");
    std::ostringstream out;
    k.print(out, "", pugi::format_raw);
    doc->keptRootElements.emplace_back(doc->layers().size(), out.str());
  }
  finishText(ctx);
  for (const auto& l : doc->layers())
    if (!l->kept.attributes.empty() && l->kept.attributes.front().first == "varda:implicit")
      reverseChildren(l->group);
  if (doc->layers().empty()) doc->addLayer("Layer 1");
  doc->setCurrentLayer(doc->layers().front().get());
  doc->setModified(false);
  result.doc = std::move(doc);
  return result;
}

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
