// Capture of a text frame's snapshot: each character's features from the text
// engine, cut into runs of equal attributes.
#include <string>
#include <vector>

#include "merge_compose/compose.h"
#include "merge_engine/run_features.h"
#include "merge_engine/snapshot_run_builder.h"
#include "paint_colors.h"
#include "suite_access.h"

namespace compose {

namespace {

const CharFeaturesSuite* C() {
  return sATECharFeatures;
}
const ParaFeaturesSuite* P() {
  return sATEParaFeatures;
}

// Counts the features a range's characters do not all share (the text engine
// leaves them unassigned): a range without any is one style run.
struct Unassigned {
  int count = 0;
  void Note(ATEBool8 assigned) {
    if (assigned == 0) ++count;
  }
};

// Reads one feature through a suite function. The fallback is returned when the function is
// missing, fails or reports the feature unassigned, but only the last case is counted in u, so a
// failed call does not split a style run.
template <typename T, typename Getter, typename Ref>
T Get(Getter getter, Ref ref, T fallback, Unassigned& u) {
  if (getter == nullptr) return fallback;
  ATEBool8 assigned = 0;
  T value = fallback;
  if (getter(ref, &assigned, &value) != kNoErr) return fallback;
  u.Note(assigned);
  return assigned == 0 ? fallback : value;
}

// Leaves out as it was when the colour cannot be read. A mixed colour is still counted in u, since
// the note is made before the test for a null paint.
void ReadPaintColor(CharFeaturesRef f, bool fill, varda::DBColor& out, Unassigned& u) {
  ATEBool8 assigned = 0;
  ApplicationPaintRef paint = nullptr;
  const ASErr error =
      fill ? C()->GetFillColor(f, &assigned, &paint) : C()->GetStrokeColor(f, &assigned, &paint);
  if (error == kNoErr) u.Note(assigned);
  if (error != kNoErr || paint == nullptr) return;
  AIColor colour{};
  if (sAIATEPaint != nullptr && sAIATEPaint->GetAIColor(paint, &colour) == kNoErr)
    out = ColorFromHost(colour);
  // The paint reference is released whether or not its colour could be converted.
  if (sATEApplicationPaint != nullptr) sATEApplicationPaint->Release(paint);
}

// Fills in the PostScript name and three numbers of the font, each lookup on its own: if the name
// fails, the numbers may still be set. What fails keeps the value font came with.
void ReadFont(CharFeaturesRef f, varda::CSFont& font, Unassigned& u) {
  ATEBool8 assigned = 0;
  FontRef ref = nullptr;
  if (C()->GetFont(f, &assigned, &ref) != kNoErr) return;
  u.Note(assigned);
  if (ref == nullptr) return;
  AIFontKey key = nullptr;
  if (sFont != nullptr && sFont->FontKeyFromFont(ref, &key) == kNoErr && key != nullptr) {
    char name[256] = {};
    if (sFont->GetPostScriptFontName(key, name, sizeof name) == kNoErr) font.name = name;
    AIFontInfo info{};
    if (sFont->GetFontInfo(key, &info) == kNoErr) {
      font.info[0] = static_cast<int16_t>(info.weightClass);
      font.info[1] = static_cast<int16_t>(info.widthClass);
      font.info[2] = static_cast<int16_t>(info.script);
    }
  }
  if (sATEFont != nullptr) sATEFont->Release(ref);
}

// Gives the name of the paragraph's kinsoku set, or an empty string when there is none or it
// cannot be read.
std::string KinsokuName(ParaFeaturesRef p, Unassigned& u) {
  ATEBool8 assigned = 0;
  KinsokuRef k = nullptr;
  if (P()->GetKinsoku(p, &assigned, &k) != kNoErr) return {};
  u.Note(assigned);
  if (k == nullptr) return {};
  ASUnicode name[64] = {};
  ASInt32 count = 0;
  std::string out;
  // At most 63 units are taken from the 64-unit buffer, each cut to its low 7 bits, so the result
  // is plain ASCII.
  if (sATEKinsoku != nullptr && sATEKinsoku->GetName(k, name, 64, &count) == kNoErr)
    for (ASInt32 i = 0; i < count && i < 63; ++i) out += static_cast<char>(name[i] & 0x7F);
  if (sATEKinsoku != nullptr) sATEKinsoku->Release(k);
  return out;
}

// Gathers all features of a range into one RunFeatures. Every read reports to the same u, so
// u.count is 0 only if no successful read found a feature unassigned. A feature added here
// therefore also takes part in deciding where style runs end.
varda::RunFeatures ReadFeatures(CharFeaturesRef f, ParaFeaturesRef p, Unassigned& u) {
  varda::RunFeatures r;
  varda::PaintFeatures& paint = r.paint;
  paint.fillOn = Get<ATEBool8>(C()->GetFill, f, 0, u) != 0;
  ReadPaintColor(f, true, paint.fill, u);
  paint.fillOverprint = Get<ATEBool8>(C()->GetFillOverPrint, f, 0, u) != 0;
  paint.strokeOn = Get<ATEBool8>(C()->GetStroke, f, 0, u) != 0;
  ReadPaintColor(f, false, paint.stroke, u);
  paint.strokeOverprint = Get<ATEBool8>(C()->GetStrokeOverPrint, f, 0, u) != 0;
  paint.strokeWidth = Get<ASReal>(C()->GetLineWidth, f, 1.0f, u);
  paint.lineCap = static_cast<int16_t>(Get<LineCapType>(C()->GetLineCap, f, kButtCap, u));
  paint.lineJoin = static_cast<int16_t>(Get<LineJoinType>(C()->GetLineJoin, f, kMiterJoin, u));
  paint.miterLimit = Get<ASReal>(C()->GetMiterLimit, f, 4.0f, u);
  paint.dashOffset = Get<ASReal>(C()->GetLineDashOffset, f, 0.0f, u);
  ATEBool8 assigned = 0;
  ArrayRealRef dashes = nullptr;
  // The dash array is read by hand, not through Get, because it is a reference that has to be
  // released after its items are copied. No more than kMaxDashes items are kept.
  if (C()->GetLineDashArray(f, &assigned, &dashes) == kNoErr) u.Note(assigned);
  if (dashes != nullptr && sATEArrayReal != nullptr) {
    ASInt32 n = 0;
    sATEArrayReal->GetSize(dashes, &n);
    for (ASInt32 i = 0; i < n && i < varda::kMaxDashes; ++i) {
      ASReal v = 0;
      if (sATEArrayReal->Item(dashes, i, &v) == kNoErr) paint.dashes.push_back(v);
    }
    sATEArrayReal->Release(dashes);
  }

  varda::ParagraphFeatures& para = r.paragraph;
  para.firstLineIndent = Get<ASReal>(P()->GetFirstLineIndent, p, 0.0f, u);
  para.startIndent = Get<ASReal>(P()->GetStartIndent, p, 0.0f, u);
  para.endIndent = Get<ASReal>(P()->GetEndIndent, p, 0.0f, u);
  para.autoHyphenate = Get<ATEBool8>(P()->GetAutoHyphenate, p, 0, u) != 0;
  para.hyphenBefore = static_cast<int16_t>(Get<ASInt32>(P()->GetPreHyphen, p, 0, u));
  para.hyphenAfter = static_cast<int16_t>(Get<ASInt32>(P()->GetPostHyphen, p, 0, u));
  para.hyphenLimit = static_cast<int16_t>(Get<ASInt32>(P()->GetConsecutiveHyphenLimit, p, 0, u));
  para.minWordSpacing = Get<ASReal>(P()->GetMinWordSpacing, p, 0.0f, u);
  para.desiredWordSpacing = Get<ASReal>(P()->GetDesiredWordSpacing, p, 0.0f, u);
  para.maxWordSpacing = Get<ASReal>(P()->GetMaxWordSpacing, p, 0.0f, u);
  para.minLetterSpacing = Get<ASReal>(P()->GetMinLetterSpacing, p, 0.0f, u);
  para.desiredLetterSpacing = Get<ASReal>(P()->GetDesiredLetterSpacing, p, 0.0f, u);
  para.maxLetterSpacing = Get<ASReal>(P()->GetMaxLetterSpacing, p, 0.0f, u);
  const BurasagariType b = Get<BurasagariType>(P()->GetBurasagariType, p, kBurasagariNone, u);
  para.burasagari = b == kBurasagariStandard ? varda::Burasagari::Standard
                    : b == kBurasagariStrong ? varda::Burasagari::Forced
                                             : varda::Burasagari::None;
  // Not read from the host but derived from the burasagari type, so the two fields cannot
  // disagree.
  para.hangingPunctuation = para.burasagari != varda::Burasagari::None;
  const ParagraphJustification j =
      Get<ParagraphJustification>(P()->GetJustification, p, kLeftJustify, u);
  // A value outside the known range becomes left justification before the cast to the snapshot's
  // own enum.
  para.justification = static_cast<varda::TextJustification>(
      j >= kLeftJustify && j <= kFullJustifyLastLineFull ? j : kLeftJustify);
  para.autoLeadingPercent = Get<ASReal>(P()->GetAutoLeadingPercentage, p, 1.2f, u);
  para.kurikaeshiMojiShori = Get<ATEBool8>(P()->GetKurikaeshiMojiShori, p, 0, u) != 0;
  para.bunriKinshi = Get<ATEBool8>(P()->GetBunriKinshi, p, 0, u) != 0;
  para.kinsokuSet = KinsokuName(p, u);

  ReadFont(f, r.font, u);
  varda::CharacterFeatures& ch = r.character;
  ch.fontSize = Get<ASReal>(C()->GetFontSize, f, 12.0f, u);
  ch.leading = Get<ASReal>(C()->GetLeading, f, 0.0f, u);
  ch.baselineShift = Get<ASReal>(C()->GetBaselineShift, f, 0.0f, u);
  ch.autoLeading = Get<ATEBool8>(C()->GetAutoLeading, f, 1, u) != 0;
  ch.tracking = Get<ASInt32>(C()->GetTracking, f, 0, u);
  ch.horizontalScale = Get<ASReal>(C()->GetHorizontalScale, f, 1.0f, u);
  ch.verticalScale = Get<ASReal>(C()->GetVerticalScale, f, 1.0f, u);
  return r;
}

bool IsHighSurrogate(char16_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}

}  // namespace

// Fills record from frame: first the header with frame type, orientation and blending, then the
// runs. The text is cut into style runs by reading features over ranges, and each character goes
// to the builder with its run's attributes. The frame itself is not changed. On an error record
// may be partly filled, so callers must check the result before storing it.
ASErr PostCSText(AIArtHandle frame, varda::CSTextRecord& record) {
  if (sTextFrame == nullptr || sATETextRange == nullptr || C() == nullptr || P() == nullptr)
    return kSPBadParameterError;
  record = varda::CSTextRecord{};
  varda::CSHeader& h = record.header;
  // These starting values stand if the host call below fails, as its result is not checked; the
  // blending values further down work the same way.
  ATETextFrameType type = kPointTextType;
  LineOrientation orientation = kHorizontal;
  sTextFrame->GetType(frame, &type);
  sTextFrame->GetOrientation(frame, &orientation);
  h.frameType = static_cast<int16_t>(type);
  h.orientation = static_cast<int16_t>(orientation);
  if (sBlendStyle != nullptr) {
    AIBlendingMode mode = kAINormalBlendingMode;
    AIReal opacity = 1;
    ASBoolean isolated = 0, alphaIsShape = 0;
    AIKnockout knockout = kKnockoutOff;
    sBlendStyle->GetBlendingMode(frame, &mode);
    sBlendStyle->GetOpacity(frame, &opacity);
    sBlendStyle->GetIsolated(frame, &isolated);
    sBlendStyle->GetKnockout(frame, &knockout);
    sBlendStyle->GetAlphaIsShape(frame, &alphaIsShape);
    h.blendMode = mode;
    h.opacity = varda::FixedFromReal(opacity);
    h.isolated = isolated != 0 ? 1 : 0;
    h.knockout = static_cast<int16_t>(knockout);
    h.alphaIsShape = alphaIsShape != 0 ? 1 : 0;
  }

  // Positions in this text are UTF-16 units and are used as offsets into the host's text range, so
  // both must count alike.
  const std::u16string text = SuiteFrameText(frame).ReadUTF16();
  HeldRange range = NewHeldRange();
  ASErr error = sTextFrame->GetATETextRange(frame, range.out());
  if (error != kNoErr) return error;
  ASInt32 base = 0;
  // The frame's text need not start at 0 in its story: with base 100, characters 3 to 5 of text
  // are 103 to 105 for SetRange.
  sATETextRange->GetStart(range.get(), &base);
  // Static, so that colours collected without a table from the settings last from one call to the
  // next.
  static varda::CustomColorTable fallbackColors;
  varda::CustomColorTable* colors = ComposeSettingsNow().colors;
  if (colors == nullptr) colors = &fallbackColors;

  varda::CSRunBuilder builder;
  HeldRange one = NewHeldRange();
  // A second range over the same frame, moved by each probe below, while the first one only
  // supplied base.
  error = sTextFrame->GetATETextRange(frame, one.out());
  // Whether the characters from `from` to `to` share every feature, and
  // (when asked) their attributes.
  struct Features {
    varda::CSRun run;
    bool shared = false;
  };
  // Moves the range to [from, to) and reads its features. A failure returns false and leaves the
  // host's code in the outer error, which ends the loops and becomes the function's result.
  // Attributes are captured only on request: the halving probes need just the shared flag, and the
  // colour table is not touched for them.
  auto read = [&](size_t from, size_t to, Features* out, bool attributes) {
    error = sATETextRange->SetRange(one.get(), base + static_cast<ASInt32>(from),
                                    base + static_cast<ASInt32>(to));
    if (error != kNoErr) return false;
    Held<CharFeaturesRef, CharFeaturesSuite> cf(C());
    Held<ParaFeaturesRef, ParaFeaturesSuite> pf(P());
    error = sATETextRange->GetUniqueCharFeatures(one.get(), cf.out());
    if (error == kNoErr) error = sATETextRange->GetUniqueParaFeatures(one.get(), pf.out());
    if (error != kNoErr) return false;
    Unassigned u;
    const varda::RunFeatures features = ReadFeatures(cf.get(), pf.get(), u);
    out->shared = u.count == 0;
    if (attributes) out->run = varda::CaptureRun(features, *colors);
    return true;
  };
  // The index after the character at i: i + 2 for a high surrogate with a unit after it, otherwise
  // i + 1.
  auto charEnd = [&](size_t i) {
    return IsHighSurrogate(text[i]) && i + 1 < text.size() ? i + 2 : i + 1;
  };
  // The features are read once for each style run, not for each character:
  // the longest stretch from a character on whose characters share every
  // feature is found by halving, and takes that character's attributes.
  for (size_t i = 0; error == kNoErr && i < text.size();) {
    Features first;
    size_t end = charEnd(i);
    // The first character's attributes serve for the whole stretch, so this is the one read that
    // asks for them.
    if (!read(i, end, &first, true)) break;
    // If even a single character has an unassigned feature, no longer stretch is tried and it
    // stands alone.
    if (first.shared && end < text.size()) {
      Features probe;
      size_t good = end, bad = text.size();
      // The whole rest is tried first, so text in one style takes two reads. When it is shared,
      // good equals bad and the halving is skipped.
      if (!read(i, bad, &probe, false)) break;
      if (probe.shared) good = bad;
      // Throughout, [i, good) is known to share its features and [i, bad) is known not to. With 8
      // characters and a style change after the fifth, good and bad go from 1 and 8 to 4 and 8, 4
      // and 6, then 5 and 6, and the stretch ends at 5.
      while (bad - good > 1) {
        const size_t mid = good + (bad - good) / 2;
        if (!read(i, mid, &probe, false)) break;
        (probe.shared ? good : bad) = mid;
      }
      // The break above leaves only the halving loop; this one stops the capture before a
      // half-searched stretch is added.
      if (error != kNoErr) break;
      // A stretch never ends between the halves of a surrogate pair.
      if (good < text.size() && IsHighSurrogate(text[good - 1]) && good - 1 > i) --good;
      end = good;
    }
    // Characters are converted one at a time, with surrogate pairs kept whole, so that one without
    // a platform form affects only itself.
    for (size_t c = i; c < end;) {
      const size_t n = charEnd(c) - c;
      std::string bytes = UTF16ToPlatform(std::u16string_view(text).substr(c, n));
      // A character without a platform form keeps its place in the run as
      // "?", so that the restored text has as many characters.
      if (bytes.empty()) bytes = "?";
      builder.AddCharacter(first.run, bytes);
      c += n;
    }
    i = end;
  }
  // Runs are handed over even after an error, and then cover only the text before the failure.
  record.runs = builder.Finish();
  return error;
}

ASErr PostArtTextProcess(AIArtHandle frame, varda::CSTextRecord& record) {
  return PostCSText(frame, record);
}

}  // namespace compose
