/*
 * Turns a stretch of a story into lines of positioned glyphs for one text frame. layoutFrame
 * clamps the start and picks point, area or onPath by the frame's kind; each goes through the
 * story by paragraph, resolves the features, has the shaper measure the text and adds the spacing.
 * For point and area text, breakLine then chooses where a line ends, metricsOf gives its height
 * and LinePlacer builds its glyph runs. Path text is not broken but fills a single line until the
 * path runs out. The result's charStart and charEnd bound the characters it covers.
 */
#include "host/text/layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry.h"
#include "host/text/fonts.h"
#include "host/text/kinsoku.h"
#include "host/text/story.h"
#include "host/text/text_store.h"
#include "line_breaking.h"
#include "shaping.h"

namespace host::text {
namespace {

// Absorbs float rounding in comparisons, so text that fits exactly is not turned away.
constexpr float kSlack = 0.01f;
// Stands for "no limit" on a line's length. A quarter of the float maximum leaves headroom for
// sums made with it, and the placer tests for it before aligning.
constexpr float kUnbounded = std::numeric_limits<float>::max() / 4;

// A paragraph's features as the layout uses them.
struct Para {
  ParaFeatures f;
  BreakRules rules;
};

Para paraAt(const Story& story, int32_t paragraph) {
  static const ParaFeatures defaults = defaultParaFeatures();
  Para p;
  // The defaults go in first and the paragraph's own features over them, because the layout
  // dereferences these features without testing whether they are set.
  p.f = defaults;
  p.f.overlay(story.paraFeatures(paragraph));
  p.rules.kinsoku = findKinsokuSet(*p.f.kinsoku);
  p.rules.bunriKinshi = *p.f.bunriKinshi;
  p.rules.burasagari = *p.f.burasagariType;
  return p;
}

// Word and letter spacing go into the measured advances before breaking.
void applySpacing(Measured& m, const Para& p) {
  // Changes the advances in place, so it must run exactly once per Measured, and before breakLine.
  // The glyphs' own advances stay as they are; the added space falls after a character's glyphs.
  float word = *p.f.wordSpacingDesired, letter = *p.f.letterSpacingDesired;
  if (word == 1 && letter == 0) return;
  for (auto& c : m.chars) {
    if (c.separator || c.lineBreak) continue;
    float size = m.styles[static_cast<size_t>(c.style)].size;
    // An ideographic space keeps its width under word spacing. For other spaces only the glyph
    // part is scaled: a glyph advance of 3 at word spacing 1.5 adds 1.5.
    if (c.space && c.c != u'\u3000') {
      float glyphs = 0;
      for (uint32_t g = 0; g < c.glyphCount; ++g) glyphs += m.glyphs[c.glyphStart + g].advance;
      c.advance += (word - 1) * glyphs;
    }
    // Letter spacing counts in fractions of a space, a quarter em.
    c.advance += letter * 0.25f * size;
  }
}

struct LineMetrics {
  float ascent = 0, descent = 0, leading = 0, emSize = 0;
};

// Takes the highest ascent, the lowest descent and the largest leading in the range, so one big
// character sets the height of its line. With automatic leading at 1.2, sizes 10 and 20 give a
// leading of 24. An empty range gives zeros.
LineMetrics metricsOf(const Measured& m, size_t from, size_t to, const Para& p) {
  LineMetrics lm;
  bool any = false;
  for (size_t i = from; i < to; ++i) {
    const ResolvedStyle& st = m.styles[static_cast<size_t>(m.chars[i].style)];
    float lead =
        *st.features.autoLeading ? st.size * *p.f.autoLeadingPercentage : *st.features.leading;
    // The first character is taken whatever its sign; comparing it with the initial zero would
    // lose a descender above the baseline.
    if (!any || st.metrics.ascender * st.size > lm.ascent)
      lm.ascent = st.metrics.ascender * st.size;
    if (!any || st.metrics.descender * st.size < lm.descent)
      lm.descent = st.metrics.descender * st.size;
    lm.leading = any ? std::max(lm.leading, lead) : lead;
    lm.emSize = std::max(lm.emSize, st.size);
    any = true;
  }
  return lm;
}

// Places [from, to) of m on a line. `start` is where the line begins along
// its direction and `room` how long it may be (for alignment); `cross` is
// the baseline's y (horizontal) or the column's centre x (vertical).
class LinePlacer {
 public:
  // Keeps references only, so the font list and the measured text must outlive the placer.
  LinePlacer(const FontList& fonts, const Measured& m, bool vertical)
      : fonts_(fonts), m_(m), vertical_(vertical) {}

  TextLine place(size_t from, size_t to, const Para& p, float start, float room, float cross,
                 bool lastOfParagraph, const LineMetrics& lm) {
    TextLine line;
    // The range must not be empty, since its first and last characters are read here. from and to
    // index the measured characters, while pos is a place in the story.
    line.charStart = m_.chars[from].pos;
    line.charCount = m_.chars[to - 1].pos + 1 - line.charStart;
    line.ascent = lm.ascent;
    line.descent = lm.descent;

    size_t visibleEnd = to;  // without trailing spaces and the separator
    while (visibleEnd > from &&
           (m_.chars[visibleEnd - 1].space || m_.chars[visibleEnd - 1].separator ||
            m_.chars[visibleEnd - 1].lineBreak)) {
      --visibleEnd;
    }
    // Trailing spaces are left out of the width, so right-aligned text ends at its last visible
    // character.
    float width = 0;
    for (size_t i = from; i < visibleEnd; ++i) width += m_.chars[i].advance;
    float extra = room >= kUnbounded ? 0 : room - width;

    Justification j = *p.f.justification;
    // The >= test depends on the order of the enum: each value from kFullJustifyLastLineLeft
    // upwards counts as justified. Only kFullJustify stretches the last line too; the others fall
    // back to plain alignment there.
    bool full = j == Justification::kFullJustify ||
                (!lastOfParagraph && j >= Justification::kFullJustifyLastLineLeft);
    if (lastOfParagraph) {
      if (j == Justification::kFullJustifyLastLineLeft) j = Justification::kLeft;
      if (j == Justification::kFullJustifyLastLineRight) j = Justification::kRight;
      if (j == Justification::kFullJustifyLastLineCenter) j = Justification::kCenter;
    }
    float offset = 0;
    // extra can be negative, for instance when a hanging comma makes the line longer than its
    // room. Right and centred lines then begin before start.
    if (!full || extra <= 0 || room >= kUnbounded) {
      if (j == Justification::kRight) offset = extra;
      if (j == Justification::kCenter) offset = extra / 2;
    }
    // Full justification spreads the room over the inner spaces, or over
    // the gaps between characters when there are none (Japanese).
    float perSpace = 0, perGap = 0;
    // With 12 to spare, three inner spaces get 4 each; five characters without a space have four
    // gaps and get 3 each.
    if (full && extra > 0 && room < kUnbounded) {
      size_t spaces = 0;
      for (size_t i = from; i < visibleEnd; ++i) spaces += m_.chars[i].space ? 1 : 0;
      if (spaces > 0) {
        perSpace = extra / static_cast<float>(spaces);
      } else if (visibleEnd - from > 1) {
        perGap = extra / static_cast<float>(visibleEnd - from - 1);
      }
    }

    float pen = start + offset;
    line.origin = vertical_ ? AIRealPoint{cross, -pen} : AIRealPoint{pen, cross};
    GlyphRun* run = nullptr;
    int32_t runStyle = -1, runFont = -1;
    for (size_t i = from; i < to; ++i) {
      const MeasuredChar& c = m_.chars[i];
      const ResolvedStyle& st = m_.styles[static_cast<size_t>(c.style)];
      // A separator joins the run before it; a new style or font starts one.
      bool joins =
          run && (c.separator || c.lineBreak || (c.style == runStyle && c.font == runFont));
      if (!joins) {
        line.runs.emplace_back();
        run = &line.runs.back();
        runStyle = c.style;
        runFont = c.font;
        run->charStart = c.pos;
        // A negative font index means the character has no font; the run then keeps an empty name
        // instead of looking one up.
        run->font = c.font >= 0 ? fonts_.at(c.font).postScriptName : std::string();
        run->fontSize = st.size;
        run->horizontalScale = *st.features.horizontalScale;
        run->verticalScale = *st.features.verticalScale;
        run->vertical = vertical_;
        run->features = st.features;
      }
      run->charCount = c.pos + 1 - run->charStart;
      float shift = *st.features.baselineShift;
      // before moves the glyphs but not the pen, which goes on by the character's whole advance.
      float along = pen + c.before;
      for (uint32_t g = 0; g < c.glyphCount; ++g) {
        const ShapedGlyph& sg = m_.glyphs[c.glyphStart + g];
        AIRealPoint o = vertical_ ? AIRealPoint{cross + shift + sg.dx, -along + sg.dy}
                                  : AIRealPoint{along + sg.dx, cross + shift + sg.dy};
        run->glyphs.push_back(sg.id);
        run->origins.push_back(o);
        run->advances.push_back(sg.advance);
        along += sg.advance;
      }
      pen += c.advance;
      // Stretching stops at the last visible character, and no gap is added after it, so a
      // justified line ends exactly at its room. Trailing spaces still move the pen and count in
      // the line's length.
      if (i < visibleEnd) {
        if (c.space) pen += perSpace;
        if (i + 1 < visibleEnd) pen += perGap;
      }
    }
    line.length = pen - (start + offset);
    return line;
  }

 private:
  const FontList& fonts_;
  const Measured& m_;
  bool vertical_;
};

bool finite(const std::vector<AIRealPoint>& path) {
  // A NaN coordinate makes comparisons false, so the bounds checks that end the search for a line
  // could not be relied on.
  return std::all_of(path.begin(), path.end(),
                     [](const AIRealPoint& p) { return std::isfinite(p.h) && std::isfinite(p.v); });
}

int32_t countGlyphs(const FrameLayout& l) {
  int32_t n = 0;
  for (const auto& line : l.lines) {
    for (const auto& r : line.runs) n += static_cast<int32_t>(r.glyphs.size());
  }
  return n;
}

}  // namespace

struct LayoutEngine::Impl {
  // A reference, so the font list must outlive the engine. The shaper beside it is shared by all
  // calls, and its cache carries over from one frame to the next.
  const FontList& fonts;
  Shaper shaper;
  explicit Impl(const FontList& f) : fonts(f), shaper(f) {}

  FrameLayout point(const Story& story, const TextFrame& frame, int32_t from);
  FrameLayout area(const Story& story, const TextFrame& frame, int32_t from);
  FrameLayout onPath(const Story& story, const TextFrame& frame, int32_t from);
};

// Positions along a vertical line grow downwards; the placer works with
// "along" values and turns them into y = -along, so a column that starts at
// y = top starts at along = -top.

FrameLayout LayoutEngine::Impl::point(const Story& story, const TextFrame& frame, int32_t from) {
  // Point text has no width limit, so a line ends only at a separator or a line break, and the
  // rest of the story is always taken.
  FrameLayout out;
  out.charStart = from;
  out.charEnd = from;
  const bool vertical = frame.orientation == Orientation::kVertical;
  bool first = true;
  float cross = vertical ? frame.anchor.h : frame.anchor.v;
  int32_t pos = from;
  while (pos < story.size()) {
    int32_t para = story.paragraphAt(pos);
    auto [ps, pe] = story.paragraphRange(para);
    Para p = paraAt(story, para);
    Measured m = shaper.measure(story, pos, pe, vertical);
    applySpacing(m, p);
    LinePlacer placer(fonts, m, vertical);
    size_t i = 0;
    while (i < m.chars.size()) {
      size_t end = breakLine(m, i, kUnbounded, p.rules);
      LineMetrics lm = metricsOf(m, i, end, p);
      // The first baseline sits on the anchor. Each later line moves by its own leading, not that
      // of the line above: down for horizontal text, left for vertical.
      if (!first) cross -= lm.leading;
      // The first-line indent applies only where the paragraph really begins, not when from lies
      // inside it.
      float indent = *p.f.startIndent + (m.chars[i].pos == ps ? *p.f.firstLineIndent : 0);
      float anchorAlong = vertical ? -frame.anchor.v : frame.anchor.h;
      // Point text aligns on its anchor: left text starts there, right text
      // ends there, centred text has its middle there.
      float width = 0;
      for (size_t k = i; k < end; ++k) {
        const auto& c = m.chars[k];
        if (!c.separator && !c.lineBreak) width += c.advance;
      }
      Justification j = *p.f.justification;
      float start = anchorAlong + indent;
      // With the anchor at 100 and a width of 40, right-aligned text starts at 60 and centred text
      // at 80. The start indents are dropped in both cases.
      if (j == Justification::kRight || j == Justification::kFullJustifyLastLineRight)
        start = anchorAlong - width - *p.f.endIndent;
      if (j == Justification::kCenter || j == Justification::kFullJustifyLastLineCenter)
        start = anchorAlong - width / 2;
      // start already contains the alignment, so the placer gets a left-aligned copy and does not
      // align a second time.
      Para left = p;
      left.f.justification = Justification::kLeft;
      out.lines.push_back(placer.place(i, end, left, start, kUnbounded, cross, true, lm));
      first = false;
      i = end;
    }
    pos = pe;
    // An empty paragraph range would leave pos where it was and the loop would never end.
    if (pe <= ps) break;
  }
  out.charEnd = story.size();
  return out;
}

FrameLayout LayoutEngine::Impl::area(const Story& story, const TextFrame& frame, int32_t from) {
  FrameLayout out;
  out.charStart = from;
  out.charEnd = from;
  const bool vertical = frame.orientation == Orientation::kVertical;
  // Without a usable shape no line is placed, and charEnd stays at from.
  if (frame.path.size() < 3 || !finite(frame.path)) return out;
  Bounds b = boundsOf(frame.path);
  // Moving down (or left) in steps: small ones for shaped frames, but never
  // so many that a huge frame with no room costs more than a few hundred.
  const float extent = vertical ? b.right - b.left : b.top - b.bottom;
  // Horizontal: lines go down from the top. Vertical: columns go left from
  // the right edge. "cross" is the baseline y or the column's centre x.
  bool first = true;
  float cross = 0;
  int32_t pos = from;
  while (pos < story.size()) {
    int32_t para = story.paragraphAt(pos);
    auto [ps, pe] = story.paragraphRange(para);
    Para p = paraAt(story, para);
    Measured m = shaper.measure(story, pos, pe, vertical);
    applySpacing(m, p);
    LinePlacer placer(fonts, m, vertical);
    size_t i = 0;
    while (i < m.chars.size()) {
      bool firstOfPara = m.chars[i].pos == ps;
      float startIndent = *p.f.startIndent + (firstOfPara ? *p.f.firstLineIndent : 0);
      // The room depends on the band's height, and the height on which characters fit. The first
      // character's metrics break the circle; the real ones are worked out after the line is
      // broken.
      LineMetrics guess = metricsOf(m, i, i + 1, p);
      // Find the next line position whose span holds at least one character.
      float drop = 0;
      std::optional<std::pair<float, float>> span;
      float at = 0;
      for (int attempt = 0;; ++attempt) {
        // Far from the origin a float step can vanish; give up rather than spin.
        if (attempt > 1024) return out;
        if (vertical) {
          // The first column touches the right edge with half its em, and later ones lie one
          // leading to the left of the previous centre. drop is the extra distance tried so far.
          at = first ? b.right - guess.emSize / 2 - drop : cross - guess.leading - drop;
          if (at - guess.emSize / 2 < b.left - kSlack) return out;
          span = spanInBand(frame.path, at - guess.emSize / 2, at + guess.emSize / 2, true);
        } else {
          at = first ? b.top - guess.ascent - drop : cross - guess.leading - drop;
          // Below the bottom edge nothing more can fit. Returning here keeps the lines already
          // placed, and charEnd marks the first character left over.
          if (at + guess.descent < b.bottom - kSlack) return out;
          span = spanInBand(frame.path, at + guess.descent, at + guess.ascent, false);
        }
        if (span) {
          float room = span->second - span->first - startIndent - *p.f.endIndent;
          // A separator needs no room, so an empty paragraph still gets its line in a narrow span.
          if (room + kSlack >= m.chars[i].advance || m.chars[i].separator) break;
        }
        // With a leading of 12 and an extent of 2560 the step is max(1, 3, 10) = 10. Steps of at
        // least 1/256 of the extent cross the frame well within the attempt limit.
        drop += std::max({1.0f, guess.leading / 4, extent / 256});
      }
      float room = span->second - span->first - startIndent - *p.f.endIndent;
      size_t end = breakLine(m, i, room, p.rules);
      LineMetrics lm = metricsOf(m, i, end, p);
      // A taller character later in the first line would stick out at the top, so the baseline
      // goes down by the difference: 8 if the guess was 8 and the line's ascent is 16.
      if (!vertical && first && lm.ascent > guess.ascent) {
        at -= lm.ascent - guess.ascent;
        if (at + lm.descent < b.bottom - kSlack) return out;
      }
      // A character further along may reach lower than the guess did, so the bottom is checked
      // again with the whole line's descent.
      if (!vertical && at + lm.descent < b.bottom - kSlack) return out;
      // For a column the span holds y values and its second is the top. A span of 100..700 with an
      // indent of 10 starts at -690, which the placer turns back into y = 690.
      float start = vertical ? -(span->second) + startIndent : span->first + startIndent;
      // A forced line break with more text after it does not end the paragraph, so such a line can
      // still be justified.
      bool last = end >= m.chars.size() || m.chars[end - 1].separator;
      out.lines.push_back(placer.place(i, end, p, start, room, at, last, lm));
      out.charEnd = m.chars[end - 1].pos + 1;
      cross = at;
      first = false;
      // breakLine always returns an index past i, even when nothing fits, so the loop moves on.
      i = end;
    }
    pos = pe;
  }
  return out;
}

FrameLayout LayoutEngine::Impl::onPath(const Story& story, const TextFrame& frame, int32_t from) {
  // All paragraphs run on along one line, which is cut at the first character that no longer fits.
  FrameLayout out;
  out.charStart = from;
  out.charEnd = from;
  if (frame.path.size() < 2 || !finite(frame.path)) return out;
  float length = polylineLength(frame.path);
  TextLine line;
  line.charStart = from;
  float d = 0;
  int32_t pos = from;
  bool full = false;
  while (pos < story.size() && !full) {
    int32_t para = story.paragraphAt(pos);
    auto [ps, pe] = story.paragraphRange(para);
    Para p = paraAt(story, para);
    // Only the first paragraph's start indent counts; later paragraphs continue where the text
    // stands.
    if (pos == from) d = *p.f.startIndent;
    Measured m = shaper.measure(story, pos, pe, false);
    applySpacing(m, p);
    for (const MeasuredChar& c : m.chars) {
      // On a path of length 100, a character of advance 6 at 95 would reach 101, so it and all
      // that follow are left out.
      if (d + c.advance > length + kSlack) {
        full = true;
        break;
      }
      const ResolvedStyle& st = m.styles[static_cast<size_t>(c.style)];
      // Style indices belong to one Measured, and this line can span several, so runs are compared
      // by features and font name instead.
      if (line.runs.empty() || line.runs.back().features != st.features ||
          line.runs.back().font != fonts.at(c.font).postScriptName) {
        GlyphRun r;
        r.charStart = c.pos;
        r.font = fonts.at(c.font).postScriptName;
        r.fontSize = st.size;
        r.horizontalScale = *st.features.horizontalScale;
        r.verticalScale = *st.features.verticalScale;
        r.features = st.features;
        line.runs.push_back(std::move(r));
        LineMetrics lm = metricsOf(m, 0, m.chars.size(), p);
        line.ascent = std::max(line.ascent, lm.ascent);
        line.descent = std::min(line.descent, lm.descent);
      }
      GlyphRun& r = line.runs.back();
      r.charCount = c.pos + 1 - r.charStart;
      float along = d + c.before;
      for (uint32_t g = 0; g < c.glyphCount; ++g) {
        const ShapedGlyph& sg = m.glyphs[c.glyphStart + g];
        // Each glyph gets its own point and angle, so the glyphs of one character can turn
        // separately on a bend.
        PathPoint pp = pointAlong(frame.path, along + sg.dx);
        float up = *st.features.baselineShift + sg.dy;
        r.glyphs.push_back(sg.id);
        // Moves the glyph by up at right angles to the path, to the left of its direction. On a
        // stretch going straight up, an up of 2 shifts it 2 towards negative h.
        r.origins.push_back({pp.at.h - std::sin(pp.angle) * up, pp.at.v + std::cos(pp.angle) * up});
        r.advances.push_back(sg.advance);
        r.rotations.push_back(pp.angle);
        along += sg.advance;
      }
      d += c.advance;
      out.charEnd = c.pos + 1;
    }
    pos = pe;
  }
  line.charCount = out.charEnd - from;
  // The origin is the start of the path, even when an indent puts the first glyph further along;
  // length likewise includes that indent.
  line.origin = pointAlong(frame.path, 0).at;
  line.length = d;
  // If not even one character fits, the result has no lines rather than an empty one.
  if (line.charCount > 0) out.lines.push_back(std::move(line));
  return out;
}

LayoutEngine::LayoutEngine(const FontList& fonts) : impl_(std::make_unique<Impl>(fonts)) {}
LayoutEngine::~LayoutEngine() = default;

FrameLayout LayoutEngine::layoutFrame(const Story& story, const TextFrame& frame, int32_t from) {
  // A start outside the story is pulled to its nearest end; at the story's size the loops do not
  // run and no lines come out.
  from = std::clamp(from, 0, story.size());
  FrameLayout out;
  switch (frame.kind) {
    case FrameKind::kPoint:
      out = impl_->point(story, frame, from);
      break;
    case FrameKind::kArea:
      out = impl_->area(story, frame, from);
      break;
    case FrameKind::kOnPath:
      out = impl_->onPath(story, frame, from);
      break;
  }
  out.glyphCount = countGlyphs(out);
  return out;
}

size_t LayoutEngine::shapeCacheSize() const {
  return impl_->shaper.cacheSize();
}

}  // namespace host::text
