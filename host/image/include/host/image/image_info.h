// What placing needs to know of an image file: its kind and its size, and why
// a file cannot be placed when it cannot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host::image {

enum class Format { kPng, kJpeg, kSvg, kTiff, kPdf };

struct ImageInfo {
  Format format = Format::kPng;
  // The placed size in points: pixels at the file's resolution, 72 per inch
  // when it names none (SVG lengths at 72 per inch, a CSS pixel as a point;
  // a PDF's first page at its own size). Of the picture as viewers show it,
  // upright, as are the pixel sizes.
  double widthPt = 0, heightPt = 0;
  int pixelWidth = 0, pixelHeight = 0;  // raster files only
  // How the stored pixels are to be turned to stand upright, numbered as EXIF
  // numbers it (a JPEG's EXIF block, a TIFF's own tag): 1 as stored, 2 mirrored
  // left to right, 3 a half turn, 4 mirrored top to bottom, 5 mirrored about
  // the diagonal from the top left, 6 a quarter turn clockwise, 7 mirrored
  // about the other diagonal, 8 a quarter turn anticlockwise. From 5 on the
  // stored pixels are pixelHeight wide and pixelWidth high.
  int orientation = 1;
};

// Whether the orientation turns the picture by a quarter, so that its stored
// width is the height it is seen at.
inline bool turnsSides(int orientation) {
  return orientation >= 5 && orientation <= 8;
}

// The map from the stored picture to the upright one, both as the unit square
// with y down: upright = (a x + c y + tx, b x + d y + ty). The identity for
// values other than 2 to 8.
struct UnitMap {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};
UnitMap orientationMap(int orientation);

// Where a picture W by H (upright) sits in an image's box x, y, bw, bh by the
// image's preserveAspectRatio (par): its scales and origin. slice says that
// the picture overflows the box, which clips it.
struct ImageFit {
  double sx, sy, ox, oy;
  bool slice = false;
};
ImageFit fitImage(std::string_view par, double x, double y, double bw, double bh, double W,
                  double H);

// The orientation an EXIF block names (the payload of a JPEG's APP1 segment,
// from its "Exif" signature on): the Orientation tag of its first directory,
// 1 when there is none or the block is damaged. Reads only within the block.
int exifOrientation(const unsigned char* data, size_t size);

// Sides beyond this many pixels (or points) are taken as a broken file.
inline constexpr double kMaxImageSide = 1 << 20;

// Raster images with more pixels than this are refused before they are
// decoded, so that a small file claiming a huge image cannot take the memory.
// A setting of the process; 100 megapixels unless changed.
inline constexpr uint64_t kDefaultMaxPixels = 100'000'000;
void setMaxPixels(uint64_t pixels);
uint64_t maxPixels();

// Reads the header of the file. A missing, unreadable or unknown file, one
// with an empty or absurd size, or one over the pixel limit gives nothing.
std::optional<ImageInfo> probeImage(const std::string& path);

// The same with the reason when nothing can be placed: problem is a phrase
// that follows the file's name ("is missing", "is not an image file (PNG,
// JPEG, TIFF, SVG or PDF)", "is 20000 x 20000 pixels, over the limit of 100
// megapixels", ...), empty when info is set.
struct Probe {
  std::optional<ImageInfo> info;
  std::string problem;
};
Probe probeImageFile(const std::string& path);

// Decodes the whole file, a row at a time (memory stays that of a row), to
// find damage the header does not show. Empty when the file draws, else the
// reason as probeImageFile gives it.
std::string verifyImage(const std::string& path);

// The header of a JPEG held in memory (an image embedded in an SVG), as
// probeImage reads a file's; nothing when it is no JPEG or an absurd one.
std::optional<ImageInfo> probeJpegData(std::string_view bytes);

// The kind of a file by its first bytes, or nothing.
std::optional<Format> sniffFormat(const std::string& path);

}  // namespace host::image
