// What the layout placed: the lines of each frame and their glyph runs. Text
// that does not fit a frame is in none, so overflow can be measured.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/text/features.h"
#include "varda_sdk/types.h"

namespace host::text {

// Glyphs of one line with the same font and character features. One origin
// per glyph: where the glyph's own origin (the left end of its baseline)
// goes, so a renderer draws each glyph upright at its origin, scaled by the
// run's scales (and turned by its rotation on a path). Shaping runs without
// ligatures, so a character of the basic plane gives one glyph and the counts
// of glyphs and characters agree; paragraph separators have no glyph.
struct GlyphRun {
  int32_t charStart = 0;  // story position of the run's first character
  int32_t charCount = 0;
  std::string font;  // PostScript name of the font actually used
  float fontSize = 0;
  float horizontalScale = 1, verticalScale = 1;
  bool vertical = false;  // glyphs set upright in a column
  std::vector<uint32_t> glyphs;
  std::vector<AIRealPoint> origins;  // the frame's own coordinates, on the baseline
  std::vector<float> advances;       // along the line, points
  std::vector<float> rotations;      // radians, counter-clockwise; on a path only
  CharFeatures features;             // every feature assigned (paint, stroke)
};

struct TextLine {
  int32_t charStart = 0;
  int32_t charCount = 0;          // the line's characters, its break included
  AIRealPoint origin{0, 0};       // start of the baseline (vertical: of the centre line)
  float length = 0;               // advance of what is set on the line
  float ascent = 0, descent = 0;  // largest of the line's fonts, points
  std::vector<GlyphRun> runs;
};

struct FrameLayout {
  int32_t charStart = 0;  // first story position in the frame
  int32_t charEnd = 0;    // one past the last
  std::vector<TextLine> lines;
  int32_t glyphCount = 0;
};

class FontList;
class Story;
struct TextFrame;

// Fonts, faces and a shaping cache shared by every layout of a process
// thread. Not thread-safe: one engine per thread.
class LayoutEngine {
 public:
  explicit LayoutEngine(const FontList& fonts);
  ~LayoutEngine();
  LayoutEngine(const LayoutEngine&) = delete;
  LayoutEngine& operator=(const LayoutEngine&) = delete;

  // Lays the story out from position `from` into one frame; returns what was
  // placed (charEnd says where the next frame of the chain goes on).
  FrameLayout layoutFrame(const Story& story, const TextFrame& frame, int32_t from);

  // Counters of the shaping cache, for benchmarks.
  size_t shapeCacheSize() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace host::text
