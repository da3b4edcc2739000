/*
 * Turns a finished code drawing into one group of artwork: the bars as a compound path, the text
 * lines as point text, and a white rectangle beneath them. Pieces are added from front to back,
 * each at the bottom of the group. The extent of the text is known only once the host has laid it
 * out, so the group is built at the drawing's own coordinates and moved to the requested centre as
 * the last step. If a piece cannot be created, the whole group is disposed of and the caller gets
 * null.
 */
#include "code_art.h"

#include <algorithm>
#include <string>
#include <vector>

#include "code_suites.h"

namespace {

// UTF-8 to UTF-16; a malformed byte becomes U+FFFD.
std::u16string Utf16Of(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // These defaults stay in place for a stray continuation byte or for a lead byte whose sequence
    // would run past the end. Such a byte gives one U+FFFD and reading resumes at the next byte.
    uint32_t cp = 0xFFFD;
    size_t n = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
      cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
      n = 2;
    } else if ((c & 0xF0) == 0xE0 && i + 2 < s.size()) {
      cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
           (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
      n = 3;
    } else if ((c & 0xF8) == 0xF0 && i + 3 < s.size()) {
      cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
           ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) |
           (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
      n = 4;
    }
    // Code points above U+FFFF need a surrogate pair. U+1F600 leaves 0xF600 after the subtraction:
    // the upper bits 0x3D give D83D and the lower ten bits 0x200 give DE00.
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      // Four-byte sequences can spell values up to 0x1FFFFF, beyond the end of Unicode, so those
      // are replaced too.
      out += static_cast<char16_t>(cp > 0x10FFFF ? 0xFFFD : cp);
    }
    i += n;
  }
  return out;
}

// A path that fails halfway stays inside its parent; MakeCodeArt removes it by disposing of the
// group.
ASErr AddRect(const CodeSuites& s, AIArtHandle parent, const AIRealRect& r,
              const AIPathStyle& style) {
  AIArtHandle path = nullptr;
  ASErr e = s.art->NewArt(kPathArt, kPlaceInsideOnBottom, parent, &path);
  if (e != kNoErr) return e;
  const AIRealPoint corners[4] = {
      {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
  AIPathSegment seg[4];
  // Both direction points coincide with the anchor and the corner flag is set, which makes the
  // sides straight.
  for (int i = 0; i < 4; ++i) seg[i] = {corners[i], corners[i], corners[i], 1};
  e = s.path->SetPathSegmentCount(path, 4);
  if (e == kNoErr) e = s.path->SetPathSegments(path, 0, 4, seg);
  if (e == kNoErr) e = s.path->SetPathClosed(path, 1);
  if (e == kNoErr) e = s.pathStyle->SetPathStyle(path, &style);
  return e;
}

// The smallest rectangle holding both (y up: top is the greater).
AIRealRect Union(const AIRealRect& a, const AIRealRect& b) {
  return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// Needs at least one rectangle, which the early return in MakeCodeArt ensures. Edges are sorted
// before merging, so a rectangle with swapped sides still counts with its full extent.
AIRealRect BarsExtent(const std::vector<AIRealRect>& rects) {
  AIRealRect b = rects.front();
  for (const AIRealRect& r : rects)
    b = Union(b, {std::min(r.left, r.right), std::max(r.top, r.bottom), std::max(r.left, r.right),
                  std::min(r.top, r.bottom)});
  return b;
}

ASErr AddText(const CodeSuites& s, AIArtHandle group, const varda::codes::CodeText& t,
              AIArtHandle* out) {
  AIArtHandle& frame = *out;
  ASErr e = s.textFrame->NewPointText(kPlaceInsideOnBottom, group, kHorizontal, t.baseline, &frame);
  if (e != kNoErr) return e;
  TextRangeRef range = nullptr;
  e = s.textFrame->GetATETextRange(frame, &range);
  if (e != kNoErr) return e;
  const std::u16string units = Utf16Of(t.text);
  // The length is in UTF-16 units, so a surrogate pair counts as two.
  e = s.range->InsertAfter_AsUnicode(range, reinterpret_cast<const ASUnicode*>(units.data()),
                                     static_cast<ASInt32>(units.size()));
  CharFeaturesRef cf = nullptr;
  // Size and justification are refinements: when a feature set cannot be created, the text keeps
  // the host's defaults and the code is still drawn.
  if (e == kNoErr && s.charFeatures->Initialize(&cf) == kNoErr) {
    s.charFeatures->SetFontSize(cf, t.fontSize);
    s.range->ReplaceOrAddLocalCharFeatures(range, cf);
    s.charFeatures->Release(cf);
  }
  ParaFeaturesRef pf = nullptr;
  if (e == kNoErr && s.paraFeatures->Initialize(&pf) == kNoErr) {
    // Point text spreads from its anchor according to the justification, so this has to match the
    // align that the baseline was computed for.
    s.paraFeatures->SetJustification(pf, t.align == varda::codes::TextAlign::Centre ? kCenterJustify
                                         : t.align == varda::codes::TextAlign::Right
                                             ? kRightJustify
                                             : kLeftJustify);
    s.range->ReplaceOrAddLocalParaFeatures(range, pf);
    s.paraFeatures->Release(pf);
  }
  // Reached after a failed insertion as well, so the range reference is released on either path.
  s.range->Release(range);
  return e;
}

}  // namespace

AIArtHandle MakeCodeArt(const CodeSuites& s, const varda::codes::CodeDrawing& drawing,
                        const AIRealPoint& centre) {
  if (drawing.rects.empty()) return nullptr;
  AILayerHandle layer = nullptr;
  if (s.layers->GetNthLayer(0, &layer) != kNoErr || layer == nullptr) return nullptr;
  // New art placed above all goes into the current layer, so the layer is selected before the
  // group is created.
  s.layers->SetCurrentLayer(layer);
  AIArtHandle group = nullptr;
  if (s.art->NewArt(kGroupArt, kPlaceAboveAll, nullptr, &group) != kNoErr) return nullptr;
  AIPathStyle style{};
  style.fillPaint = 1;
  // A stroke would widen the bars and narrow the gaps between them, which a scanner measures.
  style.strokePaint = 0;
  style.fill.color.kind = kGrayColor;
  // Every module in one compound path: one object to draw, to write and to
  // move, however many modules the symbol has.
  AIArtHandle modules = nullptr;
  ASErr e = s.art->NewArt(kCompoundPathArt, kPlaceInsideOnBottom, group, &modules);
  style.fill.color.c.g.gray = 1;  // black
  for (size_t i = 0; e == kNoErr && i < drawing.rects.size(); ++i)
    e = AddRect(s, modules, drawing.rects[i], style);
  // The extent of the bars and their quiet zone is zint's; only the text
  // lines need the host's layout.
  AIRealRect b = Union(drawing.bounds, BarsExtent(drawing.rects));
  for (size_t i = 0; e == kNoErr && i < drawing.texts.size(); ++i) {
    AIArtHandle frame = nullptr;
    e = AddText(s, group, drawing.texts[i], &frame);
    AIRealRect t{};
    // Empty bounds are skipped: a zero rectangle would stretch the extent to the origin and shift
    // the code off its centre.
    if (e == kNoErr && s.art->GetArtBounds(frame, &t) == kNoErr && t.right > t.left)
      b = Union(b, t);
  }
  // The white of the code and its quiet zone, placed last at the bottom of
  // the group so that everything else is drawn over it.
  style.fill.color.c.g.gray = 0;  // white: gray is the amount of ink
  if (e == kNoErr) e = AddRect(s, group, drawing.bounds, style);
  if (e == kNoErr && !drawing.name.empty()) s.art->SetArtName(group, drawing.name.c_str());
  if (e != kNoErr) {
    s.art->DisposeArt(group);
    return nullptr;
  }
  // Brings the midpoint of bars, quiet zone and text onto the centre. An extent from 10 to 50
  // across and 40 to 80 up has its midpoint at (30, 60), so a centre of (100, 100) gives a move of
  // 70 and 40.
  const AIRealMatrix move{
      1, 0, 0, 1, centre.h - (b.left + b.right) / 2, centre.v - (b.top + b.bottom) / 2};
  if (move.tx != 0 || move.ty != 0)
    s.transform->TransformArt(group, &move, 1, kTransformObjects | kTransformChildren);
  return group;
}
