// Opened font files: a FreeType face for metrics and a HarfBuzz font for
// shaping, each made once per font and kept until the list goes.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <mutex>
#include <vector>

#include "host/text/fonts.h"

namespace host::text {

class FontFaces {
 public:
  explicit FontFaces(const std::vector<FontInfo>& fonts);
  ~FontFaces();
  FontFaces(const FontFaces&) = delete;
  FontFaces& operator=(const FontFaces&) = delete;

  struct Face {
    bool tried = false;
    FT_Face ft = nullptr;     // guarded by the mutex
    hb_font_t* hb = nullptr;  // immutable once made; scale = units per em
    FontMetrics metrics;
  };
  // The face of font i, opened on first use; null when it cannot be read.
  const Face* get(int32_t i);
  std::mutex& mutex() { return mutex_; }

 private:
  const std::vector<FontInfo>& fonts_;
  FT_Library lib_ = nullptr;
  std::vector<Face> faces_;
  std::mutex mutex_;
};

}  // namespace host::text
