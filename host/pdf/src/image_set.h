// The images of one PDF file, each embedded once however many pages place
// it: JPEG as it is (CMYK JPEG as DeviceCMYK), PNG decoded and compressed
// with its alpha as a soft mask, SVG drawn to pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "object_writer.h"

typedef struct _RsvgHandle RsvgHandle;
typedef struct _RsvgRectangle RsvgRectangle;

namespace host::pdf {

class ImageSet {
 public:
  struct Image {
    int object = 0;  // 0: the file could not be read
    std::string resource;
    // A drawing's box on the page: points from the top left corner.
    double x = 0, y = 0, width = 0, height = 0;
    bool failed = false;  // unreadable, rather than empty
    // A raster's pixels are embedded as stored; this turns them upright
    // (image::ImageInfo) where it is placed.
    int orientation = 1;
  };
  // rgbSpace: the colour space of RGB pixels ("/DeviceRGB", or a reference
  // to an ICC space), asked for when an RGB image comes.
  ImageSet(ObjectWriter& out, std::function<std::string()> rgbSpace)
      : out_(out), rgbSpace_(std::move(rgbSpace)) {}
  // widthPt, heightPt: the placed size, for drawing vector images to pixels.
  const Image& get(const std::string& path, double widthPt, double heightPt);
  // An SVG document that spans a page of this size, drawn to pixels over
  // the part it covers and reach times its larger side around (for SVG
  // parts PDF has no equivalent of). Drawings of the same text are embedded
  // once.
  const Image& drawing(const std::string& svg, double pageWidth, double pageHeight, double reach);

 private:
  bool jpeg(const std::string& path, int object);
  bool png(const std::string& path, int object);
  bool svg(const std::string& path, double widthPt, double heightPt, int object);
  bool decoded(const std::string& path, double widthPt, double heightPt, int object,
               int* orientation);
  // The area (points) of the handle's document laid into the viewport, as
  // pixels at print resolution; the object stays unwritten on failure.
  bool raster(RsvgHandle* handle, const RsvgRectangle& viewport, const RsvgRectangle& area,
              int object);
  // 8-bit pixels with `channels` colour channels and an optional alpha plane.
  void pixels(int object, int width, int height, int channels, const std::string& colour,
              const std::string& alpha);
  ObjectWriter& out_;
  std::function<std::string()> rgbSpace_;
  std::map<std::string, Image> images_;
  // By two hashes of the page size and the text, so that a long run of
  // pages with different parts does not keep every text.
  std::map<std::pair<uint64_t, uint64_t>, Image> drawings_;
};

}  // namespace host::pdf
