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
  jpeg_create_decompress(&cinfo);
  if (setjmp(err.jump) == 0) {
    jpeg_mem_src(&cinfo, bytes->data(), bytes->size());
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
    if (w > 0 && h > 0 && w <= 32768 && h <= 32768 && cinfo.output_components == 3) {
      surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
      unsigned char* dst = cairo_image_surface_get_data(surface);
      int stride = cairo_image_surface_get_stride(surface);
      std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
      while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW r = row.data();
        int y = static_cast<int>(cinfo.output_scanline);
        jpeg_read_scanlines(&cinfo, &r, 1);
        auto* out = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x)
          out[x] = 0xFF000000u | (uint32_t{row[x * 3]} << 16) | (uint32_t{row[x * 3 + 1]} << 8) |
                   row[x * 3 + 2];
      }
      cairo_surface_mark_dirty(surface);
      jpeg_finish_decompress(&cinfo);
    }
  } else if (surface) {
    cairo_surface_destroy(surface);
    surface = nullptr;
  }
  jpeg_destroy_decompress(&cinfo);
  if (!surface) {
    delete bytes;
    return nullptr;
  }
  cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_JPEG, bytes->data(), bytes->size(),
                              freeBytes, bytes);
  return surface;
}

}  // namespace

void ImageCache::release(LoadedImage& img) {
  if (img.surface) cairo_surface_destroy(img.surface);
  if (img.svg) g_object_unref(img.svg);
  img.surface = nullptr;
  img.svg = nullptr;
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
    return it->second->surface || it->second->svg ? it->second.get() : nullptr;
  }
  auto img = std::make_unique<LoadedImage>();
  std::optional<image::Format> fmt = image::sniffFormat(path);
  if (fmt == image::Format::Png) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS)
      img->surface = s;
    else
      cairo_surface_destroy(s);
  } else if (fmt == image::Format::Jpeg) {
    img->surface = loadJpeg(path);
  } else if (fmt == image::Format::Svg) {
    GFile* file = g_file_new_for_path(path.c_str());
    GError* error = nullptr;
    img->svg = rsvg_handle_new_from_gfile_sync(file, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
    g_object_unref(file);
    if (error) g_error_free(error);
    if (img->svg) rsvg_handle_set_dpi(img->svg, 72);
  }
  if (img->surface) {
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
  const LoadedImage* out = img->surface || img->svg ? img.get() : nullptr;
  images_.emplace(path, std::move(img));
  trim(path);
  return out;
}

}  // namespace host::render
