// Turns a stretch of a story into measured characters: features resolved,
// font chosen (with fallback for missing glyphs), shaped by HarfBuzz with a
// cache of shaped strings.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/text/features.h"
#include "host/text/fonts.h"
#include "host/text/story.h"

namespace host::text {

struct ShapedGlyph {
  uint32_t id = 0;
  float dx = 0, dy = 0;  // offset from the pen, points, y up
  float advance = 0;     // along the line, points, scaled
};

// One character of the story as the line breaker and the placer see it.
struct MeasuredChar {
  char16_t c = 0;
  int32_t pos = 0;    // story position
  int32_t style = 0;  // index into Measured::styles
  int32_t font = -1;  // font list index actually used
  uint32_t glyphStart = 0, glyphCount = 0;
  float advance = 0;       // along the line, points, with tracking, kerning and aki
  float before = 0;        // left aki, points: where the glyphs start after the pen
  bool space = false;      // a space (U+0020, U+3000, tab, no-break space)
  bool separator = false;  // ends the paragraph
  bool lineBreak = false;  // forced line break inside the paragraph
};

struct ResolvedStyle {
  CharFeatures features;  // every feature assigned
  int32_t font = -1;
  float size = 12;
  FontMetrics metrics;
};

struct Measured {
  std::vector<MeasuredChar> chars;
  std::vector<ShapedGlyph> glyphs;
  std::vector<ResolvedStyle> styles;
};

class Shaper {
 public:
  explicit Shaper(const FontList& fonts);
  ~Shaper();
  Shaper(const Shaper&) = delete;
  Shaper& operator=(const Shaper&) = delete;

  // Measures story positions [start, end).
  Measured measure(const Story& story, int32_t start, int32_t end, bool vertical);
  size_t cacheSize() const { return cache_.size(); }

 private:
  struct Glyph {
    uint32_t id;
    int32_t cluster;                 // UTF-16 offset in the shaped string
    int32_t xAdv, yAdv, xOff, yOff;  // font units
  };
  using Entry = std::vector<Glyph>;
  const FontList& fonts_;
  std::unordered_map<std::string, Entry> cache_;
  std::unordered_map<std::string, int32_t> fontIndex_;

  const Entry& shape(int32_t font, bool vertical, std::u16string_view s);
  int32_t resolveFont(const std::string& name);
  int32_t fontFor(int32_t preferred, char32_t c);
};

bool isSpaceChar(char16_t c);
bool isLineBreakChar(char16_t c);

}  // namespace host::text
