// Restore of a text frame from its snapshot: the text run by run, each with
// its paragraph, paint, font and character features.
#include <vector>

#include "merge_compose/compose.h"
#include "merge_engine/font_match.h"
#include "merge_engine/run_features.h"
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

// Fills fonts and keys in step, so an index into one is valid for the other. A font whose key
// cannot be read goes into neither: if host index 3 fails, host font 4 sits at position 3 in both.
// Keys are appended, so the caller must pass an empty vector.
std::vector<varda::FontListEntry> HostFontList(std::vector<AIFontKey>& keys) {
  std::vector<varda::FontListEntry> fonts;
  ASInt32 count = 0;
  if (sFont == nullptr || sFont->CountFonts(&count) != kNoErr) return fonts;
  for (ASInt32 i = 0; i < count; ++i) {
    AIFontKey key = nullptr;
    if (sFont->IndexFontList(i, &key) != kNoErr) continue;
    varda::FontListEntry e;
    // The zeroed buffer makes a failed name lookup yield an empty name, and the entry is still
    // added to keep the two lists aligned.
    char name[256] = {};
    sFont->GetPostScriptFontName(key, name, sizeof name);
    e.name = name;
    AIFontInfo info{};
    if (sFont->GetFontInfo(key, &info) == kNoErr) {
      e.info[0] = static_cast<int16_t>(info.weightClass);
      e.info[1] = static_cast<int16_t>(info.widthClass);
      e.info[2] = static_cast<int16_t>(info.script);
    }
    fonts.push_back(e);
    keys.push_back(key);
  }
  return fonts;
}

// The on or off switch is written in both cases, the colour just when the paint is on. The paint
// object created here is released here once it has been handed to the features.
void SetPaint(CharFeaturesRef f, bool fill, bool on, const varda::DBColor& colour) {
  if (fill)
    C()->SetFill(f, on ? 1 : 0);
  else
    C()->SetStroke(f, on ? 1 : 0);
  if (!on || sAIATEPaint == nullptr) return;
  const AIColor host = ColorToHost(colour);
  ApplicationPaintRef paint = nullptr;
  if (sAIATEPaint->CreateATEApplicationPaint(&host, &paint) != kNoErr || paint == nullptr) return;
  if (fill)
    C()->SetFillColor(f, paint);
  else
    C()->SetStrokeColor(f, paint);
  if (sATEApplicationPaint != nullptr) sATEApplicationPaint->Release(paint);
}

// The caller owns the returned ref and must release it. Null covers an empty name, a missing suite
// and a set that is not found; the resources and the set itself are released before returning.
KinsokuRef FindKinsoku(const std::string& name) {
  if (name.empty() || sATEApplicationTextResources == nullptr || sATEKinsokuSet == nullptr)
    return nullptr;
  ApplicationTextResourcesRef resources = nullptr;
  if (sATEApplicationTextResources->GetApplicationTextResources(&resources) != kNoErr)
    return nullptr;
  KinsokuRef found = nullptr;
  KinsokuSetRef set = nullptr;
  if (sATEApplicationTextResources->GetKinsokuSet(resources, &set) == kNoErr && set != nullptr) {
    std::u16string wide(name.begin(), name.end());
    // Starts negative so that a search that succeeds without writing an index is not mistaken for
    // a match at 0.
    ASInt32 index = -1;
    if (sATEKinsokuSet->Find_ByName(set, reinterpret_cast<const ASUnicode*>(wide.c_str()),
                                    &index) == kNoErr &&
        index >= 0)
      sATEKinsokuSet->Item(set, index, &found);
    sATEKinsokuSet->Release(set);
  }
  sATEApplicationTextResources->Release(resources);
  return found;
}

void SetParagraph(ParaFeaturesRef p, const varda::ParagraphFeatures& a) {
  P()->SetFirstLineIndent(p, a.firstLineIndent);
  P()->SetStartIndent(p, a.startIndent);
  P()->SetEndIndent(p, a.endIndent);
  P()->SetAutoHyphenate(p, a.autoHyphenate ? 1 : 0);
  P()->SetPreHyphen(p, a.hyphenBefore);
  P()->SetPostHyphen(p, a.hyphenAfter);
  P()->SetConsecutiveHyphenLimit(p, a.hyphenLimit);
  P()->SetMinWordSpacing(p, a.minWordSpacing);
  P()->SetDesiredWordSpacing(p, a.desiredWordSpacing);
  P()->SetMaxWordSpacing(p, a.maxWordSpacing);
  P()->SetMinLetterSpacing(p, a.minLetterSpacing);
  P()->SetDesiredLetterSpacing(p, a.desiredLetterSpacing);
  P()->SetMaxLetterSpacing(p, a.maxLetterSpacing);
  // The stored number is cast without a range check, so it must already be a
  // ParagraphJustification value.
  P()->SetJustification(p, static_cast<ParagraphJustification>(a.justification));
  P()->SetAutoLeadingPercentage(p, a.autoLeadingPercent);
  P()->SetKurikaeshiMojiShori(p, a.kurikaeshiMojiShori ? 1 : 0);
  P()->SetBunriKinshi(p, a.bunriKinshi ? 1 : 0);
  // Standard and Forced have host counterparts; all other values become none.
  P()->SetBurasagariType(p, a.burasagari == varda::Burasagari::Standard ? kBurasagariStandard
                            : a.burasagari == varda::Burasagari::Forced ? kBurasagariStrong
                                                                        : kBurasagariNone);
  KinsokuRef k = FindKinsoku(a.kinsokuSet);
  P()->SetKinsoku(p, k);
  if (k != nullptr && sATEKinsoku != nullptr) sATEKinsoku->Release(k);
}

// Writes a run's complete set of paint and character attributes into an initialised feature set.
// Nothing reaches the text until SetCSText applies that set to a range.
void SetCharacter(CharFeaturesRef f, const varda::RunFeatures& a, FontRef font) {
  SetPaint(f, true, a.paint.fillOn, a.paint.fill);
  SetPaint(f, false, a.paint.strokeOn, a.paint.stroke);
  C()->SetFillOverPrint(f, a.paint.fillOverprint ? 1 : 0);
  C()->SetStrokeOverPrint(f, a.paint.strokeOverprint ? 1 : 0);
  C()->SetLineCap(f, a.paint.lineCap);
  C()->SetLineJoin(f, a.paint.lineJoin);
  C()->SetLineWidth(f, a.paint.strokeWidth);
  C()->SetMiterLimit(f, a.paint.miterLimit);
  C()->SetLineDashOffset(f, a.paint.dashOffset);
  // An empty dash list still produces an array of size 0 and is set, so the run's dash state is
  // always stated where the array can be created.
  if (sATEArrayReal != nullptr) {
    ArrayRealRef dashes = nullptr;
    if (sATEArrayReal->Create(a.paint.dashes.data(), static_cast<ASInt32>(a.paint.dashes.size()),
                              &dashes) == kNoErr &&
        dashes != nullptr) {
      C()->SetLineDashArray(f, dashes);
      sATEArrayReal->Release(dashes);
    }
  }
  // With no matching font the attribute stays unassigned, while size, leading and the rest are
  // still restored.
  if (font != nullptr) C()->SetFont(f, font);
  C()->SetFontSize(f, a.character.fontSize);
  C()->SetLeading(f, a.character.leading);
  C()->SetBaselineShift(f, a.character.baselineShift);
  C()->SetAutoLeading(f, a.character.autoLeading ? 1 : 0);
  C()->SetTracking(f, a.character.tracking);
  C()->SetHorizontalScale(f, a.character.horizontalScale);
  C()->SetVerticalScale(f, a.character.verticalScale);
}

}  // namespace

// Applies the frame's blend settings, empties the frame, then appends the runs in order, each
// inserted first and formatted second. Errors up to the removal are returned. Once the old text is
// gone, a failing run ends the loop and the result is still kNoErr, so callers cannot tell a
// partial restore from the return value.
ASErr SetCSText(const varda::CSTextRecord& record, AIArtHandle frame,
                const std::vector<std::u16string>* texts) {
  if (sTextFrame == nullptr || sATETextRange == nullptr || C() == nullptr || P() == nullptr)
    return kSPBadParameterError;
  const varda::CSHeader& h = record.header;
  if (sBlendStyle != nullptr) {
    sBlendStyle->SetBlendingMode(frame, h.blendMode);
    sBlendStyle->SetOpacity(frame, static_cast<AIReal>(varda::RealFromFixed(h.opacity)));
    sBlendStyle->SetIsolated(frame, h.isolated != 0 ? 1 : 0);
    sBlendStyle->SetKnockout(frame, h.knockout);
    sBlendStyle->SetAlphaIsShape(frame, h.alphaIsShape != 0 ? 1 : 0);
  }
  HeldRange range = NewHeldRange();
  ASErr error = sTextFrame->GetATETextRange(frame, range.out());
  if (error != kNoErr) return error;
  // The start is taken before the removal and then serves as the insertion point, advanced by the
  // length of each run.
  ASInt32 position = 0;
  sATETextRange->GetStart(range.get(), &position);
  error = sATETextRange->Remove(range.get());
  if (error != kNoErr) return error;

  std::vector<AIFontKey> keys;
  std::vector<varda::FontListEntry> fonts;
  bool fontsRead = false;
  // Static so that the pointer below stays valid when the settings supply no colour table.
  static varda::CustomColorTable fallbackColors;
  const varda::CustomColorTable* colors = ComposeSettingsNow().colors;
  if (colors == nullptr) colors = &fallbackColors;

  for (size_t r = 0; r < record.runs.size(); ++r) {
    const varda::CSRun& run = record.runs[r];
    // Replacement texts pair with runs by index. If texts is shorter than the runs, the remaining
    // runs use their own text; an entry that is present but empty drops its run.
    const std::u16string text =
        texts != nullptr && r < texts->size() ? (*texts)[r] : PlatformToUTF16(run.text);
    if (text.empty()) continue;
    const varda::RunFeatures a = varda::RestoreRun(run, *colors);
    FontRef font = nullptr;
    if (!run.font.name.empty()) {
      // The host's font list is read at most once per call, and not at all if no run that has text
      // names a font. The separate flag keeps an empty list from being read again for every run.
      if (!fontsRead) fonts = HostFontList(keys), fontsRead = true;
      const int32_t n = varda::FindCSFont(run.font, fonts);
      if (n >= 0 && static_cast<size_t>(n) < keys.size())
        sFont->FontFromFontKey(keys[static_cast<size_t>(n)], &font);
    }
    // The range is fetched anew because earlier insertions changed the frame's text, then
    // collapsed to an empty span at position so that the insertion replaces nothing.
    HeldRange at = NewHeldRange();
    error = sTextFrame->GetATETextRange(frame, at.out());
    if (error == kNoErr) error = sATETextRange->SetRange(at.get(), position, position);
    if (error == kNoErr)
      error = sATETextRange->InsertAfter_AsUnicode(at.get(),
                                                   reinterpret_cast<const ASUnicode*>(text.data()),
                                                   static_cast<ASInt32>(text.size()));
    // The range is set explicitly over the inserted text so that the features reach this run
    // alone. Starting at 0, runs of 6 and 3 units cover 0 to 6 and 6 to 9. Lengths are UTF-16
    // units, so a surrogate pair counts as two.
    if (error == kNoErr)
      error =
          sATETextRange->SetRange(at.get(), position, position + static_cast<ASInt32>(text.size()));
    Held<CharFeaturesRef, CharFeaturesSuite> cf(C());
    Held<ParaFeaturesRef, ParaFeaturesSuite> pf(P());
    if (error == kNoErr) error = C()->Initialize(cf.out());
    if (error == kNoErr) error = P()->Initialize(pf.out());
    if (error == kNoErr) {
      SetCharacter(cf.get(), a, font);
      SetParagraph(pf.get(), a.paragraph);
      // These calls set the run's local features as a whole, unlike the merge used for overflow
      // fitting, so the run does not keep overrides picked up from neighbouring text.
      error = sATETextRange->SetLocalCharFeatures(at.get(), cf.get());
      if (error == kNoErr) error = sATETextRange->SetLocalParaFeatures(at.get(), pf.get());
    }
    // Released before the error check, so that a failing run does not leave the font ref held.
    if (font != nullptr && sATEFont != nullptr) sATEFont->Release(font);
    // A failure of the text engine ends the restore where it got to.
    if (error != kNoErr) break;
    position += static_cast<ASInt32>(text.size());
  }
  // Reached after a broken-off loop too, so the document is also brought up to date with a partly
  // restored text.
  SyncText();
  return kNoErr;
}

}  // namespace compose
