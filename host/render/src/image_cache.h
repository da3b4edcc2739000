// Decoded images for drawing, kept while one output is made.
#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <string>

typedef struct _RsvgHandle RsvgHandle;
typedef struct _PopplerPage PopplerPage;

namespace host::render {

struct LoadedImage {
  cairo_surface_t* surface = nullptr;    // PNG, JPEG and TIFF
  RsvgHandle* svg = nullptr;             // SVG
  PopplerPage* pdf = nullptr;            // a PDF's first page
  int width = 0, height = 0;             // pixels of a raster image
  double pageWidth = 0, pageHeight = 0;  // points of the PDF page
  bool drawable() const { return surface || svg || pdf; }
};

// Decoders of image_decode.cpp. Null when the file cannot be decoded.
cairo_surface_t* loadTiff(const std::string& path);
PopplerPage* loadPdfPage(const std::string& path, double* width, double* height);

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
