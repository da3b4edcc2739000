// The installed fonts, found through fontconfig, with their metrics read by
// FreeType.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host::text {

// The three font-information values that the font suite reports and that a
// snapshot stores to find a similar font again:
//   info[0]  the weight class, 100 (thin) to 900 (black), 400 regular;
//   info[1]  the width class, 1 (ultra condensed) to 9, 5 normal;
//   info[2]  the script: 1 when the font covers Japanese kana, else 0.
// From the font's OS/2 table; fonts without one get 400 and 5 (from the
// style's bold flag: 700).
struct FontInfo {
  std::string postScriptName;  // the name the font suite gives
  std::string family;
  std::string style;
  std::string file;  // the font file and the face's index in it
  int32_t faceIndex = 0;
  int16_t info[3] = {400, 5, 0};
};

// Read by FreeType when the font is first used.
struct FontMetrics {
  int32_t unitsPerEm = 1000;
  float ascender = 0.8f, descender = -0.2f;  // per unit of font size, y up
  bool hasVerticalMetrics = false;
};

class FontFaces;

class FontList {
 public:
  // Every scalable outline font fontconfig lists, sorted by PostScript name;
  // of several files with one name the first path in byte order is kept.
  static const FontList& installed();
  // A list of the given fonts (tests).
  explicit FontList(std::vector<FontInfo> fonts);
  ~FontList();

  int32_t size() const { return static_cast<int32_t>(fonts_.size()); }
  const FontInfo& at(int32_t i) const { return fonts_.at(i); }
  const std::vector<FontInfo>& all() const { return fonts_; }
  // Index of the font with exactly this PostScript name, or -1.
  int32_t find(std::string_view postScriptName) const;
  // The font of this family (compared without case) nearest to the weight
  // (100-900) and slant, normal width first; -1 when no font has the family.
  // For documents that name fonts as CSS does.
  int32_t match(std::string_view family, int weight, bool italic) const;
  // The font used when a feature names no installed font, and the fonts
  // tried for characters the chosen font has no glyph for.
  int32_t defaultFont() const { return default_; }
  const std::vector<int32_t>& fallbacks() const { return fallbacks_; }

  // Advance of a character per unit of font size: horizontal (width) or
  // vertical (height). 0 for a character the font has no glyph for.
  float advance(int32_t font, char32_t c, bool vertical) const;
  // The same for the glyph the layout sets: the font's own, else that of
  // the first fallback font that has one (0 when none has).
  float advanceAsSet(int32_t font, char32_t c, bool vertical) const;
  FontMetrics metrics(int32_t font) const;
  // The opened faces (FreeType and HarfBuzz), shared by every layout.
  FontFaces& faces() const { return *faces_; }

 private:
  std::vector<FontInfo> fonts_;
  int32_t default_ = -1;
  std::vector<int32_t> fallbacks_;
  std::unique_ptr<FontFaces> faces_;
  void index();
};

}  // namespace host::text
