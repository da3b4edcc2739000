/*
 * Embeds the fonts of a PDF as subsets addressed by glyph id. use() turns a PostScript name into a
 * Font shared by everything that resolves to the same file and face, and reserves its object
 * number so that pages can refer to it before it is written. writeAll() then writes the subset,
 * descriptor, widths and ToUnicode map of each one. All of these are derived from the glyphs map,
 * so it must be complete before writeAll() runs.
 */
#include "font_set.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <vector>

#include "host/text/fonts.h"
#include "pdf_syntax.h"

namespace host::pdf {

namespace {

// The subset's name prefix: six capitals from the glyphs it holds, so two
// different subsets of one font in joined files get different names.
std::string subsetTag(const FontSet::Font& f) {
  // An FNV-style hash over the glyph ids, then the file path. The map is walked in ascending
  // order, so the same set of glyphs gives the same tag however the pages used them.
  uint64_t h = 1469598103934665603ull;
  for (const auto& [g, s] : f.glyphs) h = (h ^ g) * 1099511628211ull;
  for (char c : f.file) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  std::string tag;
  // Base-26 digits, lowest first: a hash of 27 gives B, B and then four As, so "BBAAAA+".
  for (int i = 0; i < 6; ++i) {
    tag += static_cast<char>('A' + h % 26);
    h /= 26;
  }
  return tag + "+";
}

// Font tables are big-endian. The bytes FF 38 read as -200; going through unsigned char keeps a
// high low byte from spreading its sign.
int16_t be16(const char* p) {
  return static_cast<int16_t>((static_cast<unsigned char>(p[0]) << 8) |
                              static_cast<unsigned char>(p[1]));
}

std::string toUnicodeCMap(const FontSet::Font& f) {
  std::string s =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0>> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  std::vector<std::pair<uint32_t, const std::u16string*>> rows;
  // Glyphs without text get no row; they are still drawn but have nothing to copy out.
  for (const auto& [g, text] : f.glyphs)
    if (!text.empty()) rows.emplace_back(g, &text);
  // A bfchar block may hold at most 100 entries, so 250 rows are written as 100, 100 and 50.
  for (size_t i = 0; i < rows.size(); i += 100) {
    size_t n = std::min<size_t>(100, rows.size() - i);
    s += std::to_string(n) + " beginbfchar\n";
    for (size_t j = i; j < i + n; ++j) {
      s += '<';
      appendHex4(s, rows[j].first);
      s += "> <";
      // One glyph may stand for several UTF-16 units, as a ligature does; they go into the same
      // pair of brackets.
      for (char16_t u : *rows[j].second) appendHex4(s, u);
      s += ">\n";
    }
    s += "endbfchar\n";
  }
  return s + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// The W array: runs of consecutive glyph ids with their widths.
std::string widths(const FontSet::Font& f) {
  std::string s = "[";
  // UINT32_MAX means that no run is open yet. Glyphs 3, 4 and 7 with widths 500, 600 and 250 come
  // out as [3[500 600]7[250]].
  uint32_t next = UINT32_MAX;
  for (const auto& [g, text] : f.glyphs) {
    if (g != next) {
      if (next != UINT32_MAX) s += "]";
      s += std::to_string(g) + "[";
    } else {
      s += ' ';
    }
    appendNumber(s, f.width(g));
    next = g + 1;
  }
  if (next != UINT32_MAX) s += "]";
  return s + "]";
}

}  // namespace

FontSet::Font::~Font() {
  if (hb) hb_font_destroy(hb);
}

double FontSet::Font::width(uint32_t glyph) const {
  // use() sets the font's scale to upem, so advances arrive in font units: 1024 at 2048 units per
  // em is 500.
  return hb ? hb_font_get_glyph_h_advance(hb, glyph) * 1000.0 / upem : 0;
}

FontSet::Font* FontSet::use(const text::FontList& fonts, const std::string& postScriptName) {
  // A name that failed before is found here as null, so its file is not opened again.
  auto named = byName_.find(postScriptName);
  if (named != byName_.end()) return named->second;
  int32_t i = fonts.find(postScriptName);
  if (i < 0) i = fonts.defaultFont();
  Font* font = nullptr;
  if (i >= 0) {
    const text::FontInfo& info = fonts.at(i);
    // Several names can lead to one face, for instance missing ones that fall back to the default
    // font. Keying by file and face index makes them share one Font and one subset.
    std::string key = info.file + '\n' + std::to_string(info.faceIndex);
    auto it = byKey_.find(key);
    if (it != byKey_.end()) {
      font = it->second.get();
    } else {
      hb_blob_t* blob = hb_blob_create_from_file_or_fail(info.file.c_str());
      if (blob) {
        hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(info.faceIndex));
        auto f = std::make_unique<Font>();
        f->file = info.file;
        f->faceIndex = info.faceIndex;
        f->postScriptName = info.postScriptName;
        f->upem = static_cast<int>(hb_face_get_upem(face));
        f->hb = hb_font_create(face);
        hb_font_set_scale(f->hb, f->upem, f->upem);
        f->resource = "F" + std::to_string(byKey_.size());
        f->object = out_.reserve();
        // The font holds its own reference to the face, and the face to the blob, so both local
        // references can go; ~Font releases the rest.
        hb_face_destroy(face);
        hb_blob_destroy(blob);
        font = f.get();
        byKey_.emplace(key, std::move(f));
      }
    }
  }
  byName_.emplace(postScriptName, font);
  return font;
}

bool FontSet::writeAll(std::string* error) {
  for (auto& [key, f] : byKey_)
    if (!write(*f, error)) return false;
  return true;
}

bool FontSet::write(Font& f, std::string* error) {
  hb_face_t* face = hb_font_get_face(f.hb);
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  if (!input) return false;
  hb_set_t* set = hb_subset_input_glyph_set(input);
  // Glyph 0 is .notdef, which a font must have even when no page uses it.
  hb_set_add(set, 0);
  for (const auto& [g, text] : f.glyphs) hb_set_add(set, g);
  // Glyph ids stay as the layout shaped them; hinting is of no use in print.
  hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
  hb_face_t* subset = hb_subset_or_fail(face, input);
  hb_subset_input_destroy(input);
  if (!subset) {
    if (error) *error = f.file + ": the font cannot be subset";
    return false;
  }
  // bytes points into this blob, so the blob is destroyed only after the stream has been written.
  hb_blob_t* data = hb_face_reference_blob(subset);
  unsigned length = 0;
  const char* bytes = hb_blob_get_data(data, &length);
  // The outline format decides three things that must agree: the stream's dictionary, the FontFile
  // key in the descriptor and the CIDFont subtype.
  hb_blob_t* cff = hb_face_reference_table(face, HB_TAG('C', 'F', 'F', ' '));
  bool isCff = hb_blob_get_length(cff) > 0;
  hb_blob_destroy(cff);

  // The numbers are taken first, so the objects can name one another whatever order they are
  // written in.
  int fileObj = out_.reserve(), descObj = out_.reserve(), cidObj = out_.reserve(),
      uniObj = out_.reserve();
  out_.stream(fileObj, isCff ? "/Subtype/OpenType" : "/Length1 " + std::to_string(length),
              std::string_view(bytes, length));
  hb_blob_destroy(data);
  hb_face_destroy(subset);

  // Bounding box from the head table, the rest from the font's metrics.
  double bbox[4] = {0, 0, 0, 0};
  hb_blob_t* head = hb_face_reference_table(face, HB_TAG('h', 'e', 'a', 'd'));
  unsigned headLength = 0;
  const char* h = hb_blob_get_data(head, &headLength);
  // The four bounds are 16-bit values at offsets 36 to 43, hence at least 44 bytes. A bound of
  // -200 at 2000 units per em becomes -100; a shorter table leaves the box at zero.
  if (h && headLength >= 44)
    for (int i = 0; i < 4; ++i) bbox[i] = be16(h + 36 + 2 * i) * 1000.0 / f.upem;
  hb_blob_destroy(head);
  hb_position_t ascender = 0, descender = 0, capHeight = 0;
  hb_ot_metrics_get_position_with_fallback(f.hb, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &ascender);
  hb_ot_metrics_get_position_with_fallback(f.hb, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER,
                                           &descender);
  hb_ot_metrics_get_position_with_fallback(f.hb, HB_OT_METRICS_TAG_CAP_HEIGHT, &capHeight);
  double slant = hb_style_get_value(f.hb, HB_STYLE_TAG_SLANT_ANGLE);
  auto em = [&](hb_position_t v) { return number(v * 1000.0 / f.upem); };

  // The descriptor and both font dictionaries must carry the same name, so it is built once.
  std::string fontName = name(subsetTag(f) + f.postScriptName);
  out_.object(descObj, "<</Type/FontDescriptor/FontName" + fontName + "/Flags 4/FontBBox[" +
                           number(bbox[0]) + " " + number(bbox[1]) + " " + number(bbox[2]) + " " +
                           number(bbox[3]) + "]/ItalicAngle " + number(slant) + "/Ascent " +
                           em(ascender) + "/Descent " + em(descender) + "/CapHeight " +
                           em(capHeight) + "/StemV 80" + (isCff ? "/FontFile3 " : "/FontFile2 ") +
                           std::to_string(fileObj) + " 0 R>>");
  // Codes on the page are glyph ids: Identity-H passes them on as CIDs, and for TrueType the
  // identity map takes CIDs to glyphs. This holds because the subset keeps its ids.
  out_.object(cidObj, std::string("<</Type/Font/Subtype/") +
                          (isCff ? "CIDFontType0" : "CIDFontType2") + "/BaseFont" + fontName +
                          "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>"
                          "/FontDescriptor " +
                          std::to_string(descObj) + " 0 R/W " + widths(f) +
                          (isCff ? "" : "/CIDToGIDMap/Identity") + ">>");
  out_.stream(uniObj, "", toUnicodeCMap(f));
  // This fills the number reserved in use(), which page resources may already name.
  out_.object(f.object, "<</Type/Font/Subtype/Type0/BaseFont" + fontName +
                            "/Encoding/Identity-H/DescendantFonts[" + std::to_string(cidObj) +
                            " 0 R]/ToUnicode " + std::to_string(uniObj) + " 0 R>>");
  return true;
}

}  // namespace host::pdf
