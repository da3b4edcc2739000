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

template <typename T, typename Getter, typename Ref>
T Get(Getter getter, Ref ref, T fallback) {
  ATEBool8 assigned = 0;
  T value = fallback;
  if (getter == nullptr || getter(ref, &assigned, &value) != kNoErr || assigned == 0)
    return fallback;
  return value;
}

void ReadPaintColor(CharFeaturesRef f, bool fill, varda::DBColor& out) {
  ATEBool8 assigned = 0;
  ApplicationPaintRef paint = nullptr;
  const ASErr error =
      fill ? C()->GetFillColor(f, &assigned, &paint) : C()->GetStrokeColor(f, &assigned, &paint);
  if (error != kNoErr || paint == nullptr) return;
  AIColor colour{};
  if (sAIATEPaint != nullptr && sAIATEPaint->GetAIColor(paint, &colour) == kNoErr)
    out = ColorFromHost(colour);
  if (sATEApplicationPaint != nullptr) sATEApplicationPaint->Release(paint);
}

void ReadFont(CharFeaturesRef f, varda::CSFont& font) {
  ATEBool8 assigned = 0;
  FontRef ref = nullptr;
  if (C()->GetFont(f, &assigned, &ref) != kNoErr || ref == nullptr) return;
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

std::string KinsokuName(ParaFeaturesRef p) {
  ATEBool8 assigned = 0;
  KinsokuRef k = nullptr;
  if (P()->GetKinsoku(p, &assigned, &k) != kNoErr || k == nullptr) return {};
  ASUnicode name[64] = {};
  ASInt32 count = 0;
  std::string out;
  if (sATEKinsoku != nullptr && sATEKinsoku->GetName(k, name, 64, &count) == kNoErr)
    for (ASInt32 i = 0; i < count && i < 63; ++i) out += static_cast<char>(name[i] & 0x7F);
  if (sATEKinsoku != nullptr) sATEKinsoku->Release(k);
  return out;
}

varda::RunFeatures ReadFeatures(CharFeaturesRef f, ParaFeaturesRef p) {
  varda::RunFeatures r;
  varda::PaintFeatures& paint = r.paint;
  paint.fillOn = Get<ATEBool8>(C()->GetFill, f, 0) != 0;
  ReadPaintColor(f, true, paint.fill);
  paint.fillOverprint = Get<ATEBool8>(C()->GetFillOverPrint, f, 0) != 0;
  paint.strokeOn = Get<ATEBool8>(C()->GetStroke, f, 0) != 0;
  ReadPaintColor(f, false, paint.stroke);
  paint.strokeOverprint = Get<ATEBool8>(C()->GetStrokeOverPrint, f, 0) != 0;
  paint.strokeWidth = Get<ASReal>(C()->GetLineWidth, f, 1.0f);
  paint.lineCap = static_cast<int16_t>(Get<LineCapType>(C()->GetLineCap, f, kButtCap));
  paint.lineJoin = static_cast<int16_t>(Get<LineJoinType>(C()->GetLineJoin, f, kMiterJoin));
  paint.miterLimit = Get<ASReal>(C()->GetMiterLimit, f, 4.0f);
  paint.dashOffset = Get<ASReal>(C()->GetLineDashOffset, f, 0.0f);
  ATEBool8 assigned = 0;
  ArrayRealRef dashes = nullptr;
  if (C()->GetLineDashArray(f, &assigned, &dashes) == kNoErr && dashes != nullptr &&
      sATEArrayReal != nullptr) {
    ASInt32 n = 0;
    sATEArrayReal->GetSize(dashes, &n);
    for (ASInt32 i = 0; i < n && i < varda::kMaxDashes; ++i) {
      ASReal v = 0;
      if (sATEArrayReal->Item(dashes, i, &v) == kNoErr) paint.dashes.push_back(v);
    }
    sATEArrayReal->Release(dashes);
  }

  varda::ParagraphFeatures& para = r.paragraph;
  para.firstLineIndent = Get<ASReal>(P()->GetFirstLineIndent, p, 0.0f);
  para.startIndent = Get<ASReal>(P()->GetStartIndent, p, 0.0f);
  para.endIndent = Get<ASReal>(P()->GetEndIndent, p, 0.0f);
  para.autoHyphenate = Get<ATEBool8>(P()->GetAutoHyphenate, p, 0) != 0;
  para.hyphenBefore = static_cast<int16_t>(Get<ASInt32>(P()->GetPreHyphen, p, 0));
  para.hyphenAfter = static_cast<int16_t>(Get<ASInt32>(P()->GetPostHyphen, p, 0));
  para.hyphenLimit = static_cast<int16_t>(Get<ASInt32>(P()->GetConsecutiveHyphenLimit, p, 0));
  para.minWordSpacing = Get<ASReal>(P()->GetMinWordSpacing, p, 0.0f);
  para.desiredWordSpacing = Get<ASReal>(P()->GetDesiredWordSpacing, p, 0.0f);
  para.maxWordSpacing = Get<ASReal>(P()->GetMaxWordSpacing, p, 0.0f);
  para.minLetterSpacing = Get<ASReal>(P()->GetMinLetterSpacing, p, 0.0f);
  para.desiredLetterSpacing = Get<ASReal>(P()->GetDesiredLetterSpacing, p, 0.0f);
  para.maxLetterSpacing = Get<ASReal>(P()->GetMaxLetterSpacing, p, 0.0f);
  const BurasagariType b = Get<BurasagariType>(P()->GetBurasagariType, p, kBurasagariNone);
  para.burasagari = b == kBurasagariStandard ? varda::Burasagari::Standard
                    : b == kBurasagariStrong ? varda::Burasagari::Forced
                                             : varda::Burasagari::None;
  para.hangingPunctuation = para.burasagari != varda::Burasagari::None;
  const ParagraphJustification j =
      Get<ParagraphJustification>(P()->GetJustification, p, kLeftJustify);
  para.justification = static_cast<varda::TextJustification>(
      j >= kLeftJustify && j <= kFullJustifyLastLineFull ? j : kLeftJustify);
  para.autoLeadingPercent = Get<ASReal>(P()->GetAutoLeadingPercentage, p, 1.2f);
  para.kurikaeshiMojiShori = Get<ATEBool8>(P()->GetKurikaeshiMojiShori, p, 0) != 0;
  para.bunriKinshi = Get<ATEBool8>(P()->GetBunriKinshi, p, 0) != 0;
  para.kinsokuSet = KinsokuName(p);

  ReadFont(f, r.font);
  varda::CharacterFeatures& ch = r.character;
  ch.fontSize = Get<ASReal>(C()->GetFontSize, f, 12.0f);
  ch.leading = Get<ASReal>(C()->GetLeading, f, 0.0f);
  ch.baselineShift = Get<ASReal>(C()->GetBaselineShift, f, 0.0f);
  ch.autoLeading = Get<ATEBool8>(C()->GetAutoLeading, f, 1) != 0;
  ch.tracking = Get<ASInt32>(C()->GetTracking, f, 0);
  ch.horizontalScale = Get<ASReal>(C()->GetHorizontalScale, f, 1.0f);
  ch.verticalScale = Get<ASReal>(C()->GetVerticalScale, f, 1.0f);
  return r;
}

bool IsHighSurrogate(char16_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}

}  // namespace

ASErr PostCSText(AIArtHandle frame, varda::CSTextRecord& record) {
  if (sTextFrame == nullptr || sATETextRange == nullptr || C() == nullptr || P() == nullptr)
    return kSPBadParameterError;
  record = varda::CSTextRecord{};
  varda::CSHeader& h = record.header;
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

  const std::u16string text = SuiteFrameText(frame).ReadUTF16();
  HeldRange range = NewHeldRange();
  ASErr error = sTextFrame->GetATETextRange(frame, range.out());
  if (error != kNoErr) return error;
  ASInt32 base = 0;
  sATETextRange->GetStart(range.get(), &base);
  static varda::CustomColorTable fallbackColors;
  varda::CustomColorTable* colors = ComposeSettingsNow().colors;
  if (colors == nullptr) colors = &fallbackColors;

  varda::CSRunBuilder builder;
  HeldRange one = NewHeldRange();
  error = sTextFrame->GetATETextRange(frame, one.out());
  for (size_t i = 0; error == kNoErr && i < text.size();) {
    const size_t n = IsHighSurrogate(text[i]) && i + 1 < text.size() ? 2 : 1;
    const ASInt32 start = base + static_cast<ASInt32>(i);
    error = sATETextRange->SetRange(one.get(), start, start + static_cast<ASInt32>(n));
    if (error != kNoErr) break;
    Held<CharFeaturesRef, CharFeaturesSuite> cf(C());
    Held<ParaFeaturesRef, ParaFeaturesSuite> pf(P());
    error = sATETextRange->GetUniqueCharFeatures(one.get(), cf.out());
    if (error == kNoErr) error = sATETextRange->GetUniqueParaFeatures(one.get(), pf.out());
    if (error != kNoErr) break;
    const varda::CSRun attributes = varda::CaptureRun(ReadFeatures(cf.get(), pf.get()), *colors);
    std::string bytes = UTF16ToPlatform(std::u16string_view(text).substr(i, n));
    // A character without a platform form keeps its place in the run as "?",
    // so that the restored text has as many characters.
    if (bytes.empty()) bytes = "?";
    builder.AddCharacter(attributes, bytes);
    i += n;
  }
  record.runs = builder.Finish();
  return error;
}

ASErr PostArtTextProcess(AIArtHandle frame, varda::CSTextRecord& record) {
  return PostCSText(frame, record);
}

}  // namespace compose
