// What placing needs to know of an image file: its kind and its size.
#pragma once

#include <optional>
#include <string>

namespace host::image {

enum class Format { Png, Jpeg, Svg };

struct ImageInfo {
  Format format = Format::Png;
  // The placed size in points: pixels at the file's resolution, 72 per inch
  // when it names none (SVG lengths at 72 per inch, a CSS pixel as a point).
  double widthPt = 0, heightPt = 0;
  int pixelWidth = 0, pixelHeight = 0;  // raster files only
};

// Sides beyond this many pixels (or points) are taken as a broken file.
inline constexpr double kMaxImageSide = 1 << 20;

// Reads the header of the file. A missing, unreadable or unknown file, or one
// with an empty or absurd size, gives nothing.
std::optional<ImageInfo> probeImage(const std::string& path);

// The kind of a file by its first bytes, or nothing.
std::optional<Format> sniffFormat(const std::string& path);

}  // namespace host::image
