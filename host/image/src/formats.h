// Pieces the readers of the image library share.
#pragma once

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "host/image/image_info.h"

namespace host::image {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// libjpeg's errors end in a longjmp to jump; its messages are not printed.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};
[[noreturn]] void jpegFail(j_common_ptr cinfo);
void jpegQuiet(j_common_ptr cinfo, int level);

// The orientation of the first EXIF block among a JPEG's saved markers, 1
// when there is none.
int jpegOrientation(jpeg_saved_marker_ptr markers);
// Sets the orientation (1 for values out of range) and turns the sizes,
// which come as stored, to those of the upright picture.
void orient(ImageInfo* info, int orientation);

// Sizes from the headers, not yet judged against the limits.
std::optional<ImageInfo> probeTiff(const std::string& path);
std::optional<ImageInfo> probePdf(const std::string& path);

// Why the path cannot be opened as a regular file, or empty.
std::string fileProblem(const std::string& path);
const char* formatName(Format f);

// libtiff's messages are answers here, not lines on standard error.
void quietTiff();

}  // namespace host::image
