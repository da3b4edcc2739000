// PNG files read back as 8-bit RGBA over white, with libpng.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace host::testing {

// Decodes a PNG into rows packed top to bottom without padding, so pixel (x, y) starts at byte (y
// * width + x) * 4.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

inline bool readPng(const std::string& path, Pixels* out) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  // Must be set before PNG_IMAGE_SIZE, which works out the buffer from it: 4 bytes a pixel.
  img.format = PNG_FORMAT_RGBA;
  out->width = static_cast<int>(img.width);
  out->height = static_cast<int>(img.height);
  out->rgba.resize(PNG_IMAGE_SIZE(img));
  png_color white = {255, 255, 255};
  bool ok = png_image_finish_read(&img, &white, out->rgba.data(), 0, nullptr) != 0;
  png_image_free(&img);
  return ok;
}

}  // namespace host::testing
