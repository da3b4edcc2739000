// How a picture is placed in its box: fitted by the box's aspect rule, and
// turned by its EXIF orientation (phones and cameras store a portrait picture
// as landscape pixels and say in the EXIF block how to turn it, as every
// viewer does).
#include <algorithm>
#include <cstring>

#include "host/image/image_info.h"

namespace host::image {

UnitMap orientationMap(int orientation) {
  switch (orientation) {
    case 2:
      return {-1, 0, 0, 1, 1, 0};
    case 3:
      return {-1, 0, 0, -1, 1, 1};
    case 4:
      return {1, 0, 0, -1, 0, 1};
    case 5:
      return {0, 1, 1, 0, 0, 0};
    case 6:
      return {0, 1, -1, 0, 1, 0};
    case 7:
      return {0, -1, -1, 0, 1, 1};
    case 8:
      return {0, -1, 1, 0, 0, 1};
    default:
      return {};
  }
}

ImageFit fitImage(std::string_view par, double x, double y, double bw, double bh, double W,
                  double H) {
  ImageFit f{bw / W, bh / H, x, y};
  if (par.substr(0, 4) == "none") return f;
  f.slice = par.find("slice") != std::string_view::npos;
  const double s = f.slice ? std::max(f.sx, f.sy) : std::min(f.sx, f.sy);
  double fx = 0.5, fy = 0.5;
  if (par.find("xMin") != std::string_view::npos) fx = 0;
  if (par.find("xMax") != std::string_view::npos) fx = 1;
  if (par.find("YMin") != std::string_view::npos) fy = 0;
  if (par.find("YMax") != std::string_view::npos) fy = 1;
  f.ox = x + (bw - W * s) * fx;
  f.oy = y + (bh - H * s) * fy;
  f.sx = f.sy = s;
  return f;
}

int exifOrientation(const unsigned char* data, size_t size) {
  static const unsigned char kSignature[6] = {'E', 'x', 'i', 'f', 0, 0};
  if (data == nullptr || size < sizeof kSignature ||
      std::memcmp(data, kSignature, sizeof kSignature) != 0)
    return 1;
  // The rest is laid out as a TIFF file, in either byte order: offsets count
  // from its header.
  const unsigned char* tiff = data + sizeof kSignature;
  const size_t n = size - sizeof kSignature;
  if (n < 8) return 1;
  const bool little = tiff[0] == 'I' && tiff[1] == 'I';
  if (!little && !(tiff[0] == 'M' && tiff[1] == 'M')) return 1;
  auto u16 = [&](size_t at) {
    return little ? unsigned(tiff[at]) | unsigned(tiff[at + 1]) << 8
                  : unsigned(tiff[at]) << 8 | unsigned(tiff[at + 1]);
  };
  auto u32 = [&](size_t at) {
    return uint32_t(u16(little ? at + 2 : at)) << 16 | u16(little ? at : at + 2);
  };
  if (u16(2) != 42) return 1;
  const uint32_t ifd = u32(4);
  if (ifd < 8 || size_t{ifd} + 2 > n) return 1;
  const size_t entries = u16(ifd);
  for (size_t i = 0; i < entries; ++i) {
    const size_t at = ifd + 2 + i * 12;
    if (at + 12 > n) return 1;  // a directory cut short
    if (u16(at) != 0x0112) continue;
    // One SHORT, its value in the entry itself.
    const unsigned type = u16(at + 2), value = u16(at + 8);
    return type == 3 && u32(at + 4) >= 1 && value >= 1 && value <= 8 ? int(value) : 1;
  }
  return 1;
}

}  // namespace host::image
