/*
 * Finds out what kind of image a file is and how large it would be placed, without decoding raster
 * pixels. probeImageFile drives the work: it checks that the path is a readable regular file,
 * picks the format from the first bytes, hands over to that format's probe, and then judges the
 * sizes against the pixel limit and the side limit. The PNG and JPEG probes turn library errors
 * into empty results through setjmp and longjmp. The probes only report sizes, so whoever calls
 * one directly has to judge them, as probeJpegData does for its own.
 */
#include "host/image/image_info.h"

#include <jpeglib.h>
#include <librsvg/rsvg.h>
#include <png.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "formats.h"

namespace host::image {

namespace {

// Atomic, so the limit may be changed while other threads are probing.
std::atomic<uint64_t> maxPixels_{kDefaultMaxPixels};

// Written as positive tests, so a NaN fails as well: each comparison with it is false. A side of
// exactly kMaxImageSide still passes.
bool sane(double w, double h) {
  return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide;
}

// A broken file is an answer (nothing placed), not a message on stderr.
void pngFail(png_structp png, png_const_charp) {
  // libpng requires that its error handler does not return; the jump lands in the setjmp of the
  // function that is reading.
  png_longjmp(png, 1);
}
void pngQuiet(png_structp, png_const_charp) {}

std::optional<ImageInfo> probePng(FILE* f) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngQuiet);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return std::nullopt;
  }
  // Plain values only between setjmp and a longjmp from libpng.
  png_uint_32 w = 0, h = 0, resX = 0, resY = 0;
  int unit = 0;
  // Volatile because it changes after setjmp and is read after a possible longjmp, when an
  // ordinary local could hold an indeterminate value.
  volatile bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_read_info(png, info);
    w = png_get_image_width(png, info);
    h = png_get_image_height(png, info);
    if (!png_get_pHYs(png, info, &resX, &resY, &unit)) unit = PNG_RESOLUTION_UNKNOWN;
    ok = true;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) return std::nullopt;
  ImageInfo out;
  out.format = Format::kPng;
  // Capped at 2^30 so that the value fits an int; a side that large is still refused later.
  out.pixelWidth = static_cast<int>(std::min<png_uint_32>(w, 1u << 30));
  out.pixelHeight = static_cast<int>(std::min<png_uint_32>(h, 1u << 30));
  double dpiX = 72, dpiY = 72;
  // pHYs counts pixels per metre, and an inch is 0.0254 m. For example, 11811 per metre is about
  // 300 per inch, so 600 pixels become about 144 points. With an unknown unit the two numbers give
  // only the pixel's shape, and 72 per inch stays.
  if (unit == PNG_RESOLUTION_METER && resX > 0 && resY > 0) {
    dpiX = resX * 0.0254;
    dpiY = resY * 0.0254;
  }
  out.widthPt = out.pixelWidth * 72.0 / dpiX;
  out.heightPt = out.pixelHeight * 72.0 / dpiY;
  return out;
}

// The header of a JPEG read from the source that setSource gives libjpeg.
template <class SetSource>
std::optional<ImageInfo> probeJpegFrom(SetSource setSource) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegFail;
  err.mgr.emit_message = jpegQuiet;
  unsigned w = 0, h = 0, unit = 0, dx = 0, dy = 0;
  int orientation = 1;
  volatile bool ok = false;
  jpeg_create_decompress(&cinfo);
  if (setjmp(err.jump) == 0) {
    setSource(&cinfo);
    // libjpeg keeps each APP1 segment whole, its length as the file gives it.
    jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
    if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK) {
      w = cinfo.image_width;
      h = cinfo.image_height;
      unit = cinfo.density_unit;
      dx = cinfo.X_density;
      dy = cinfo.Y_density;
      // The marker list belongs to cinfo, so it is read before jpeg_destroy_decompress frees it.
      orientation = jpegOrientation(cinfo.marker_list);
      ok = true;
    }
  }
  jpeg_destroy_decompress(&cinfo);
  if (!ok) return std::nullopt;
  ImageInfo out;
  out.format = Format::kJpeg;
  out.pixelWidth = static_cast<int>(std::min(w, 1u << 30));
  out.pixelHeight = static_cast<int>(std::min(h, 1u << 30));
  double dpiX = 72, dpiY = 72;
  // Unit 1 is dots per inch and unit 2 dots per centimetre, so 118 per centimetre is about 300 per
  // inch. Unit 0 gives only an aspect ratio, and 72 stays.
  if (dx > 0 && dy > 0 && (unit == 1 || unit == 2)) {
    dpiX = unit == 1 ? dx : dx * 2.54;
    dpiY = unit == 1 ? dy : dy * 2.54;
  }
  out.widthPt = out.pixelWidth * 72.0 / dpiX;
  out.heightPt = out.pixelHeight * 72.0 / dpiY;
  // Comes last because each density belongs to a stored axis. A picture stored as 3000 x 2000 with
  // orientation 6 leaves as 2000 x 3000, its point sizes swapped along with it.
  orient(&out, orientation);
  return out;
}

std::optional<ImageInfo> probeJpeg(FILE* f) {
  return probeJpegFrom([f](j_decompress_ptr c) { jpeg_stdio_src(c, f); });
}

std::optional<ImageInfo> probeSvg(const std::string& path) {
  GError* error = nullptr;
  GFile* file = g_file_new_for_path(path.c_str());
  RsvgHandle* h = rsvg_handle_new_from_gfile_sync(file, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
  g_object_unref(file);
  if (!h) {
    if (error) g_error_free(error);
    return std::nullopt;
  }
  // Set before the size is asked for, since lengths in physical units are turned into pixels by
  // this value: at 72, one inch gives 72.
  rsvg_handle_set_dpi(h, 72);
  double w = 0, h2 = 0;
  gboolean has = rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &h2);
  if (!has) {
    // Only a viewBox: its size in user units.
    gboolean hasW, hasH, hasVb;
    RsvgLength lw, lh;
    RsvgRectangle vb;
    rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasVb, &vb);
    if (hasVb) {
      w = vb.width;
      h2 = vb.height;
    }
  }
  g_object_unref(h);
  // The pixel sizes stay 0 for an SVG, which is why probeImageFile applies its pixel checks to
  // raster formats alone.
  ImageInfo out;
  out.format = Format::kSvg;
  out.widthPt = w;
  out.heightPt = h2;
  return out;
}

}  // namespace

int jpegOrientation(jpeg_saved_marker_ptr markers) {
  // The first EXIF block counts, as in viewers; other APP1 blocks (XMP) do not.
  for (jpeg_saved_marker_ptr m = markers; m != nullptr; m = m->next)
    if (m->marker == JPEG_APP0 + 1 && m->data_length >= 6 &&
        std::memcmp(m->data, "Exif\0\0", 6) == 0)
      return exifOrientation(m->data, m->data_length);
  return 1;
}

void orient(ImageInfo* info, int orientation) {
  info->orientation = orientation >= 1 && orientation <= 8 ? orientation : 1;
  if (!turnsSides(info->orientation)) return;
  std::swap(info->pixelWidth, info->pixelHeight);
  std::swap(info->widthPt, info->heightPt);
}

// The cast holds because mgr is the first member of JpegError, so the err pointer given to libjpeg
// is also the address of the whole struct.
void jpegFail(j_common_ptr cinfo) {
  auto* e = reinterpret_cast<JpegError*>(cinfo->err);
  std::longjmp(e->jump, 1);
}

// Negative levels are warnings, and decodesJpeg relies on this count to find damage. Other levels
// are trace messages and are dropped.
void jpegQuiet(j_common_ptr cinfo, int level) {
  // Warnings (a file cut short among them) are counted, as libjpeg's own handler does.
  if (level < 0) ++cinfo->err->num_warnings;
}

void setMaxPixels(uint64_t pixels) {
  maxPixels_ = pixels;
}

uint64_t maxPixels() {
  return maxPixels_;
}

// Binary signatures are tried before the text search. An XML declaration at the very start is
// enough for SVG, so other XML files are also called SVG here and are left for probeSvg to judge.
// An "<svg" tag without a declaration has to begin within the first 512 bytes.
std::optional<Format> sniffFormat(const std::string& path) {
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) return std::nullopt;
  unsigned char head[512] = {};
  size_t n = std::fread(head, 1, sizeof head, f.get());
  if (n >= 8 && std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0) return Format::kPng;
  if (n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return Format::kJpeg;
  if (n >= 4 && (std::memcmp(head, "II*\0", 4) == 0 || std::memcmp(head, "MM\0*", 4) == 0))
    return Format::kTiff;
  if (n >= 5 && std::memcmp(head, "%PDF-", 5) == 0) return Format::kPdf;
  std::string_view text(reinterpret_cast<const char*>(head), n);
  if (text.find("<svg") != std::string_view::npos || text.find("<?xml") == 0) return Format::kSvg;
  return std::nullopt;
}

std::string fileProblem(const std::string& path) {
  // Only regular files: a FIFO or a device would block or never end.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR
               ? "is missing"
               : std::string("cannot be read (") + std::strerror(errno) + ")";
  if (!S_ISREG(st.st_mode)) return "is not a file";
  // Opened only to learn whether reading is permitted; the file is closed again on return.
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) return std::string("cannot be read (") + std::strerror(errno) + ")";
  return {};
}

const char* formatName(Format f) {
  switch (f) {
    case Format::kPng:
      return "PNG";
    case Format::kJpeg:
      return "JPEG";
    case Format::kSvg:
      return "SVG";
    case Format::kTiff:
      return "TIFF";
    case Format::kPdf:
      return "PDF";
  }
  return "image";
}

Probe probeImageFile(const std::string& path) {
  Probe p;
  p.problem = fileProblem(path);
  if (!p.problem.empty()) return p;
  const std::optional<Format> fmt = sniffFormat(path);
  if (!fmt) {
    p.problem = "is not an image file (PNG, JPEG, TIFF, SVG or PDF)";
    return p;
  }
  std::optional<ImageInfo> info;
  if (*fmt == Format::kSvg) {
    info = probeSvg(path);
  } else if (*fmt == Format::kTiff) {
    info = probeTiff(path);
  } else if (*fmt == Format::kPdf) {
    info = probePdf(path);
  } else {
    File f(std::fopen(path.c_str(), "rb"));
    if (f) info = *fmt == Format::kPng ? probePng(f.get()) : probeJpeg(f.get());
  }
  if (!info) {
    p.problem = std::string("cannot be read as ") + formatName(*fmt) + " (the file is damaged)";
    return p;
  }
  const bool raster = *fmt != Format::kSvg && *fmt != Format::kPdf;
  // Multiplied in 64 bits: two sides at the 2^30 cap give 2^60, which would overflow an int.
  const uint64_t pixels = uint64_t(info->pixelWidth) * uint64_t(info->pixelHeight);
  if (raster && pixels > maxPixels()) {
    // A limit of whole millions is worded in megapixels, so 100000000 reads "100 megapixels",
    // while 1500000 reads "1500000 pixels".
    p.problem =
        "is " + std::to_string(info->pixelWidth) + " x " + std::to_string(info->pixelHeight) +
        " pixels, over the limit of " +
        (maxPixels() % 1'000'000 == 0 ? std::to_string(maxPixels() / 1'000'000) + " megapixels"
                                      : std::to_string(maxPixels()) + " pixels");
    return p;
  }
  // The point sizes need their own check, since a low resolution can inflate them: 20000 pixels at
  // 1 per inch are 1440000 points, over the limit of 1048576, although the pixel count is
  // acceptable.
  if ((raster && !sane(info->pixelWidth, info->pixelHeight)) ||
      !sane(info->widthPt, info->heightPt)) {
    p.problem = "has no usable size";
    return p;
  }
  p.info = info;
  return p;
}

std::optional<ImageInfo> probeImage(const std::string& path) {
  return probeImageFile(path).info;
}

std::optional<ImageInfo> probeJpegData(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  // libjpeg reads the caller's bytes in place, so they must stay valid until this call returns.
  std::optional<ImageInfo> info = probeJpegFrom([bytes](j_decompress_ptr c) {
    jpeg_mem_src(c, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
  });
  if (info && !sane(info->pixelWidth, info->pixelHeight)) return std::nullopt;
  return info;
}

}  // namespace host::image
