#include "image_cache.h"

#include <jpeglib.h>
#include <librsvg/rsvg.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/image/image_info.h"

namespace host::render {

namespace {

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};
void jpegFail(j_common_ptr c) {
  std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1);
}
void jpegQuiet(j_common_ptr, int) {}

std::vector<unsigned char> readAll(const std::string& path) {
  std::vector<unsigned char> data;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return data;
  unsigned char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
  std::fclose(f);
  return data;
}

uint32_t rgbPixel(const unsigned char* p) {
  return 0xFF000000u | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

// The naive conversion (no colour profile): each colour is what its ink and
// black leave of white.
uint32_t cmykPixel(const unsigned char* p, bool inverted) {
  auto left = [&](int i) { return uint32_t(inverted ? p[i] : 255 - p[i]); };
  const uint32_t k = left(3);
  return 0xFF000000u | ((left(0) * k / 255) << 16) | ((left(1) * k / 255) << 8) |
         (left(2) * k / 255);
}

void freeBytes(void* p) {
  delete static_cast<std::vector<unsigned char>*>(p);
}

// Decodes a JPEG into an RGB24 surface, and attaches the file's bytes so
// that a PDF embeds the JPEG itself.
cairo_surface_t* loadJpeg(const std::string& path) {
  auto* bytes = new std::vector<unsigned char>(readAll(path));
  if (bytes->empty()) {
    delete bytes;
    return nullptr;
  }
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegFail;
  err.mgr.emit_message = jpegQuiet;
  cairo_surface_t* volatile surface = nullptr;
  volatile bool embed = true;
  jpeg_create_decompress(&cinfo);
  if (setjmp(err.jump) == 0) {
    jpeg_mem_src(&cinfo, bytes->data(), bytes->size());
    jpeg_read_header(&cinfo, TRUE);
    // Print shops' JPEGs are often CMYK (or YCCK); libjpeg gives those only as CMYK.
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    // Adobe's writers store the inks inverted (0 is full ink).
    const bool inverted = cmyk && cinfo.saw_Adobe_marker;
    // cairo embeds a CMYK JPEG with no Decode array, which prints Adobe's
    // inverted inks as a negative: such a file goes in as its decoded pixels.
    embed = !inverted;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
    const int n = cmyk ? 4 : 3;
    if (w > 0 && h > 0 && w <= 32768 && h <= 32768 && cinfo.output_components == n) {
      surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
      unsigned char* dst = cairo_image_surface_get_data(surface);
      int stride = cairo_image_surface_get_stride(surface);
      std::vector<unsigned char> row(static_cast<size_t>(w) * n);
      while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW r = row.data();
        int y = static_cast<int>(cinfo.output_scanline);
        jpeg_read_scanlines(&cinfo, &r, 1);
        auto* out = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x)
          out[x] = cmyk ? cmykPixel(&row[x * 4], inverted) : rgbPixel(&row[x * 3]);
      }
      cairo_surface_mark_dirty(surface);
      jpeg_finish_decompress(&cinfo);
    }
  } else if (surface) {
    cairo_surface_destroy(surface);
    surface = nullptr;
  }
  jpeg_destroy_decompress(&cinfo);
  if (!surface || !embed) {
    delete bytes;
    return surface;
  }
  cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_JPEG, bytes->data(), bytes->size(),
                              freeBytes, bytes);
  return surface;
}

}  // namespace

void ImageCache::release(LoadedImage& img) {
  if (img.surface) cairo_surface_destroy(img.surface);
  if (img.svg) g_object_unref(img.svg);
  if (img.pdf) g_object_unref(img.pdf);
  img.surface = nullptr;
  img.svg = nullptr;
  img.pdf = nullptr;
}

ImageCache::~ImageCache() {
  for (auto& [path, img] : images_) release(*img);
}

void ImageCache::trim(const std::string& keep) {
  while (held_ > budget_) {
    auto oldest = images_.end();
    for (auto it = images_.begin(); it != images_.end(); ++it)
      if (it->first != keep && it->second->bytes > 0 &&
          (oldest == images_.end() || it->second->lastUse < oldest->second->lastUse))
        oldest = it;
    if (oldest == images_.end()) return;
    held_ -= oldest->second->bytes;
    release(*oldest->second);
    images_.erase(oldest);
  }
}

const LoadedImage* ImageCache::get(const std::string& path) {
  auto it = images_.find(path);
  if (it != images_.end()) {
    it->second->lastUse = ++clock_;
    return it->second->drawable() ? it->second.get() : nullptr;
  }
  auto img = std::make_unique<LoadedImage>();
  // The probe refuses files over the pixel limit before anything is decoded.
  const std::optional<image::ImageInfo> info = image::probeImage(path);
  const std::optional<image::Format> fmt =
      info ? std::optional<image::Format>(info->format) : std::nullopt;
  if (fmt == image::Format::kPng) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS)
      img->surface = s;
    else
      cairo_surface_destroy(s);
  } else if (fmt == image::Format::kJpeg) {
    img->surface = loadJpeg(path);
  } else if (fmt == image::Format::kSvg) {
    GFile* file = g_file_new_for_path(path.c_str());
    GError* error = nullptr;
    img->svg = rsvg_handle_new_from_gfile_sync(file, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
    g_object_unref(file);
    if (error) g_error_free(error);
    if (img->svg) rsvg_handle_set_dpi(img->svg, 72);
  } else if (fmt == image::Format::kTiff) {
    img->surface = loadTiff(path);
  } else if (fmt == image::Format::kPdf) {
    img->pdf = loadPdfPage(path, &img->pageWidth, &img->pageHeight);
  }
  if (img->surface) {
    img->orientation = info->orientation;
    img->width = cairo_image_surface_get_width(img->surface);
    img->height = cairo_image_surface_get_height(img->surface);
    img->bytes = static_cast<size_t>(cairo_image_surface_get_stride(img->surface)) *
                 static_cast<size_t>(img->height);
    // The file's path names the image for this output; cairo keeps the bytes
    // it is given, so they are a copy of its own.
    auto* id = new std::vector<unsigned char>(path.begin(), path.end());
    if (cairo_surface_set_mime_data(img->surface, CAIRO_MIME_TYPE_UNIQUE_ID, id->data(), id->size(),
                                    freeBytes, id) != CAIRO_STATUS_SUCCESS)
      delete id;
  }
  img->lastUse = ++clock_;
  held_ += img->bytes;
  const LoadedImage* out = img->drawable() ? img.get() : nullptr;
  images_.emplace(path, std::move(img));
  trim(path);
  return out;
}

}  // namespace host::render
