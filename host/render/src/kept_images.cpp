#include "kept_images.h"

#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <string_view>
#include <vector>

#include "host/image/image_info.h"
#include "host/unicode/utf.h"

namespace host::render {

namespace {

using unicode::equalsIgnoringAsciiCase;
using unicode::startsWithIgnoringAsciiCase;

std::string number(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.10g", v);
  return b;
}

bool isHref(std::string_view name) {
  return name == "href" || name == "xlink:href";
}

// The attributes that place the picture; the group takes every other.
bool isGeometry(std::string_view name) {
  return isHref(name) || name == "x" || name == "y" || name == "width" || name == "height" ||
         name == "preserveAspectRatio";
}

// The bytes of a base64 data: URI, when its media type is JPEG's.
std::optional<std::string> jpegBytes(std::string_view uri) {
  if (!startsWithIgnoringAsciiCase(uri, "data:")) return std::nullopt;
  const size_t comma = uri.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::string_view head = uri.substr(5, comma - 5);
  const bool jpeg = startsWithIgnoringAsciiCase(head, "image/jpeg") ||
                    startsWithIgnoringAsciiCase(head, "image/jpg");
  const bool base64 =
      head.size() >= 7 && equalsIgnoringAsciiCase(head.substr(head.size() - 7), ";base64");
  if (!jpeg || !base64) return std::nullopt;
  // Inkscape and others wrap the text in lines; glib skips what is not base64.
  const std::string text(uri.substr(comma + 1));
  gsize size = 0;
  guchar* bytes = g_base64_decode(text.c_str(), &size);
  if (bytes == nullptr) return std::nullopt;
  std::string out(reinterpret_cast<const char*>(bytes), size);
  g_free(bytes);
  return out;
}

// A coordinate or length in user units (a plain number or px); fallback when
// the attribute is missing, nothing when it is in other units.
std::optional<double> userLength(const pugi::xml_node& n, const char* name, double fallback) {
  const pugi::xml_attribute a = n.attribute(name);
  if (!a) return fallback;
  std::string_view v = a.value();
  if (v.ends_with("px")) v.remove_suffix(2);
  const std::string s(v);
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  if (end == s.c_str() || *end != '\0') return std::nullopt;
  return d;
}

// The stored picture of a JPEG that is to be turned, w by h pixels, and the
// map from its pixels to the upright picture's, W by H.
struct Turn {
  double W, H, w, h;
  image::UnitMap unit;
};

// The JPEG an image shows: embedded, or a local file named by its absolute
// path (as the model's own images are written for librsvg).
std::optional<image::ImageInfo> jpegOf(std::string_view href) {
  if (const std::optional<std::string> bytes = jpegBytes(href)) return image::probeJpegData(*bytes);
  if (href.starts_with("file://")) href.remove_prefix(7);
  if (!href.starts_with("/")) return std::nullopt;
  std::optional<image::ImageInfo> info = image::probeImage(std::string(href));
  if (info && info->format != image::Format::kJpeg) return std::nullopt;
  return info;
}

std::optional<Turn> turnOf(const pugi::xml_attribute& href) {
  const std::optional<image::ImageInfo> info = jpegOf(href.value());
  if (!info || info->orientation == 1) return std::nullopt;
  Turn t{};
  t.W = info->pixelWidth;
  t.H = info->pixelHeight;
  const bool sides = image::turnsSides(info->orientation);
  t.w = sides ? t.H : t.W;
  t.h = sides ? t.W : t.H;
  t.unit = image::orientationMap(info->orientation);
  return t;
}

// The matrix a then b (b applied to a's result), SVG's a b c d e f.
struct Affine {
  double a, b, c, d, e, f;
};
Affine then(const Affine& m, const Affine& n) {
  return {n.a * m.a + n.c * m.b, n.b * m.a + n.d * m.b,       n.a * m.c + n.c * m.d,
          n.b * m.c + n.d * m.d, n.a * m.e + n.c * m.f + n.e, n.b * m.e + n.d * m.f + n.f};
}
std::string matrixText(const Affine& m) {
  return "matrix(" + number(m.a) + " " + number(m.b) + " " + number(m.c) + " " + number(m.d) + " " +
         number(m.e) + " " + number(m.f) + ")";
}

// Makes n a group carrying every attribute of the image but those that place
// the picture, around a group (holder) that holds the picture, with those, in
// a group of the given transform when there is one. The picture is returned.
pugi::xml_node regroup(pugi::xml_node n, const std::string& transform, pugi::xml_node* holder) {
  std::vector<std::pair<std::string, std::string>> geometry;
  for (pugi::xml_attribute a : n.attributes())
    if (isGeometry(a.name())) geometry.emplace_back(a.name(), a.value());
  for (const auto& [name, value] : geometry) n.remove_attribute(name.c_str());
  n.set_name("g");
  *holder = n.prepend_child("g");
  pugi::xml_node parent = *holder;
  if (!transform.empty()) {
    parent = holder->append_child("g");
    parent.append_attribute("transform") = transform.c_str();
  }
  pugi::xml_node picture = parent.append_child("image");
  for (const auto& [name, value] : geometry) picture.append_attribute(name.c_str()) = value.c_str();
  return picture;
}

void setAttribute(pugi::xml_node n, const char* name, const std::string& value) {
  pugi::xml_attribute a = n.attribute(name);
  if (!a) a = n.append_attribute(name);
  a.set_value(value.c_str());
}

class Rewriter {
 public:
  // Rewrites one <image>; false when it is left as it is.
  bool image(pugi::xml_node n) {
    pugi::xml_attribute href;
    for (pugi::xml_attribute a : n.attributes())
      if (isHref(a.name())) href = a;
    if (!href) return false;
    const std::optional<Turn> turn = turnOf(href);
    pugi::xml_node holder;
    if (!turn) {
      if (!n.attribute("transform")) return false;
      regroup(n, "", &holder);
      return true;
    }
    // A missing width or height follows the upright picture's, as SVG 2 sizes it.
    const std::optional<double> x = userLength(n, "x", 0), y = userLength(n, "y", 0);
    std::optional<double> bw = userLength(n, "width", -1), bh = userLength(n, "height", -1);
    if (!x || !y || !bw || !bh) return false;
    const Turn& t = *turn;
    if (*bw < 0 && *bh < 0) bw = t.W, bh = t.H;
    if (*bw < 0) bw = *bh * t.W / t.H;
    if (*bh < 0) bh = *bw * t.H / t.W;
    if (!(*bw > 0 && *bh > 0)) return false;
    const image::ImageFit fit =
        image::fitImage(n.attribute("preserveAspectRatio").value(), *x, *y, *bw, *bh, t.W, t.H);
    // Stored pixel (px, py) is the unit point (px / w, py / h), which the
    // orientation's map takes to the upright unit point, W by H pixels.
    const image::UnitMap& u = t.unit;
    const Affine turned{t.W * u.a / t.w, t.H * u.b / t.w, t.W * u.c / t.h,
                        t.H * u.d / t.h, t.W * u.tx,      t.H * u.ty};
    const Affine placed = then(turned, {fit.sx, 0, 0, fit.sy, fit.ox, fit.oy});
    pugi::xml_node stored = regroup(n, matrixText(placed), &holder);
    stored.remove_attribute("x");
    stored.remove_attribute("y");
    setAttribute(stored, "width", number(t.w));
    setAttribute(stored, "height", number(t.h));
    setAttribute(stored, "preserveAspectRatio", "none");
    if (fit.slice) {
      // The picture overflows the box, which clips it (in the box's space:
      // the holder has no transform of its own).
      const std::string id = "varda-image-box-" + std::to_string(++clips_);
      pugi::xml_node clip = n.prepend_child("clipPath");
      clip.append_attribute("id") = id.c_str();
      pugi::xml_node box = clip.append_child("rect");
      box.append_attribute("x") = number(*x).c_str();
      box.append_attribute("y") = number(*y).c_str();
      box.append_attribute("width") = number(*bw).c_str();
      box.append_attribute("height") = number(*bh).c_str();
      holder.append_attribute("clip-path") = ("url(#" + id + ")").c_str();
    }
    return true;
  }

 private:
  int clips_ = 0;
};

}  // namespace

std::string imagesForLibrsvg(const std::string& svg) {
  // Most parts hold no image: no parse for them.
  if (svg.find("<image") == std::string::npos && svg.find(":image") == std::string::npos)
    return svg;
  pugi::xml_document doc;
  if (!doc.load_buffer(svg.data(), svg.size(), pugi::parse_default, pugi::encoding_utf8))
    return svg;
  // Collected first: the walk must not meet the elements it adds.
  struct Collect : pugi::xml_tree_walker {
    std::vector<pugi::xml_node> images;
    bool for_each(pugi::xml_node& n) override {
      const std::string_view name = n.name();
      if (name == "image" || name == "svg:image") images.push_back(n);
      return true;
    }
  } walk;
  doc.traverse(walk);
  Rewriter rewriter;
  bool changed = false;
  for (pugi::xml_node n : walk.images) changed = rewriter.image(n) || changed;
  if (!changed) return svg;
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

}  // namespace host::render
