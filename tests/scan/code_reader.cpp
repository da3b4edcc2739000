/*
 * Reads codes back from drawn output with zxing-cpp. A PNG file or a document is first turned into
 * a cairo image surface, and both paths end in ReadSurface, which searches once for matrix codes
 * and then once per linear format. Hits are gathered in one list without repeats, which Describe
 * can turn into text.
 */
#include "code_reader.h"

#include <cairo.h>

// Has to precede the ZXing header: it makes Result::text() return a UTF-8 std::string, which the
// comparison and the copy into ReadCode rely on.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <cmath>

#include "host/render/render.h"

namespace code_reader {

std::vector<ReadCode> ReadSurface(cairo_surface_t* surface) {
  // Pending drawing must reach the pixel buffer before it is read directly.
  cairo_surface_flush(surface);
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return {};
  // Both are 32-bit words of native byte order: B, G, R, X in memory here.
  const ZXing::ImageView image(cairo_image_surface_get_data(surface),
                               cairo_image_surface_get_width(surface),
                               cairo_image_surface_get_height(surface), ZXing::ImageFormat::BGRX,
                               cairo_image_surface_get_stride(surface));
  std::vector<ReadCode> out;
  // Adds a result unless the same format and text are already there, so a code drawn twice is
  // listed once, with the bytes and ECI flag of its first hit.
  auto keep = [&](const ZXing::Result& r) {
    if (!r.isValid()) return;
    for (const ReadCode& k : out)
      if (k.format == ZXing::ToString(r.format()) && k.text == r.text()) return;
    ReadCode c;
    c.format = ZXing::ToString(r.format());
    c.text = r.text();
    c.bytes.assign(r.bytes().begin(), r.bytes().end());
    c.eci = r.hasECI();
    out.push_back(std::move(c));
  };
  ZXing::DecodeHints hints;
  hints.setTryHarder(true);
  hints.setFormats(ZXing::BarcodeFormat::MatrixCodes);
  for (const ZXing::Result& r : ZXing::ReadBarcodes(image, hints)) keep(r);
  // zxing-cpp 1.4 asserts when it merges one linear code found on several
  // lines with many symbols allowed: one of each linear format, one at a time.
  for (ZXing::BarcodeFormat f : ZXing::BarcodeFormats(ZXing::BarcodeFormat::LinearCodes)) {
    hints.setFormats(f);
    keep(ZXing::ReadBarcode(image, hints));
  }
  return out;
}

std::vector<ReadCode> ReadPng(const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  std::vector<ReadCode> out;
  // On failure cairo returns a surface in an error state rather than null, so the status is what
  // tells, and destroying it is valid either way.
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) out = ReadSurface(surface);
  cairo_surface_destroy(surface);
  return out;
}

std::vector<ReadCode> ReadDocument(const host::Document& doc, double dpi) {
  // Document lengths are in points, 72 to the inch. At 300 dpi a width of 200 is 833.3 pixels,
  // rounded up to 834 so that the edge is not cut off.
  const double scale = dpi / 72.0;
  const int width = static_cast<int>(std::ceil(doc.width * scale));
  const int height = static_cast<int>(std::ceil(doc.height * scale));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  // A new RGB24 surface is black; without the white ground dark codes would not show.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, scale, scale);
  host::render::drawDocument(cr, doc);
  cairo_destroy(cr);
  std::vector<ReadCode> out = ReadSurface(surface);
  cairo_surface_destroy(surface);
  return out;
}

std::string Describe(const std::vector<ReadCode>& codes) {
  std::string s = std::to_string(codes.size()) + " code(s) read";
  for (const ReadCode& c : codes) s += "\n  " + c.format + " \"" + c.text + "\"";
  return s;
}

}  // namespace code_reader
