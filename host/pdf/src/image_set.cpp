/*
 * Turns image files and SVG drawings into PDF image objects, writing each once and remembering the
 * result, failures included. get() probes a file and picks a route by format: JPEG data is
 * embedded as it stands, PNG is decoded here, SVG is rasterised, and the other formats come
 * decoded from the renderer. drawing() rasterises only the area an SVG part covers on its page.
 * Apart from JPEG, the routes end in pixels(), which writes colour and, where needed, a soft mask.
 * Resource names count both caches together, so files and drawings cannot share a name.
 */
#include "image_set.h"

#include <cairo.h>
#include <jpeglib.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>

#include "host/image/image_info.h"
#include "host/pdf/pdf_writer.h"
#include "host/render/render.h"

namespace host::pdf {

namespace {

// mgr must stay the first member: jpegFail casts libjpeg's pointer to it back to the whole struct.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};
// libjpeg requires that error_exit does not return, and its default ends the process. The jump
// goes back to the setjmp in readJpegHeader.
void jpegFail(j_common_ptr c) {
  std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1);
}
void jpegQuiet(j_common_ptr, int) {}

// The header of a JPEG: its size, channels and whether Adobe's marker says
// the CMYK values are stored inverted (as Photoshop writes them).
struct JpegHeader {
  int width = 0, height = 0, components = 0;
  bool adobe = false;
};
bool readJpegHeader(const std::string& bytes, JpegHeader* h) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegFail;
  err.mgr.emit_message = jpegQuiet;
  jpeg_create_decompress(&cinfo);
  bool ok = false;
  // After an error control comes back here with 1 and skips the block. ok is the last thing set
  // inside it, so it is still false then, and the decompressor is destroyed on both paths.
  if (setjmp(err.jump) == 0) {
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_save_markers(&cinfo, JPEG_APP0 + 14, 0xFFFF);
    if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK) {
      h->width = static_cast<int>(cinfo.image_width);
      h->height = static_cast<int>(cinfo.image_height);
      h->components = cinfo.num_components;
      h->adobe = cinfo.saw_Adobe_marker;
      // Only 8-bit samples pass, because jpeg() declares BitsPerComponent 8 for the untouched
      // data.
      ok = cinfo.data_precision == 8;
    }
  }
  jpeg_destroy_decompress(&cinfo);
  return ok;
}

// The smallest rectangle holding both that have an area.
RsvgRectangle unite(const RsvgRectangle& a, const RsvgRectangle& b) {
  // Written as a negation so that NaN sizes count as empty too.
  const auto empty = [](const RsvgRectangle& r) { return !(r.width > 0 && r.height > 0); };
  if (empty(b)) return a;
  if (empty(a)) return b;
  // Corners are compared, not sizes: {0, 0, 10, 10} and {5, -5, 10, 10} give {0, -5, 15, 15}.
  const double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const double x1 = std::max(a.x + a.width, b.x + b.width),
               y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

const ImageSet::Image& ImageSet::get(const std::string& path, double widthPt, double heightPt) {
  // The path alone is the key. A later call with another size gets the entry made for the first
  // one.
  auto it = images_.find(path);
  if (it != images_.end()) return it->second;
  Image img;
  int object = out_.reserve();
  // The probe refuses files over the pixel limit before anything is decoded.
  const std::optional<image::ImageInfo> info = image::probeImage(path);
  const std::optional<image::Format> fmt =
      info ? std::optional<image::Format>(info->format) : std::nullopt;
  // JPEG pixels are embedded unturned, so the orientation has to travel with the image to where it
  // is placed. decoded() reports its own; PNG and SVG keep the default.
  if (fmt == image::Format::kJpeg) img.orientation = info->orientation;
  bool ok = fmt == image::Format::kJpeg  ? jpeg(path, object)
            : fmt == image::Format::kPng ? png(path, object)
            : fmt == image::Format::kSvg ? svg(path, widthPt, heightPt, object)
            : fmt ? decoded(path, widthPt, heightPt, object, &img.orientation)
                  : false;
  if (ok) {
    img.object = object;
    img.resource = "Im" + std::to_string(images_.size() + drawings_.size());
  } else {
    // The number is taken: an empty object keeps the table whole.
    out_.object(object, "null");
  }
  // A failed image is stored as well, so an unreadable file is tried once and not on every page.
  return images_.emplace(path, img).first->second;
}

// TIFF and PDF images, as the renderer decodes them for PNG pages.
bool ImageSet::decoded(const std::string& path, double widthPt, double heightPt, int object,
                       int* orientation) {
  render::ImagePixels px;
  if (!render::imagePixels(path, widthPt, heightPt, &px)) return false;
  pixels(object, px.width, px.height, 3, px.rgb, px.alpha);
  *orientation = px.orientation;
  return true;
}

bool ImageSet::jpeg(const std::string& path, int object) {
  std::string bytes = readFile(path);
  JpegHeader h;
  if (bytes.empty() || !readJpegHeader(bytes, &h) || h.width <= 0 || h.height <= 0) return false;
  // The channel count picks the colour space; a count other than 1, 3 or 4 leaves it empty and the
  // file is refused.
  std::string space = h.components == 1   ? "/DeviceGray"
                      : h.components == 3 ? rgbSpace_()
                      : h.components == 4 ? "/DeviceCMYK"
                                          : "";
  if (space.empty()) return false;
  std::string dict = "/Type/XObject/Subtype/Image/Width " + std::to_string(h.width) + "/Height " +
                     std::to_string(h.height) + "/ColorSpace " + space +
                     "/BitsPerComponent 8/Filter/DCTDecode";
  // The reversed ranges undo the inversion in the viewer: a sample of 255 then means no ink and 0
  // full ink. The data itself is not changed.
  if (h.components == 4 && h.adobe) dict += "/Decode[1 0 1 0 1 0 1 0]";
  out_.stream(object, dict, bytes, true);
  return true;
}

// colour holds width * height * channels bytes, with 1 channel for gray and otherwise RGB; alpha
// is one byte per pixel, or empty.
void ImageSet::pixels(int object, int width, int height, int channels, const std::string& colour,
                      const std::string& alpha) {
  std::string head = "/Type/XObject/Subtype/Image/Width " + std::to_string(width) + "/Height " +
                     std::to_string(height) + "/BitsPerComponent 8";
  std::string dict =
      head + "/ColorSpace " + (channels == 1 ? std::string("/DeviceGray") : rgbSpace_());
  // An alpha that is opaque everywhere is left out.
  if (!alpha.empty() && std::any_of(alpha.begin(), alpha.end(),
                                    [](char a) { return static_cast<unsigned char>(a) != 255; })) {
    // The mask is an image of its own with the same size. Its number must be in dict before the
    // colour stream is written.
    int mask = out_.reserve();
    out_.stream(mask, head + "/ColorSpace/DeviceGray", alpha);
    dict += "/SMask " + std::to_string(mask) + " 0 R";
  }
  out_.stream(object, dict, colour);
}

bool ImageSet::png(const std::string& path, int object) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  bool color = img.format & PNG_FORMAT_FLAG_COLOR;
  bool alpha = img.format & PNG_FORMAT_FLAG_ALPHA;
  // Setting the format after the header is read makes libpng convert to it, so palette and 16-bit
  // files also arrive as 8-bit channels. PNG_IMAGE_SIZE depends on this choice, so it has to come
  // first.
  img.format = color ? (alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB)
                     : (alpha ? PNG_FORMAT_GA : PNG_FORMAT_GRAY);
  if (img.width == 0 || img.height == 0 || img.width > 32768 || img.height > 32768) {
    png_image_free(&img);
    return false;
  }
  std::string data(PNG_IMAGE_SIZE(img), '\0');
  if (!png_image_finish_read(&img, nullptr, data.data(), 0, nullptr)) {
    png_image_free(&img);
    return false;
  }
  int channels = color ? 3 : 1;
  // Widened before multiplying, so the product is not formed in 32 bits.
  size_t count = static_cast<size_t>(img.width) * img.height;
  if (!alpha) {
    pixels(object, static_cast<int>(img.width), static_cast<int>(img.height), channels, data, "");
    return true;
  }
  std::string colour(count * channels, '\0'), mask(count, '\0');
  // PDF keeps alpha in a separate image, so the interleaved samples are split. In RGBA, pixel 2
  // starts at byte 8: three bytes go to colour from 6 on, and the fourth to mask[2].
  for (size_t i = 0; i < count; ++i) {
    const char* p = &data[i * (channels + 1)];
    std::copy(p, p + channels, &colour[i * channels]);
    mask[i] = p[channels];
  }
  pixels(object, static_cast<int>(img.width), static_cast<int>(img.height), channels, colour, mask);
  return true;
}

// Vector images become pixels at 300 per inch: PDF has no SVG, and librsvg
// draws only through cairo.
bool ImageSet::raster(RsvgHandle* handle, const RsvgRectangle& viewport, const RsvgRectangle& area,
                      int object) {
  // Pixels per point: 72 points become 300 pixels. The limit of 8000 pixels below is thus reached
  // at 1920 points a side.
  const double scale = 300.0 / 72;
  int w = static_cast<int>(std::ceil(area.width * scale)),
      h = static_cast<int>(std::ceil(area.height * scale));
  if (w <= 0 || h <= 0 || w > 8000 || h > 8000) return false;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  // Cairo applies the transform added last first: a point is moved by the area's origin, then
  // scaled. So area.x lands on pixel 0 and area.x + 72 on pixel 300.
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -area.x, -area.y);
  // The viewport sets the size the SVG is laid out in, while the surface cuts out just the area.
  bool ok = rsvg_handle_render_document(handle, cr, &viewport, nullptr);
  cairo_destroy(cr);
  // Cairo must finish pending drawing before its memory is read directly.
  cairo_surface_flush(surface);
  if (ok) {
    const unsigned char* d = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::string colour(static_cast<size_t>(w) * h * 3, '\0'),
        mask(static_cast<size_t>(w) * h, '\0');
    for (int y = 0; y < h; ++y) {
      const uint32_t* row =
          reinterpret_cast<const uint32_t*>(d + static_cast<ptrdiff_t>(y) * stride);
      for (int x = 0; x < w; ++x) {
        // ARGB32 is a native-endian word with alpha in the top byte, so shifts work in either byte
        // order.
        uint32_t px = row[x];
        unsigned a = px >> 24;
        size_t i = static_cast<size_t>(y) * w + x;
        mask[i] = static_cast<char>(a);
        for (int c = 0; c < 3; ++c) {
          // A soft mask expects colours not multiplied by alpha, so they are divided back with
          // rounding: v = 64 at a = 128 gives (16320 + 64) / 128 = 128. A clear pixel is set to 0,
          // which avoids dividing by zero.
          unsigned v = (px >> (16 - 8 * c)) & 255;  // premultiplied
          colour[i * 3 + c] = static_cast<char>(a ? std::min(255u, (v * 255 + a / 2) / a) : 0);
        }
      }
    }
    pixels(object, w, h, 3, colour, mask);
  }
  cairo_surface_destroy(surface);
  return ok;
}

bool ImageSet::svg(const std::string& path, double widthPt, double heightPt, int object) {
  GFile* file = g_file_new_for_path(path.c_str());
  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_gfile_sync(file, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
  g_object_unref(file);
  if (error) g_error_free(error);
  if (!handle) return false;
  // At 72 per inch, physical lengths in the SVG come out in points, the unit of the box.
  rsvg_handle_set_dpi(handle, 72);
  RsvgRectangle box = {0, 0, widthPt, heightPt};
  bool ok = raster(handle, box, box, object);
  g_object_unref(handle);
  return ok;
}

const ImageSet::Image& ImageSet::drawing(const std::string& svg, double pageWidth,
                                         double pageHeight, double reach) {
  // Page size and reach affect the pixels as much as the SVG text does, so all of them go into the
  // key.
  std::string sized = std::to_string(pageWidth) + " " + std::to_string(pageHeight) + " " +
                      std::to_string(reach) + "\n" + svg;
  // Two different hashes of the same string stand in for it as the key, so the cache need not keep
  // the whole SVG text.
  uint64_t fnv = 1469598103934665603ull;
  for (char c : sized) fnv = (fnv ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  const std::pair<uint64_t, uint64_t> key(fnv, std::hash<std::string>{}(sized));
  auto it = drawings_.find(key);
  if (it != drawings_.end()) return it->second;
  Image img;
  // Failure is assumed until something is drawn or the part turns out to cover nothing.
  img.failed = true;
  RsvgHandle* handle = render::openKeptSvg(svg);
  if (handle) {
    // The part's document is 100 by 100 with the page's view box: its
    // bounds come in those units, measured in a viewport of that size.
    RsvgRectangle unit = {0, 0, 100, 100}, ink{}, logical{};
    RsvgRectangle page = {0, 0, pageWidth, pageHeight};
    // Only what the part covers (with a point of air for smoothed edges).
    bool measured =
        rsvg_handle_get_geometry_for_layer(handle, nullptr, &unit, &ink, &logical, nullptr);
    // librsvg leaves images out of the ink (an embedded photo has none): the
    // logical box holds them.
    ink = unite(ink, logical);
    // reach widens the box by a share of its longer side: 20 by 10 with a reach of 0.5 grows by 10
    // on each side, to 40 by 30. An empty box stays empty.
    const double beyond = reach * std::max(ink.width, ink.height);
    ink = {ink.x - beyond, ink.y - beyond, ink.width + 2 * beyond, ink.height + 2 * beyond};
    // A part that covers nothing (a title, an empty link) draws nothing.
    if (measured && !(ink.width > 0 && ink.height > 0)) img.failed = false;
    if (measured && ink.width > 0 && ink.height > 0) {
      // From the 100-unit space to points, rounded outwards: on a page 600 wide, ink from 10 to 15
      // spans 60 to 90 and becomes 59 to 91.
      double sx = pageWidth / 100, sy = pageHeight / 100;
      // Art past the page's edge is kept for the bleed, up to the widest
      // bleed a page gets.
      const double m = kMaxBleed;
      double x0 = std::max(-m, std::floor(ink.x * sx) - 1),
             y0 = std::max(-m, std::floor(ink.y * sy) - 1);
      double x1 = std::min(pageWidth + m, std::ceil((ink.x + ink.width) * sx) + 1),
             y1 = std::min(pageHeight + m, std::ceil((ink.y + ink.height) * sy) + 1);
      RsvgRectangle area = {x0, y0, x1 - x0, y1 - y0};
      // The number is reserved only now, so a part that draws nothing takes none.
      int object = out_.reserve();
      if (raster(handle, page, area, object)) {
        // The area is kept with the image, in page points, because the pixels cover just that
        // piece of the page.
        img = {object,     "Im" + std::to_string(images_.size() + drawings_.size()),
               area.x,     area.y,
               area.width, area.height};
      } else {
        out_.object(object, "null");
      }
    }
    g_object_unref(handle);
  }
  return drawings_.emplace(key, img).first->second;
}

}  // namespace host::pdf
