// Sizes of TIFF images (libtiff) and of a PDF's first page (poppler).
#include <poppler.h>
#include <tiffio.h>

#include <mutex>

#include "formats.h"

namespace host::image {

// libtiff keeps its handlers per process, so one setting serves the whole run; call_once lets the
// first probes come from several threads at once.
void quietTiff() {
  static std::once_flag once;
  std::call_once(once, [] {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
  });
}

std::optional<ImageInfo> probeTiff(const std::string& path) {
  quietTiff();
  TIFF* tif = TIFFOpen(path.c_str(), "r");
  if (tif == nullptr) return std::nullopt;
  uint32_t w = 0, h = 0;
  float resX = 0, resY = 0;
  uint16_t unit = RESUNIT_INCH, orientation = ORIENTATION_TOPLEFT;
  // Both size tags must be there. The result is tested only after TIFFClose, so the handle is
  // released on either path.
  const bool sized = TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w) == 1 &&
                     TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h) == 1;
  if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &resX) != 1) resX = 0;
  if (TIFFGetField(tif, TIFFTAG_YRESOLUTION, &resY) != 1) resY = 0;
  TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
  TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
  TIFFClose(tif);
  if (!sized) return std::nullopt;
  ImageInfo out;
  out.format = Format::kTiff;
  // The tags are unsigned 32-bit values; held at 2^30 they still fit an int, where 3000000000
  // would turn negative.
  out.pixelWidth = static_cast<int>(std::min<uint32_t>(w, 1u << 30));
  out.pixelHeight = static_cast<int>(std::min<uint32_t>(h, 1u << 30));
  double dpiX = 72, dpiY = 72;
  // Without two positive resolutions in a real unit the image counts as 72 per inch, one pixel to
  // a point. With 118.11 pixels per centimetre, dpiX is 300 and 2480 pixels become 595.2 points.
  if (resX > 0 && resY > 0 && (unit == RESUNIT_INCH || unit == RESUNIT_CENTIMETER)) {
    dpiX = unit == RESUNIT_INCH ? resX : resX * 2.54;
    dpiY = unit == RESUNIT_INCH ? resY : resY * 2.54;
  }
  out.widthPt = out.pixelWidth * 72.0 / dpiX;
  out.heightPt = out.pixelHeight * 72.0 / dpiY;
  // TIFF numbers its orientations as EXIF does (EXIF took them from it).
  orient(&out, orientation);
  return out;
}

// GLib makes a URI only from an absolute path, so a relative one ends here with no result.
std::optional<ImageInfo> probePdf(const std::string& path) {
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (uri == nullptr) return std::nullopt;
  GError* error = nullptr;
  PopplerDocument* doc = poppler_document_new_from_file(uri, nullptr, &error);
  g_free(uri);
  if (error) g_error_free(error);
  if (doc == nullptr) return std::nullopt;
  // Stays empty when the document opens but has no first page.
  std::optional<ImageInfo> out;
  if (PopplerPage* page = poppler_document_get_page(doc, 0)) {
    ImageInfo info;
    info.format = Format::kPdf;
    poppler_page_get_size(page, &info.widthPt, &info.heightPt);
    out = info;
    g_object_unref(page);
  }
  g_object_unref(doc);
  return out;
}

}  // namespace host::image
