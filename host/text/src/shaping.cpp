/*
 * Turns a stretch of a story into characters with fonts, glyphs and advances in points. measure
 * first resolves the style of each overlapping run, then picks a font per character, then cuts the
 * text into items of one style and font and shapes each. Shaped items stay in font units in a
 * cache shared by later calls, so scaling, tracking and aki are applied afterwards from the style.
 * Font names are cached in the same way.
 */
#include "shaping.h"

#include <algorithm>
#include <cstring>

#include "font_faces.h"

namespace host::text {

bool isSpaceChar(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u3000';
}

// U+0003 is the engine's forced line break, as U+2028 is Unicode's.
bool isLineBreakChar(char16_t c) {
  return c == u'\u0003' || c == u'\u2028';
}

namespace {

bool isHigh(char16_t c) {
  return c >= 0xD800 && c < 0xDC00;
}
bool isLow(char16_t c) {
  return c >= 0xDC00 && c < 0xE000;
}

// Glyph 0 is the font's missing-glyph shape, so it counts as not having the character.
bool hasGlyph(FontFaces& faces, int32_t font, char32_t c) {
  const FontFaces::Face* f = faces.get(font);
  hb_codepoint_t g = 0;
  return f && hb_font_get_nominal_glyph(f->hb, c, &g) && g != 0;
}

}  // namespace

Shaper::Shaper(const FontList& fonts) : fonts_(fonts) {}
Shaper::~Shaper() = default;

// The outcome is cached even when it is the default font, so an unknown or unloadable name is
// searched for only once.
int32_t Shaper::resolveFont(const std::string& name) {
  auto it = fontIndex_.find(name);
  if (it != fontIndex_.end()) return it->second;
  int32_t i = fonts_.find(name);
  if (i < 0 || !fonts_.faces().get(i)) i = fonts_.defaultFont();
  fontIndex_.emplace(name, i);
  return i;
}

// Tries the preferred font, then the fallbacks in their order. If none has the character the
// preferred font is returned, so it is set with that font's missing glyph.
int32_t Shaper::fontFor(int32_t preferred, char32_t c) {
  FontFaces& faces = fonts_.faces();
  // ASCII stays in the preferred font without a glyph lookup, provided its face loads.
  if (c < 0x80 && preferred >= 0 && faces.get(preferred)) return preferred;
  if (hasGlyph(faces, preferred, c)) return preferred;
  for (int32_t f : fonts_.fallbacks()) {
    if (hasGlyph(faces, f, c)) return f;
  }
  return preferred;
}

// The key is 4 bytes of font index, 1 of direction and 2 per UTF-16 unit, so a two-unit string has
// a 9-byte key. The returned reference may die at the next call, since a full cache is cleared;
// measure finishes with it before shaping again.
const Shaper::Entry& Shaper::shape(int32_t font, bool vertical, std::u16string_view s) {
  std::string key(5 + s.size() * 2, '\0');
  std::memcpy(key.data(), &font, 4);
  key[4] = vertical ? 1 : 0;
  std::memcpy(key.data() + 5, s.data(), s.size() * 2);
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  // The cache holds strings of many documents; keep it bounded.
  if (cache_.size() > 200000) cache_.clear();

  Entry e;
  // Without a face the entry stays empty and is cached so; its characters then get no glyphs.
  const FontFaces::Face* face = fonts_.faces().get(font);
  if (face) {
    hb_buffer_t* buf = hb_buffer_create();
    // At this level HarfBuzz does not merge the clusters of a base and its marks at the start, so
    // glyphs can be assigned to single characters.
    hb_buffer_set_cluster_level(buf, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    hb_buffer_add_utf16(buf, reinterpret_cast<const uint16_t*>(s.data()),
                        static_cast<int>(s.size()), 0, static_cast<int>(s.size()));
    hb_buffer_guess_segment_properties(buf);
    // Must follow the guess, which also sets a direction from the script.
    hb_buffer_set_direction(buf, vertical ? HB_DIRECTION_TTB : HB_DIRECTION_LTR);
    // No ligatures: every character keeps a glyph of its own, so counts of
    // glyphs and characters agree.
    static const hb_feature_t features[] = {
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('r', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END}};
    hb_shape(face->hb, buf, features, 3);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
    e.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
      e.push_back({info[i].codepoint, static_cast<int32_t>(info[i].cluster), pos[i].x_advance,
                   pos[i].y_advance, pos[i].x_offset, pos[i].y_offset});
    }
    hb_buffer_destroy(buf);
  }
  return cache_.emplace(std::move(key), std::move(e)).first->second;
}

Measured Shaper::measure(const Story& story, int32_t start, int32_t end, bool vertical) {
  Measured m;
  const std::u16string& text = story.text();
  start = std::clamp(start, 0, story.size());
  end = std::clamp(end, start, story.size());
  m.chars.reserve(static_cast<size_t>(end - start));

  // Styles of the runs that overlap the stretch.
  static const CharFeatures defaults = defaultCharFeatures();
  int32_t at = 0;
  for (const CharRun& r : story.charRuns()) {
    int32_t rs = at, re = at + r.length;
    at = re;
    // Runs that only touch the stretch are skipped: for start 4, a run covering 0 to 4 contributes
    // nothing.
    if (re <= start || rs >= end) continue;
    ResolvedStyle st;
    st.features = defaults;
    // Overlaying on the defaults leaves every feature assigned, which the dereferences below rely
    // on.
    st.features.overlay(r.features);
    st.font = resolveFont(*st.features.font);
    st.size = std::max(0.0f, *st.features.fontSize);
    st.metrics = fonts_.metrics(st.font);
    auto style = static_cast<int32_t>(m.styles.size());
    m.styles.push_back(std::move(st));
    for (int32_t p = std::max(rs, start); p < std::min(re, end); ++p) {
      MeasuredChar c;
      c.c = text[static_cast<size_t>(p)];
      c.pos = p;
      c.style = style;
      c.space = isSpaceChar(c.c);
      c.separator = isParagraphSeparator(c.c);
      c.lineBreak = isLineBreakChar(c.c);
      m.chars.push_back(c);
    }
  }

  // Fonts, then shaping items of one style and font.
  for (size_t i = 0; i < m.chars.size(); ++i) {
    MeasuredChar& c = m.chars[i];
    // The second half of a surrogate pair takes the font of the first, so differing fonts cannot
    // split the pair between items.
    if (isLow(c.c) && i > 0 && isHigh(m.chars[i - 1].c)) {
      c.font = m.chars[i - 1].font;
      continue;
    }
    char32_t cp = c.c;
    if (isHigh(c.c) && i + 1 < m.chars.size() && isLow(m.chars[i + 1].c)) {
      // For example D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      cp = 0x10000 + ((static_cast<char32_t>(c.c) - 0xD800) << 10) +
           (static_cast<char32_t>(m.chars[i + 1].c) - 0xDC00);
    }
    c.font = fontFor(m.styles[static_cast<size_t>(c.style)].font, cp);
  }
  std::u16string item;
  size_t i = 0;
  while (i < m.chars.size()) {
    MeasuredChar& first = m.chars[i];
    // Separators and forced breaks are not shaped. They keep a zero advance and no glyphs, but
    // still a valid glyphStart.
    if (first.separator || first.lineBreak) {
      first.glyphStart = static_cast<uint32_t>(m.glyphs.size());
      ++i;
      continue;
    }
    // Items end after a space too: words recur from frame to frame, so the
    // cache serves them where whole lines would differ.
    size_t j = i + 1;
    // Looking at the character before j ends an item just after a space, so "to be" becomes "to "
    // and "be".
    while (j < m.chars.size() && !m.chars[j - 1].space && m.chars[j].style == first.style &&
           m.chars[j].font == first.font && !m.chars[j].separator && !m.chars[j].lineBreak) {
      ++j;
    }
    item.clear();
    // A tab is set as a space: fonts rarely have a glyph for it.
    for (size_t k = i; k < j; ++k) item.push_back(m.chars[k].c == u'\t' ? u' ' : m.chars[k].c);
    const ResolvedStyle& st = m.styles[static_cast<size_t>(first.style)];
    const Entry& e = shape(first.font, vertical, item);
    // Font units to points: at size 12 with 1000 units per em, an advance of 500 becomes 6 points
    // before the horizontal scale.
    float k = st.size / static_cast<float>(fonts_.metrics(first.font).unitsPerEm);
    float hs = *st.features.horizontalScale, vs = *st.features.verticalScale;
    size_t g = 0;
    for (size_t ci = i; ci < j; ++ci) {
      MeasuredChar& c = m.chars[ci];
      c.glyphStart = static_cast<uint32_t>(m.glyphs.size());
      float adv = 0;
      // Clusters rise along the item, so g never moves back. With clusters 0 and 2 in a three-unit
      // item, the units at 0 and 2 get a glyph each and the one at 1 gets none.
      while (g < e.size() && static_cast<size_t>(e[g].cluster) <= ci - i) {
        ShapedGlyph sg;
        sg.id = e[g].id;
        sg.dx = static_cast<float>(e[g].xOff) * k * hs;
        sg.dy = static_cast<float>(e[g].yOff) * k * vs;
        // HarfBuzz advances downwards with negative y, so the sign is turned to make the advance
        // positive along the line.
        sg.advance = vertical ? -static_cast<float>(e[g].yAdv) * k * vs
                              : static_cast<float>(e[g].xAdv) * k * hs;
        adv += sg.advance;
        m.glyphs.push_back(sg);
        ++g;
      }
      c.glyphCount = static_cast<uint32_t>(m.glyphs.size()) - c.glyphStart;
      const CharFeatures& f = st.features;
      // Tracking and kerning are thousandths of the size: 50 at 12 points adds 0.6.
      float extra = static_cast<float>(*f.tracking + *f.kerning) * st.size / 1000.0f;
      // Aki is a fraction of the size, and negative values count as zero. The left part is kept
      // apart because it moves the glyphs as well as the pen.
      c.before = std::max(0.0f, *f.leftAki) * st.size;
      c.advance = adv + extra + c.before + std::max(0.0f, *f.rightAki) * st.size;
    }
    i = j;
  }
  return m;
}

}  // namespace host::text
