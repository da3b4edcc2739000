/*
 * Measures UTF-8 text in pixels with FreeType, using fonts that Fontconfig picks, and also maps
 * ADM colour numbers to RGB and collects the strings of a drawing. textWidth decodes one character
 * at a time and adds up the advances from a single FontMetrics object, which is built on first use
 * and remembers each character it has measured. When no font can be opened, a fixed advance per
 * character keeps the widths usable.
 */
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <mutex>

#include "host/ui/drawing.h"

namespace host::ui {
namespace {

constexpr int kPixelSize = 12;
// Used for a character when no face is open or its glyph does not load.
constexpr int kFallbackAdvance = 7;

// Fontconfig's choice for a pattern such as "sans-serif".
std::string findFont(const char* name) {
  // Stays empty on every failure path; open takes an empty name as no font.
  std::string file;
  if (FcInit() == FcFalse) return file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
  if (pattern == nullptr) return file;
  // Both substitutions must come before the match: they complete the pattern with the configured
  // rules and the defaults that FcFontMatch relies on.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match != nullptr) {
    FcChar8* path = nullptr;
    // The path belongs to the match pattern, so it is copied into file before that pattern is
    // destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr)
      file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

// The proportional UI font for Latin text, and a Japanese font for the characters
// that the first one lacks.
class FontMetrics {
 public:
  FontMetrics() : file_(findFont("sans-serif")) {
    // If FreeType does not start, both faces stay null and advance answers with the fixed width.
    if (FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
      return;
    }
    face_ = open(file_);
    fallback_ = open(findFont("sans-serif:lang=ja"));
  }
  ~FontMetrics() {
    // Faces go before the library that owns them.
    if (face_ != nullptr) FT_Done_Face(face_);
    if (fallback_ != nullptr) FT_Done_Face(fallback_);
    if (library_ != nullptr) FT_Done_FreeType(library_);
  }
  FontMetrics(const FontMetrics&) = delete;
  FontMetrics& operator=(const FontMetrics&) = delete;

  int advance(char32_t c) {
    // The lock covers the faces as well as the cache, because loading a character overwrites the
    // face's one glyph slot.
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = cache_.find(c);
    if (it != cache_.end()) return it->second;
    int a = kFallbackAdvance;
    FT_Face face = face_;
    // Glyph index 0 means the font lacks the character. The Japanese face is then used, or the
    // main face with its missing-glyph box if there is no other.
    if (face == nullptr || FT_Get_Char_Index(face, c) == 0)
      face = fallback_ != nullptr ? fallback_ : face_;
    // The advance is in 1/64 pixel, and adding 32 before the shift rounds to the nearest pixel:
    // 490 becomes 522 >> 6 = 8.
    if (face != nullptr && FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0)
      a = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    cache_[c] = a;
    return a;
  }
  const std::string& file() const { return file_; }

 private:
  FT_Face open(const std::string& file) {
    FT_Face face = nullptr;
    if (library_ == nullptr || file.empty() || FT_New_Face(library_, file.c_str(), 0, &face) != 0)
      return nullptr;
    // Width 0 tells FreeType to use the same value as the height.
    FT_Set_Pixel_Sizes(face, 0, kPixelSize);
    return face;
  }

  std::string file_;
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  FT_Face fallback_ = nullptr;
  std::mutex mutex_;
  std::map<char32_t, int> cache_;
};

FontMetrics& metrics() {
  static FontMetrics m;
  return m;
}

// Decodes one UTF-8 character at s[i]; invalid bytes count as one character each.
char32_t nextChar(const std::string& s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  // The lead byte tells how many continuation bytes follow: 0xE3 gives 2. A stray continuation
  // byte gives 0 and ends up as U+FFFD below, as does a sequence that runs past the end of the
  // string.
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  if (extra == 0 || i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return b < 0x80 ? b : 0xFFFD;
  }
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra
  // bytes. E3 81 82 builds up as 0x3, 0xC1, 0x3042.
  char32_t c = b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    auto cont = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((cont & 0xC0) != 0x80) {
      // Only the lead byte is consumed, so the byte that broke the sequence is decoded by itself
      // on the next call.
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (cont & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return c;
}

}  // namespace

// Each advance is already rounded to whole pixels and no kerning is applied, so the width of a
// text is the sum of the widths of its parts when it is split between characters.
int32_t textWidth(const std::string& utf8) {
  int32_t w = 0;
  for (size_t i = 0; i < utf8.size();) w += metrics().advance(nextChar(utf8, i));
  return w;
}

std::string uiFontFile() {
  return metrics().file();
}

// Channels have 16 bits, so an 8-bit value is written twice: 0xCC becomes 0xCCCC. A number without
// a case here comes out black.
ADMRGBColor namedRgb(int color) {
  switch (color) {
    case kADMWhiteColor:
    case kADMHiliteTextColor:
    case kADMWindowColor:
      return {0xFFFF, 0xFFFF, 0xFFFF};
    case kADMHiliteColor:
      return {0x3333, 0x6666, 0xCCCC};
    case kADMLightColor:
    case kADMBackgroundColor:
    case kADMButtonUpColor:
      return {0xDDDD, 0xDDDD, 0xDDDD};
    case kADMShadowColor:
    case kADMDisabledColor:
    case kADMButtonDownShadowColor:
      return {0x8888, 0x8888, 0x8888};
    case kADMButtonDownColor:
      return {0xAAAA, 0xAAAA, 0xAAAA};
    case kADMToolTipBackgroundColor:
      return {0xFFFF, 0xFFFF, 0xCCCC};
    case kADMRedColor:
      return {0xFFFF, 0, 0};
    default:
      return {0, 0, 0};
  }
}

std::vector<std::string> Drawer::texts() const {
  std::vector<std::string> t;
  for (const DrawOp& op : ops)
    if (op.kind == DrawOp::Kind::kText) t.push_back(op.text);
  return t;
}

}  // namespace host::ui
