// Photos as phones and cameras store them: landscape pixels and an EXIF
// block that says how to turn them upright. The picture is blue with a red
// square in its stored top left corner, so that where the square lands shows
// how a reader turned it. Written with libjpeg and libtiff directly.
#pragma once

#include <jpeglib.h>
#include <tiffio.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct StoredPhoto {
  int orientation = 0;  // 0: no EXIF block (no Orientation tag in a TIFF)
  bool littleEndian = false;
  int width = 60, height = 40;  // stored pixels
  // JFIF dots per inch along the stored rows and columns; 0: no JFIF segment,
  // as phones write them (72 per inch to readers).
  unsigned dpiX = 0, dpiY = 0;
  // When set, this APP1 payload in place of the EXIF block.
  std::string app1;
};

inline constexpr uint8_t kPhotoRed[3] = {230, 20, 20};
inline constexpr uint8_t kPhotoBlue[3] = {40, 60, 200};

// An EXIF block as cameras write it: the signature, a TIFF header and a first
// directory holding the camera's make (its text outside the entry) and then
// the orientation.
inline std::string ExifBlock(int orientation, bool little) {
  std::string b("Exif\0\0", 6);
  auto u16 = [&](unsigned v) {
    const char lo = static_cast<char>(v & 0xFF), hi = static_cast<char>(v >> 8 & 0xFF);
    b += little ? std::string{lo, hi} : std::string{hi, lo};
  };
  auto u32 = [&](uint32_t v) {
    u16(little ? v & 0xFFFF : v >> 16);
    u16(little ? v >> 16 : v & 0xFFFF);
  };
  b += little ? "II" : "MM";
  u16(42);
  u32(8);
  u16(2);
  u16(0x010F), u16(2), u32(6), u32(8 + 2 + 2 * 12 + 4);  // Make, ASCII, at its offset
  u16(0x0112), u16(3), u32(1), u16(static_cast<unsigned>(orientation)), u16(0);
  u32(0);  // no next directory
  b += std::string("Phone\0", 6);
  return b;
}

inline uint8_t PhotoChannel(const StoredPhoto& p, int x, int y, int c) {
  return x < p.width / 3 && y < p.height / 2 ? kPhotoRed[c] : kPhotoBlue[c];
}

inline bool WriteJpegPhoto(const std::string& path, const StoredPhoto& p) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  c.image_width = static_cast<JDIMENSION>(p.width);
  c.image_height = static_cast<JDIMENSION>(p.height);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 95, TRUE);
  c.write_JFIF_header = p.dpiX > 0 ? TRUE : FALSE;
  c.density_unit = 1;
  c.X_density = static_cast<UINT16>(p.dpiX);
  c.Y_density = static_cast<UINT16>(p.dpiY);
  jpeg_start_compress(&c, TRUE);
  const std::string app1 = !p.app1.empty() ? p.app1
                           : p.orientation ? ExifBlock(p.orientation, p.littleEndian)
                                           : "";
  if (!app1.empty())
    jpeg_write_marker(&c, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(app1.data()),
                      static_cast<unsigned>(app1.size()));
  std::vector<JSAMPLE> row(static_cast<size_t>(p.width) * 3);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x)
      for (int k = 0; k < 3; ++k) row[static_cast<size_t>(x) * 3 + k] = PhotoChannel(p, x, y, k);
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return std::fclose(f) == 0;
}

// The same picture as an RGB TIFF, the orientation in its own tag.
inline bool WriteTiffPhoto(const std::string& path, const StoredPhoto& p) {
  TIFF* t = TIFFOpen(path.c_str(), "w");
  if (t == nullptr) return false;
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(p.width));
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(p.height));
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(p.height));
  if (p.orientation) TIFFSetField(t, TIFFTAG_ORIENTATION, p.orientation);
  std::vector<uint8_t> row(static_cast<size_t>(p.width) * 3);
  bool ok = true;
  for (int y = 0; y < p.height && ok; ++y) {
    for (int x = 0; x < p.width; ++x)
      for (int k = 0; k < 3; ++k) row[static_cast<size_t>(x) * 3 + k] = PhotoChannel(p, x, y, k);
    ok = TIFFWriteScanline(t, row.data(), static_cast<uint32_t>(y), 0) == 1;
  }
  TIFFClose(t);
  return ok;
}
