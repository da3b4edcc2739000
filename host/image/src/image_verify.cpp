// Whole-file decoding, a row (or strip) at a time, to find damage that the
// header does not show: a file cut short, a broken compressed stream.
#include <png.h>
#include <tiffio.h>

#include <vector>

#include "formats.h"

namespace host::image {

namespace {

// libpng does not allow this handler to return; the jump goes back to the setjmp in decodesPng.
void pngFail(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void pngQuiet(png_structp, png_const_charp) {}

bool decodesPng(FILE* f) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngQuiet);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  // Lives outside the setjmp block, so its memory is released normally on return even after an
  // error jumps out of the reading.
  std::vector<png_byte> row;
  volatile bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_read_info(png, info);
    // Gives 7 for an interlaced picture and 1 otherwise. It has to precede png_read_update_info,
    // and the row size is asked for after that, so that the buffer fits the rows libpng delivers.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    row.resize(png_get_rowbytes(png, info));
    const png_uint_32 height = png_get_image_height(png, info);
    for (int pass = 0; pass < passes; ++pass)
      for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, row.data(), nullptr);
    // Reads on to the end of the file, so damage after the last row is found too.
    png_read_end(png, nullptr);
    ok = true;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return ok;
}

bool decodesJpeg(FILE* f) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegFail;
  err.mgr.emit_message = jpegQuiet;
  std::vector<JSAMPLE> row;
  volatile bool ok = false;
  jpeg_create_decompress(&cinfo);
  if (setjmp(err.jump) == 0) {
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    // The output sizes are settled by jpeg_start_decompress, so the buffer cannot be sized
    // earlier.
    row.resize(static_cast<size_t>(cinfo.output_width) * cinfo.output_components);
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW r = row.data();
      jpeg_read_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_decompress(&cinfo);
    // A premature end is only a warning to libjpeg, which fills the rest grey.
    ok = err.mgr.num_warnings == 0;
  }
  jpeg_destroy_decompress(&cinfo);
  return ok;
}

bool decodesTiff(const std::string& path) {
  quietTiff();
  TIFF* tif = TIFFOpen(path.c_str(), "r");
  if (tif == nullptr) return false;
  bool ok = true;
  const bool tiled = TIFFIsTiled(tif) != 0;
  // A TIFF is stored in tiles or in strips, and the buffer holds one full piece of either kind.
  // The pieces are decoded into it in turn, each overwriting the last.
  const tmsize_t size = tiled ? TIFFTileSize(tif) : TIFFStripSize(tif);
  const uint32_t pieces = tiled ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
  if (size <= 0) ok = false;
  std::vector<unsigned char> buffer(ok ? static_cast<size_t>(size) : 0);
  for (uint32_t i = 0; ok && i < pieces; ++i) {
    const tmsize_t n = tiled ? TIFFReadEncodedTile(tif, i, buffer.data(), size)
                             : TIFFReadEncodedStrip(tif, i, buffer.data(), size);
    // libtiff returns -1 for a piece it cannot decode, which ends the loop.
    ok = n >= 0;
  }
  TIFFClose(tif);
  return ok;
}

}  // namespace

// Probing first means that a missing, unknown or oversized file is turned down with its own
// reason, and that the pixel limit applies before any row is decoded.
std::string verifyImage(const std::string& path) {
  Probe p = probeImageFile(path);
  if (!p.info) return p.problem;
  bool ok = true;
  switch (p.info->format) {
    case Format::kPng:
    case Format::kJpeg: {
      File f(std::fopen(path.c_str(), "rb"));
      // The file is opened anew after the probe, so it may have gone in the meantime; a failed
      // open counts as damage.
      ok = f && (p.info->format == Format::kPng ? decodesPng(f.get()) : decodesJpeg(f.get()));
      break;
    }
    case Format::kTiff:
      ok = decodesTiff(path);
      break;
    case Format::kSvg:
    case Format::kPdf:
      break;  // read whole by their probes
  }
  if (ok) return {};
  return std::string("cannot be read as ") + formatName(p.info->format) + " (the file is damaged)";
}

}  // namespace host::image
