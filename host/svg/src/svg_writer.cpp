// Writing SVG: the root, layers, groups, paths, images and kept parts.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/atomic_file.h"
#include "host/document/color_convert.h"
#include "host/svg/svg.h"
#include "image_links.h"
#include "page.h"
#include "paint.h"
#include "path_data.h"
#include "transform.h"
#include "writer_context.h"

namespace host::svg {

namespace {

std::string findKept(const KeptSvg& k, std::string_view name) {
  for (const auto& [n, v] : k.attributes)
    if (n == name) return v;
  return {};
}

}  // namespace

void paintDeclaration(const WriterContext& ctx, const Color& c, bool on, const char* prop,
                      Declarations& style, std::string* exact) {
  if (!on || c.kind == ColorKind::kNone) {
    style.emplace_back(prop, "none");
    return;
  }
  if (c.kind == ColorKind::kPattern || c.kind == ColorKind::kGradient) {
    style.emplace_back(prop, "url(#" + c.name + ")");
    *exact = formatColor(c);
    return;
  }
  Rgb rgb = displayRgb(*ctx.doc, c);
  std::string hex = formatRgbHex(rgb.r, rgb.g, rgb.b);
  style.emplace_back(prop, hex);
  if (c.kind != ColorKind::kRgb) {
    *exact = formatColor(c);
    return;
  }
  // RGB that the hex form does not give back exactly.
  std::optional<Paint> back = parsePaint(hex);
  if (!back || static_cast<float>(back->r) != c.r || static_cast<float>(back->g) != c.g ||
      static_cast<float>(back->b) != c.b)
    *exact = formatColor(c);
}

void writeCommon(const ArtObject* a, pugi::xml_node e, Declarations& style) {
  if (a->blend.opacity != 1) style.emplace_back("opacity", formatNumber(a->blend.opacity, 6));
  if (a->blend.mode > 0 && a->blend.mode < static_cast<int>(std::size(kBlendModes)))
    style.emplace_back("mix-blend-mode", kBlendModes[a->blend.mode]);
  if (a->blend.isolated) style.emplace_back("isolation", "isolate");
  if (a->attrs & kAttrHidden) style.emplace_back("display", "none");
  (void)e;
}

void finishStyle(const ArtObject* a, pugi::xml_node e, Declarations& style) {
  for (const auto& d : parseStyle(a->kept.style)) style.push_back(d);
  if (!style.empty()) e.append_attribute("style").set_value(formatStyle(style).c_str());
  if (!a->name.empty()) e.append_attribute("inkscape:label").set_value(a->name.c_str());
  if (a->attrs & kAttrLocked) e.append_attribute("sodipodi:insensitive").set_value("true");
  if (a->blend.knockout != 0 || a->blend.alphaIsShape)
    e.append_attribute("varda:blend")
        .set_value(("knockout " + std::to_string(a->blend.knockout) + " alphaIsShape " +
                    std::to_string(a->blend.alphaIsShape ? 1 : 0))
                       .c_str());
  if (!a->tags.empty()) {
    std::string t;
    for (const Tag& tag : a->tags) {
      if (!t.empty()) t += ';';
      t += percentEncode(tag.name) + " " + percentEncode(tag.type) + " " +
           compactZeros(percentEncode(tag.value));
    }
    e.append_attribute("varda:tags").set_value(t.c_str());
  }
  for (const auto& [k, v] : a->kept.attributes) {
    if (k == "inkscape:groupmode") continue;
    if (e.attribute(k.c_str())) continue;
    e.append_attribute(k.c_str()).set_value(v.c_str());
  }
}

pugi::xml_node appendArtElement(pugi::xml_node parent, const char* name, const ArtObject* a) {
  pugi::xml_node e = parent.append_child(name);
  if (!a->id.empty()) e.append_attribute("id").set_value(a->id.c_str());
  return e;
}

void writeArtAttributes(const ArtObject* a, pugi::xml_node e) {
  Declarations style;
  writeCommon(a, e, style);
  finishStyle(a, e, style);
}

namespace {

void newline(pugi::xml_node parent) {
  parent.append_child(pugi::node_pcdata).set_value("\n");
}

std::string linkFor(const WriterContext& ctx, const std::string& file) {
  namespace fs = std::filesystem;
  fs::path p(file);
  if (!p.is_absolute() || ctx.baseFolder.empty()) return file;
  fs::path rel = p.lexically_relative(fs::path(ctx.baseFolder).lexically_normal());
  return rel.empty() ? file : rel.generic_string();
}

// Kept XML text as elements at the end of parent; nothing when it does not
// parse. The images it links by absolute path (as the reader keeps them) are
// linked as placed images are.
void appendFragment(const WriterContext& ctx, pugi::xml_node parent, const std::string& xml) {
  pugi::xml_document frag;
  if (!frag.load_buffer(
          xml.data(), xml.size(),
          pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_comments | pugi::parse_fragment,
          pugi::encoding_utf8))
    return;
  forEachImageLink(frag, [&](pugi::xml_attribute href) {
    if (href.value()[0] == '/') href.set_value(linkFor(ctx, href.value()).c_str());
  });
  for (pugi::xml_node c : frag.children()) parent.append_copy(c);
}

// Writes art, one element (or a text and its drawn glyphs) a line.
class StructureWriter {
 public:
  explicit StructureWriter(WriterContext& c) : ctx(c) {}
  void art(const ArtObject* a, pugi::xml_node parent);

 private:
  WriterContext& ctx;
  void group(const ArtObject* a, pugi::xml_node parent);
  void path(const ArtObject* a, pugi::xml_node parent);
  void image(const ArtObject* a, pugi::xml_node parent);
  void pathStyle(const PathStyle& s, pugi::xml_node e, Declarations& style);
};

void StructureWriter::art(const ArtObject* a, pugi::xml_node parent) {
  switch (a->kind) {
    case ArtKind::kGroup:
      group(a, parent);
      break;
    case ArtKind::kPath:
    case ArtKind::kCompoundPath:
      path(a, parent);
      break;
    case ArtKind::kPlaced:
      image(a, parent);
      break;
    case ArtKind::kTextFrame:
      writeText(ctx, a, parent);
      break;
    case ArtKind::kForeign:
      appendFragment(ctx, parent, a->foreign);
      break;
  }
  newline(parent);
}

void StructureWriter::group(const ArtObject* a, pugi::xml_node parent) {
  pugi::xml_node g = appendArtElement(parent, "g", a);
  for (const auto& [k, v] : a->kept.attributes)
    if (k == "inkscape:groupmode") g.append_attribute("inkscape:groupmode").set_value(v.c_str());
  writeArtAttributes(a, g);
  newline(g);
  // The topmost art (the first) is the last in the file.
  for (const ArtObject* c = a->last; c; c = c->prev) art(c, g);
}

// A path, or a compound path as one path element styled as its first path.
void StructureWriter::path(const ArtObject* a, pugi::xml_node parent) {
  std::vector<Contour> contours;
  const ArtObject* styled = a;
  if (a->kind == ArtKind::kPath) {
    contours.push_back({a->segments, a->closed});
  } else {
    for (const ArtObject* c = a->first; c; c = c->next)
      if (c->kind == ArtKind::kPath) contours.push_back({c->segments, c->closed});
    if (a->first && a->first->kind == ArtKind::kPath) styled = a->first;
  }
  pugi::xml_node e = appendArtElement(parent, "path", a);
  e.append_attribute("d").set_value(formatPathData(contours, ctx.toUser).c_str());
  Declarations style;
  pathStyle(styled->style, e, style);
  writeCommon(a, e, style);
  finishStyle(a, e, style);
}

void StructureWriter::image(const ArtObject* a, pugi::xml_node parent) {
  pugi::xml_node e = appendArtElement(parent, "image", a);
  // The box of the upright picture and no turn of ours: Inkscape and Chromium
  // turn a JPEG by its EXIF orientation themselves.
  double w = a->placed.width, h = a->placed.height;
  Matrix t = ctx.toUser.after(a->placed.matrix).after(Matrix{1, 0, 0, -1, 0, h});
  // An image only moved and scaled is written as its box, with no transform:
  // a clip path or mask it has is in its box's space, as it was read.
  const bool boxed = t.b == 0 && t.c == 0 && t.a > 0 && t.d > 0;
  e.append_attribute("x").set_value(boxed ? formatNumber(t.tx, 6).c_str() : "0");
  e.append_attribute("y").set_value(boxed ? formatNumber(t.ty, 6).c_str() : "0");
  e.append_attribute("width").set_value(formatNumber(boxed ? w * t.a : w, 6).c_str());
  e.append_attribute("height").set_value(formatNumber(boxed ? h * t.d : h, 6).c_str());
  e.append_attribute("preserveAspectRatio").set_value("none");
  if (!boxed) e.append_attribute("transform").set_value(formatMatrix(t).c_str());
  e.append_attribute("xlink:href").set_value(linkFor(ctx, a->placed.file).c_str());
  writeArtAttributes(a, e);
}

void StructureWriter::pathStyle(const PathStyle& s, pugi::xml_node e, Declarations& style) {
  std::string exactFill, exactStroke;
  paintDeclaration(ctx, s.fillColor, s.fill, "fill", style, &exactFill);
  if (s.evenOdd) style.emplace_back("fill-rule", "evenodd");
  paintDeclaration(ctx, s.strokeColor, s.stroke, "stroke", style, &exactStroke);
  // A paint switched off keeps its colour, as the reader would not guess it.
  if (!s.fill && !(s.fillColor == defaultFillColor())) exactFill = formatColor(s.fillColor);
  if (!s.stroke && !(s.strokeColor == PathStyle{}.strokeColor))
    exactStroke = formatColor(s.strokeColor);
  double k = ctx.userPerPt;
  style.emplace_back("stroke-width", formatNumber(s.strokeWidth * k));
  static const char* caps[] = {"butt", "round", "square"};
  static const char* joins[] = {"miter", "round", "bevel"};
  style.emplace_back("stroke-linecap", caps[static_cast<int>(s.cap) % 3]);
  style.emplace_back("stroke-linejoin", joins[static_cast<int>(s.join) % 3]);
  style.emplace_back("stroke-miterlimit", formatNumber(s.miterLimit));
  if (!s.dash.empty()) {
    std::string d;
    for (double v : s.dash) d += (d.empty() ? "" : ",") + formatNumber(v * k);
    style.emplace_back("stroke-dasharray", d);
    style.emplace_back("stroke-dashoffset", formatNumber(s.dashOffset * k));
  }
  if (!exactFill.empty()) e.append_attribute("varda:fill").set_value(exactFill.c_str());
  if (!exactStroke.empty()) e.append_attribute("varda:stroke").set_value(exactStroke.c_str());
  if (s.fillOverprint || s.strokeOverprint)
    e.append_attribute("varda:overprint")
        .set_value(s.fillOverprint && s.strokeOverprint ? "fill stroke"
                   : s.fillOverprint                    ? "fill"
                                                        : "stroke");
}

// The folder image links are made relative to, absolute; empty for none.
std::string baseFolderOf(const Document& doc, const WriteOptions& options) {
  std::string folder = options.baseFolder.empty()
                           ? std::filesystem::path(doc.path).parent_path().string()
                           : options.baseFolder;
  if (!folder.empty()) folder = std::filesystem::absolute(folder).lexically_normal().string();
  return folder;
}

// The root's width, height and viewBox: the file's own when they give a
// page, else a page of our own whose user units are points, of the
// document's size or, when that is out of range (a document made in code),
// of the size a file that gives none is read with.
struct RootSize {
  std::string width, height, viewBox;
  Page page;
};

RootSize rootSize(const Document& doc) {
  RootSize r{findKept(doc.keptRoot, "width"),
             findKept(doc.keptRoot, "height"),
             findKept(doc.keptRoot, "viewBox"),
             {}};
  std::string err;
  bool badVb = false;
  std::optional<Page> page = pageOf(r.width, r.height, r.viewBox, &err, &badVb);
  if (r.width.empty() && r.height.empty() && r.viewBox.empty()) page.reset();
  auto ownPage = [&](double width, double height) {
    r.width = formatNumber(width) + "pt";
    r.height = formatNumber(height) + "pt";
    r.viewBox = "0 0 " + formatNumber(width) + " " + formatNumber(height);
    return pageOf(r.width, r.height, r.viewBox, &err, &badVb);
  };
  if (!page) page = ownPage(doc.width, doc.height);
  if (!page) page = ownPage(Page{}.widthPt, Page{}.heightPt);
  r.page = page.value_or(Page{});  // the default size always gives one
  return r;
}

// The custom colours, "NAME rgb R G B SPOT" or "NAME cmyk C M Y K SPOT"
// each; empty for none.
std::string swatches(const Document& doc) {
  std::string s;
  for (const auto& c : doc.customColors()) {
    if (!s.empty()) s += ';';
    s += percentEncode(c->name) + (c->rgb ? " rgb " : " cmyk ");
    auto f = [](double v) { return formatExact(v); };
    s += c->rgb ? f(c->r) + " " + f(c->g) + " " + f(c->b)
                : f(c->c) + " " + f(c->m) + " " + f(c->y) + " " + f(c->k);
    s += c->spot ? " 1" : " 0";
  }
  return s;
}

void writeRootAttributes(pugi::xml_node svg, const Document& doc, const RootSize& size) {
  // The namespaces we write in first, then what the file had.
  const std::pair<const char*, const char*> ns[] = {
      {"xmlns", "http://www.w3.org/2000/svg"},
      {"xmlns:xlink", "http://www.w3.org/1999/xlink"},
      {"xmlns:inkscape", "http://www.inkscape.org/namespaces/inkscape"},
      {"xmlns:sodipodi", "http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd"},
      {"xmlns:varda", kVardaNamespace}};
  for (const auto& [k, v] : ns) svg.append_attribute(k).set_value(v);
  svg.append_attribute("width").set_value(size.width.c_str());
  svg.append_attribute("height").set_value(size.height.c_str());
  svg.append_attribute("viewBox").set_value(size.viewBox.c_str());
  for (const auto& [k, v] : doc.keptRoot.attributes)
    if (!svg.attribute(k.c_str())) svg.append_attribute(k.c_str()).set_value(v.c_str());
  if (!doc.customColors().empty())
    svg.append_attribute("varda:swatches").set_value(swatches(doc).c_str());
}

// The root's children: the layers from the lowest (the last) up, as the file
// draws its last on top, with the kept root elements where they stood.
class RootWriter {
 public:
  RootWriter(WriterContext& ctx, pugi::xml_node svg)
      : ctx_(ctx), doc_(*ctx.doc), svg_(svg), out_(ctx) {}
  void write();

 private:
  const WriterContext& ctx_;
  const Document& doc_;
  pugi::xml_node svg_;
  StructureWriter out_;
  size_t kept_ = 0;  // the kept root elements written

  void keptUpTo(size_t layers);
  void layer(const LayerObject& l);
  pugi::xml_node layerGroup(const LayerObject& l);
};

void RootWriter::write() {
  for (size_t i = 0; i < doc_.layers().size(); ++i) {
    keptUpTo(i);
    layer(*doc_.layers()[doc_.layers().size() - 1 - i]);
  }
  keptUpTo(static_cast<size_t>(-1));
}

// The kept root elements that stood before the given number of layers.
void RootWriter::keptUpTo(size_t layers) {
  for (; kept_ < doc_.keptRootElements.size() && doc_.keptRootElements[kept_].first <= layers;
       ++kept_) {
    appendFragment(ctx_, svg_, doc_.keptRootElements[kept_].second);
    newline(svg_);
  }
}

// A layer's art; that of the layer of art outside any layer as plain root
// children.
void RootWriter::layer(const LayerObject& l) {
  bool implicit = findKept(l.kept, "varda:implicit") == "1";
  pugi::xml_node parent = implicit ? svg_ : layerGroup(l);
  for (const ArtObject* a = l.group->last; a; a = a->prev) out_.art(a, parent);
  if (!implicit) newline(svg_);
}

pugi::xml_node RootWriter::layerGroup(const LayerObject& l) {
  pugi::xml_node g = svg_.append_child("g");
  g.append_attribute("inkscape:groupmode").set_value("layer");
  if (!l.group->id.empty()) g.append_attribute("id").set_value(l.group->id.c_str());
  g.append_attribute("inkscape:label").set_value(l.name.c_str());
  Declarations style;
  if (!l.visible) style.emplace_back("display", "none");
  for (const auto& d : parseStyle(l.kept.style)) style.push_back(d);
  if (!style.empty()) g.append_attribute("style").set_value(formatStyle(style).c_str());
  if (!l.editable) g.append_attribute("sodipodi:insensitive").set_value("true");
  if (!l.group->tags.empty()) {
    ArtObject tmp;
    tmp.tags = l.group->tags;
    Declarations none;
    finishStyle(&tmp, g, none);
  }
  for (const auto& [k, v] : l.kept.attributes)
    if (!g.attribute(k.c_str())) g.append_attribute(k.c_str()).set_value(v.c_str());
  newline(g);
  return g;
}

// The context of a whole document's writing; image links relative to
// baseFolder (absolute when it is empty). Without chains, linked frames are
// not numbered: only a reader of the file uses the numbers, and numbering
// walks the whole document.
WriterContext contextOf(const Document& doc, const std::string& baseFolder, const RootSize& size,
                        bool chains = true) {
  WriterContext ctx;
  ctx.doc = &doc;
  ctx.baseFolder = baseFolder;
  ctx.toUser = size.page.toArtwork.inverse().value_or(Matrix{});
  ctx.userPerPt = 1 / std::sqrt(std::fabs(size.page.toArtwork.determinant()));
  // Stories are numbered in document order for linked frames.
  if (chains)
    doc.forEachArt([&](ArtObject* a) {
      if (a->kind == ArtKind::kTextFrame) {
        text::StoryId s = doc.textStore()->storyOf(a->textFrame);
        ctx.chains.emplace(s, static_cast<int>(ctx.chains.size()) + 1);
      }
    });
  return ctx;
}

}  // namespace

std::string writeSvg(const Document& doc, const WriteOptions& options) {
  RootSize size = rootSize(doc);
  WriterContext ctx = contextOf(doc, baseFolderOf(doc, options), size);

  pugi::xml_document xml;
  pugi::xml_node svg = xml.append_child("svg");
  writeRootAttributes(svg, doc, size);
  newline(svg);
  RootWriter(ctx, svg).write();

  std::ostringstream s;
  xml.save(s, "", pugi::format_raw | pugi::format_no_declaration);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + s.str() + "\n";
}

bool writeSvgFile(Document& doc, const std::string& path, std::string* error) {
  namespace fs = std::filesystem;
  fs::path target = fs::absolute(path).lexically_normal();
  WriteOptions opt;
  opt.baseFolder = target.parent_path().string();
  std::string why;
  if (!writeFileAtomically(target.string(), writeSvg(doc, opt), &why)) {
    if (error) *error = target.string() + ": cannot be written (" + why + ")";
    return false;
  }
  doc.path = target.string();
  doc.setModified(false);
  return true;
}

std::string writeArtSvg(const Document& doc, const ArtObject* art) {
  // For drawing, once per art on every page: no chain numbers.
  WriterContext ctx = contextOf(doc, "", rootSize(doc), false);
  pugi::xml_document xml;
  StructureWriter(ctx).art(art, xml);
  std::ostringstream s;
  xml.save(s, "", pugi::format_raw | pugi::format_no_declaration);
  return s.str();
}

}  // namespace host::svg
