// Decoded images for drawing, kept while one output is made. Each raster
// carries its file as cairo's unique id, so that a PDF embeds one image object
// per file however many pages draw it, even after the cache let it go. The
// decoded pixels are bounded: a run through a photo a record stays flat.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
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
  int width = 0, height = 0;             // pixels of a raster image, as stored
  int orientation = 1;                   // that turns them upright (image::ImageInfo)
  double pageWidth = 0, pageHeight = 0;  // points of the PDF page
  uint64_t lastUse = 0;
  size_t bytes = 0;  // of the decoded pixels
  bool drawable() const { return surface || svg || pdf; }
};

// Decoders of image_decode.cpp, the pixels as stored. Null when the file
// cannot be decoded.
cairo_surface_t* loadTiff(const std::string& path);
PopplerPage* loadPdfPage(const std::string& path, double* width, double* height);

class ImageCache {
 public:
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;
  explicit ImageCache(size_t budget = size_t{256} << 20) : budget_(budget) {}
  ~ImageCache();
  // Null when the file is missing or cannot be decoded. The image stays valid
  // until the next call.
  const LoadedImage* get(const std::string& path);

 private:
  static void release(LoadedImage& img);
  // Lets the least recently used images go until the pixels fit the budget.
  void trim(const std::string& keep);

  std::map<std::string, std::unique_ptr<LoadedImage>> images_;
  size_t budget_;
  size_t held_ = 0;
  uint64_t clock_ = 0;
};

}  // namespace host::render
