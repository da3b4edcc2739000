// Decoded images for drawing, kept while one output is made.
#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <string>

typedef struct _RsvgHandle RsvgHandle;

namespace host::render {

struct LoadedImage {
  cairo_surface_t* surface = nullptr;  // PNG and JPEG
  RsvgHandle* svg = nullptr;           // SVG
  int width = 0, height = 0;           // pixels of a raster image
};

class ImageCache {
 public:
  ImageCache() = default;
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;
  ~ImageCache();
  // Null when the file is missing or cannot be decoded.
  const LoadedImage* get(const std::string& path);

 private:
  std::map<std::string, std::unique_ptr<LoadedImage>> images_;
};

}  // namespace host::render
