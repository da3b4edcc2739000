// TIFF images (libtiff, CMYK ones converted by its RGBA reader) and PDF pages
// (poppler, drawn as vectors) for placed art.
#include <poppler.h>
#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "host/image/image_info.h"
#include "host/render/render.h"
#include "image_cache.h"

namespace host::render {

cairo_surface_t* loadTiff(const std::string& path) {
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
  TIFF* tif = TIFFOpen(path.c_str(), "r");
  if (tif == nullptr) return nullptr;
  uint32_t w = 0, h = 0;
  uint16_t orientation = ORIENTATION_TOPLEFT;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
  // Asked for in the file's own orientation, libtiff gives the rows as they
  // are stored; the writers turn them as the probe says. (Asked for upright,
  // it would mirror the quarter turns rather than turn them.)
  TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
  cairo_surface_t* surface = nullptr;
  if (w > 0 && h > 0 && w <= 32768 && h <= 32768) {
    surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h));
    // ARGB32 rows of a width are exactly 4 bytes a pixel, as libtiff writes them.
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS || px == nullptr ||
        cairo_image_surface_get_stride(surface) != static_cast<int>(w) * 4 ||
        TIFFReadRGBAImageOriented(tif, w, h, px, orientation, 0) != 1) {
      cairo_surface_destroy(surface);
      surface = nullptr;
    } else {
      // libtiff's pixels are ABGR (red lowest) with alpha premultiplied; cairo's ARGB.
      for (size_t i = 0, n = size_t{w} * h; i < n; ++i) {
        const uint32_t p = px[i];
        px[i] = (TIFFGetA(p) << 24) | (TIFFGetR(p) << 16) | (TIFFGetG(p) << 8) | TIFFGetB(p);
      }
      cairo_surface_mark_dirty(surface);
    }
  }
  TIFFClose(tif);
  return surface;
}

PopplerPage* loadPdfPage(const std::string& path, double* width, double* height) {
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (uri == nullptr) return nullptr;
  GError* error = nullptr;
  PopplerDocument* doc = poppler_document_new_from_file(uri, nullptr, &error);
  g_free(uri);
  if (error) g_error_free(error);
  if (doc == nullptr) return nullptr;
  // The page keeps its document alive.
  PopplerPage* page = poppler_document_get_page(doc, 0);
  g_object_unref(doc);
  if (page != nullptr) poppler_page_get_size(page, width, height);
  return page;
}

namespace {

// ARGB32 pixels (premultiplied) as 8-bit RGB and alpha planes, unpremultiplied.
void planes(cairo_surface_t* s, ImagePixels* out) {
  cairo_surface_flush(s);
  out->width = cairo_image_surface_get_width(s);
  out->height = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const size_t n = static_cast<size_t>(out->width) * static_cast<size_t>(out->height);
  out->rgb.assign(n * 3, '\0');
  out->alpha.assign(n, '\0');
  bool opaque = true;
  for (int y = 0; y < out->height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < out->width; ++x) {
      const uint32_t p = row[x];
      const unsigned a = p >> 24;
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(out->width) + x;
      auto un = [a](unsigned c) { return static_cast<char>(a == 0 ? 0 : (c * 255 + a / 2) / a); };
      out->rgb[i * 3] = un((p >> 16) & 0xFF);
      out->rgb[i * 3 + 1] = un((p >> 8) & 0xFF);
      out->rgb[i * 3 + 2] = un(p & 0xFF);
      out->alpha[i] = static_cast<char>(a);
      opaque = opaque && a == 255;
    }
  }
  if (opaque) out->alpha.clear();
}

}  // namespace

bool imagePixels(const std::string& path, double widthPt, double heightPt, ImagePixels* out) {
  const std::optional<image::ImageInfo> info = image::probeImage(path);
  if (!info) return false;
  if (info->format == image::Format::kTiff) {
    cairo_surface_t* s = loadTiff(path);
    if (s == nullptr) return false;
    planes(s, out);
    out->orientation = info->orientation;
    cairo_surface_destroy(s);
    return true;
  }
  if (info->format != image::Format::kPdf) return false;
  double w = 0, h = 0;
  PopplerPage* page = loadPdfPage(path, &w, &h);
  if (page == nullptr || !(w > 0 && h > 0)) {
    if (page != nullptr) g_object_unref(page);
    return false;
  }
  // Drawn at 300 per inch of its placed size, as vector images are.
  const double sx = std::max(widthPt, 1.0) * 300 / 72 / w,
               sy = std::max(heightPt, 1.0) * 300 / 72 / h;
  const int pw = static_cast<int>(std::ceil(w * sx)), ph = static_cast<int>(std::ceil(h * sy));
  if (pw <= 0 || ph <= 0 ||
      static_cast<uint64_t>(pw) * static_cast<uint64_t>(ph) > image::maxPixels()) {
    g_object_unref(page);
    return false;
  }
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, sx, sy);
  poppler_page_render_for_printing(page, cr);
  cairo_destroy(cr);
  g_object_unref(page);
  const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
  if (ok) planes(s, out);
  cairo_surface_destroy(s);
  return ok;
}

}  // namespace host::render
