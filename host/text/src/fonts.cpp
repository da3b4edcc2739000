/*
 * Lists the usable fonts through fontconfig, finds them by name or family, and measures characters
 * with FreeType and HarfBuzz. The list is sorted and freed of duplicates once, and from then on a
 * font is known by its index, which FontList and FontFaces share; the vector must not change after
 * the faces are made. Files are opened only when a metric or an advance is first asked for.
 * FreeType calls on a face need the FontFaces mutex, which get takes and gives back before it
 * returns.
 */
#include "host/text/fonts.h"

#include <fontconfig/fontconfig.h>
#include <hb-ot.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "font_faces.h"
// After font_faces.h, which includes ft2build.h.
#include FT_TRUETYPE_TABLES_H

namespace host::text {
namespace {

// Takes the first value only, so a font with several family names is known by one of them. The
// text is copied because the pattern owns it; a missing value gives an empty string.
std::string patternString(FcPattern* p, const char* object) {
  FcChar8* s = nullptr;
  if (FcPatternGetString(p, object, 0, &s) != FcResultMatch || s == nullptr) return {};
  return reinterpret_cast<const char*>(s);
}

int patternInt(FcPattern* p, const char* object, int fallback) {
  int v = 0;
  return FcPatternGetInteger(p, object, 0, &v) == FcResultMatch ? v : fallback;
}

// fontconfig widths (50 ultra condensed ... 200 ultra expanded) to the
// nine OS/2 width classes.
int16_t widthClass(int fcWidth) {
  // Ascending, and the position plus one is the class: 110 is 10 away from 100 but 3 from 113, at
  // position 5, so it gets class 6.
  static const int steps[] = {50, 63, 75, 87, 100, 113, 125, 150, 200};
  int best = 0;
  for (int i = 1; i < 9; ++i) {
    // Strictly less, so a width halfway between two steps takes the narrower class: 119 lies 6
    // from both 113 and 125 and gets class 6.
    if (std::abs(steps[i] - fcWidth) < std::abs(steps[best] - fcWidth)) best = i;
  }
  return static_cast<int16_t>(best + 1);
}

std::vector<FontInfo> listInstalled() {
  std::vector<FontInfo> out;
  if (!FcInit()) return out;
  FcPattern* pat = FcPatternCreate();
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  FcPatternAddBool(pat, FC_OUTLINE, FcTrue);
  // The listed patterns carry only the properties named here; one read below but not named would
  // look absent and get its fallback.
  FcObjectSet* os = FcObjectSetBuild(FC_POSTSCRIPT_NAME, FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX,
                                     FC_WEIGHT, FC_WIDTH, FC_LANG, FC_FONTFORMAT, nullptr);
  FcFontSet* set = FcFontList(nullptr, pat, os);
  FcObjectSetDestroy(os);
  FcPatternDestroy(pat);
  if (set == nullptr) return out;
  // Points into the pattern it was read from, so it is not destroyed here and must not be used
  // after the set is gone.
  FcLangSet* ja = nullptr;
  for (int i = 0; i < set->nfont; ++i) {
    FcPattern* p = set->fonts[i];
    FontInfo f;
    f.postScriptName = patternString(p, FC_POSTSCRIPT_NAME);
    f.file = patternString(p, FC_FILE);
    if (f.postScriptName.empty() || f.file.empty()) continue;
    // Shaping and the PDF's subsets read OpenType only: a Type 1 file would
    // set every character as the missing glyph (the OpenType file of the
    // same name is taken instead).
    const std::string format = patternString(p, FC_FONTFORMAT);
    // This has to come before the FontList constructor drops duplicates, or a skipped format with
    // an earlier path could push out the usable file.
    if (format != "TrueType" && format != "CFF") continue;
    f.family = patternString(p, FC_FAMILY);
    f.style = patternString(p, FC_STYLE);
    f.faceIndex = patternInt(p, FC_INDEX, 0);
    // fontconfig has its own weight scale, where regular is 80; the conversion makes that 400. The
    // clamp also turns the -1 given for an invalid weight into 1.
    f.info[0] = static_cast<int16_t>(
        std::clamp(FcWeightToOpenType(patternInt(p, FC_WEIGHT, FC_WEIGHT_REGULAR)), 1, 1000));
    f.info[1] = widthClass(patternInt(p, FC_WIDTH, FC_WIDTH_NORMAL));
    if (FcPatternGetLangSet(p, FC_LANG, 0, &ja) == FcResultMatch && ja != nullptr) {
      f.info[2] = FcLangSetHasLang(ja, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
    }
    out.push_back(std::move(f));
  }
  FcFontSetDestroy(set);
  return out;
}

}  // namespace

// Holds a reference to the caller's vector, which must outlive this object. faces_ gets its full
// size here and never grows, so the pointers get hands out stay valid. Without a FreeType library
// every get returns null.
FontFaces::FontFaces(const std::vector<FontInfo>& fonts) : fonts_(fonts), faces_(fonts.size()) {
  if (FT_Init_FreeType(&lib_) != 0) lib_ = nullptr;
}

FontFaces::~FontFaces() {
  for (auto& f : faces_) {
    if (f.hb) hb_font_destroy(f.hb);
    if (f.ft) FT_Done_Face(f.ft);
  }
  // Last, because closing the library also frees the faces still open in it, and FT_Done_Face on
  // those would then touch freed memory.
  if (lib_) FT_Done_FreeType(lib_);
}

const FontFaces::Face* FontFaces::get(int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= faces_.size()) return nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  Face& f = faces_[static_cast<size_t>(i)];
  if (!f.tried) {
    // Set before opening, so a file that cannot be read is tried once and not again on each call.
    f.tried = true;
    const FontInfo& info = fonts_[static_cast<size_t>(i)];
    if (lib_ && FT_New_Face(lib_, info.file.c_str(), info.faceIndex, &f.ft) == 0) {
      // The advances are divided by this value too, so it must not be zero.
      f.metrics.unitsPerEm = f.ft->units_per_EM > 0 ? f.ft->units_per_EM : 1000;
      auto em = static_cast<float>(f.metrics.unitsPerEm);
      auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f.ft, FT_SFNT_OS2));
      // FreeType marks a missing OS/2 table with version 0xFFFF. With 880 and -120 in an em of
      // 1000 the metrics become 0.88 and -0.12; when neither source has a positive height, the
      // defaults of FontMetrics stay.
      if (os2 && os2->version != 0xFFFF && (os2->sTypoAscender - os2->sTypoDescender) > 0) {
        f.metrics.ascender = static_cast<float>(os2->sTypoAscender) / em;
        f.metrics.descender = static_cast<float>(os2->sTypoDescender) / em;
      } else if (f.ft->ascender - f.ft->descender > 0) {
        f.metrics.ascender = static_cast<float>(f.ft->ascender) / em;
        f.metrics.descender = static_cast<float>(f.ft->descender) / em;
      }
      f.metrics.hasVerticalMetrics = FT_HAS_VERTICAL(f.ft);
      hb_blob_t* blob = hb_blob_create_from_file_or_fail(info.file.c_str());
      if (blob) {
        hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(info.faceIndex));
        f.hb = hb_font_create(face);
        // One unit of HarfBuzz output is then one font unit, which advance relies on when it
        // divides by unitsPerEm.
        hb_font_set_scale(f.hb, f.metrics.unitsPerEm, f.metrics.unitsPerEm);
        hb_font_make_immutable(f.hb);
        // The font holds its own reference to the face, and the face to the blob, so only the
        // local references are dropped.
        hb_face_destroy(face);
        hb_blob_destroy(blob);
      }
      // A face is usable with both halves or not at all, so callers that got a non-null Face need
      // not test ft and hb.
      if (!f.hb) {
        FT_Done_Face(f.ft);
        f.ft = nullptr;
      }
    } else {
      f.ft = nullptr;
    }
  }
  return f.ft ? &f : nullptr;
}

const FontList& FontList::installed() {
  // Built on the first call and kept for the process; fonts installed later do not appear.
  static const FontList list(listInstalled());
  return list;
}

FontList::FontList(std::vector<FontInfo> fonts) : fonts_(std::move(fonts)) {
  // find searches by halving and needs this order. Sorting equal names by path makes unique, which
  // keeps the first of each group, keep the lowest path.
  std::sort(fonts_.begin(), fonts_.end(), [](const FontInfo& a, const FontInfo& b) {
    return a.postScriptName != b.postScriptName ? a.postScriptName < b.postScriptName
                                                : a.file < b.file;
  });
  fonts_.erase(std::unique(fonts_.begin(), fonts_.end(),
                           [](const FontInfo& a, const FontInfo& b) {
                             return a.postScriptName == b.postScriptName;
                           }),
               fonts_.end());
  // Only after the duplicates are gone, since the faces are matched to the fonts by index.
  faces_ = std::make_unique<FontFaces>(fonts_);
  index();
}

FontList::~FontList() = default;

void FontList::index() {
  default_ = find("DejaVuSans");
  if (default_ < 0 && !fonts_.empty()) default_ = 0;
  // These come first, in this order; the loop below adds the other fonts that cover Japanese in
  // name order, skipping those already in.
  for (const char* name : {"IPAGothic", "IPAMincho", "IPAPGothic", "DejaVuSans"}) {
    int32_t i = find(name);
    if (i >= 0) fallbacks_.push_back(i);
  }
  for (int32_t i = 0; i < size(); ++i) {
    if (fonts_[static_cast<size_t>(i)].info[2] == 1 &&
        std::find(fallbacks_.begin(), fallbacks_.end(), i) == fallbacks_.end()) {
      fallbacks_.push_back(i);
    }
  }
}

int32_t FontList::find(std::string_view name) const {
  auto it = std::lower_bound(
      fonts_.begin(), fonts_.end(), name,
      [](const FontInfo& f, std::string_view n) { return std::string_view(f.postScriptName) < n; });
  // lower_bound gives the first name not less than the one sought, which may be a different name
  // or the end.
  if (it == fonts_.end() || it->postScriptName != name) return -1;
  return static_cast<int32_t>(it - fonts_.begin());
}

namespace {

bool sameWord(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal would otherwise read past a shorter b. The
  // casts matter as tolower is undefined for negative values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool slanted(const std::string& style) {
  return style.find("Italic") != std::string::npos || style.find("Oblique") != std::string::npos;
}

}  // namespace

int32_t FontList::match(std::string_view family, int weight, bool italic) const {
  int32_t best = -1;
  long bestScore = 0;
  for (int32_t i = 0; i < size(); ++i) {
    const FontInfo& f = fonts_[static_cast<size_t>(i)];
    if (!sameWord(f.family, family)) continue;
    // Slant outweighs width and width outweighs weight: for weights 100 to 900 the width part is
    // at most 4000 and the weight part at most 900. Asked for 700 upright, a regular upright font
    // scores 300, a bold of width class 3 scores 2000 and a bold italic 10000. On a tie the
    // earlier font stays.
    long score = std::abs(f.info[0] - weight) + (slanted(f.style) != italic ? 10000 : 0) +
                 std::abs(f.info[1] - 5) * 1000;
    if (best < 0 || score < bestScore) {
      best = i;
      bestScore = score;
    }
  }
  return best;
}

float FontList::advanceAsSet(int32_t font, char32_t c, bool vertical) const {
  float a = advance(font, c, vertical);
  // A font that cannot be opened also gives 0, so the search goes on past it.
  for (size_t i = 0; a == 0 && i < fallbacks_.size(); ++i) a = advance(fallbacks_[i], c, vertical);
  return a;
}

FontMetrics FontList::metrics(int32_t font) const {
  const FontFaces::Face* f = faces_->get(font);
  return f ? f->metrics : FontMetrics{};
}

float FontList::advance(int32_t font, char32_t c, bool vertical) const {
  const FontFaces::Face* f = faces_->get(font);
  if (!f) return 0;
  // Taken only after get has returned, as get locks the same mutex and it is not recursive. It is
  // held to the end because FT_Load_Glyph writes to a glyph slot shared by all users of the face.
  std::lock_guard<std::mutex> lock(faces_->mutex());
  FT_UInt glyph = FT_Get_Char_Index(f->ft, c);
  if (glyph == 0) return 0;
  if (vertical) {
    // From HarfBuzz, which the layout shapes with: the same vmtx value, and
    // the same stand-in (ascender to descender) for fonts without one.
    hb_position_t v = hb_font_get_glyph_v_advance(f->hb, glyph);
    // HarfBuzz gives downward advances as negative numbers, so -1000 in an em of 1000 becomes 1.
    return static_cast<float>(std::abs(v)) / static_cast<float>(f->metrics.unitsPerEm);
  }
  // Without scaling, FreeType answers in font units and no size has to be set: 500 in an em of
  // 1000 gives 0.5.
  FT_Int32 flags = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING;
  if (FT_Load_Glyph(f->ft, glyph, flags) != 0) return 0;
  FT_Pos adv = f->ft->glyph->metrics.horiAdvance;
  return static_cast<float>(std::abs(adv)) / static_cast<float>(f->metrics.unitsPerEm);
}

}  // namespace host::text
