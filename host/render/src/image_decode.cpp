// TIFF images (libtiff, CMYK ones converted by its RGBA reader) and PDF pages
// (poppler, drawn as vectors) for placed art.
#include <poppler.h>
#include <tiffio.h>

#include "image_cache.h"

namespace host::render {

cairo_surface_t* loadTiff(const std::string& path) {
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
  TIFF* tif = TIFFOpen(path.c_str(), "r");
  if (tif == nullptr) return nullptr;
  uint32_t w = 0, h = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
  cairo_surface_t* surface = nullptr;
  if (w > 0 && h > 0 && w <= 32768 && h <= 32768) {
    surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h));
    // ARGB32 rows of a width are exactly 4 bytes a pixel, as libtiff writes them.
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS || px == nullptr ||
        cairo_image_surface_get_stride(surface) != static_cast<int>(w) * 4 ||
        TIFFReadRGBAImageOriented(tif, w, h, px, ORIENTATION_TOPLEFT, 0) != 1) {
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

}  // namespace host::render
