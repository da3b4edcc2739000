// Placement of images, barcodes and QR codes in the place of the art that held
// their tag. The codes are drawn by the code plug-ins through their actions;
// what they made is found as the new first art of the first layer.
#include "placement.h"

#include "code_actions/code_params.h"
#include "merge_compose/compose.h"
#include "merge_engine/art_tags.h"
#include "merge_engine/barcode_style.h"
#include "merge_engine/image_fit.h"
#include "merge_engine/record_values.h"
#include "merge_engine/tag_grammar.h"
#include "suite_access.h"

namespace compose {

namespace {

constexpr ASInt32 kImageTransformFlags = kTransformObjects | kTransformFillGradients |
                                         kTransformFillPatterns | kTransformStrokePatterns |
                                         kScaleLines;

AIArtHandle FirstArtOfFirstLayer() {
  if (sLayer == nullptr || sArt == nullptr) return nullptr;
  AILayerHandle layer = nullptr;
  AIArtHandle group = nullptr, first = nullptr;
  if (sLayer->GetNthLayer(0, &layer) != kNoErr || layer == nullptr) return nullptr;
  if (sArt->GetFirstArtOfLayer(layer, &group) != kNoErr || group == nullptr) return nullptr;
  sArt->GetArtFirstChild(group, &first);
  return first;
}

// Moves made above art, keeps the tag, disposes of art.
void TakePlaceOf(AIArtHandle made, AIArtHandle art, std::string_view tagText,
                 const AIRealRect& bounds) {
  sArt->ReorderArt(made, kPlaceAbove, art);
  const varda::stImageTag tag = varda::MakeImageTag(tagText, bounds);
  varda::StoreImageTag(Tags(), made, tag);
  sArt->DisposeArt(art);
}

ASErr FillBlock(AIActionParamValueRef value, const varda::codes::ParamBlock& block) {
  ASErr error = kNoErr;
  for (const varda::codes::ParamEntry& e : block) {
    switch (e.kind) {
      case varda::codes::ParamKind::Integer:
        error = sActionManager->AIActionSetInteger(value, e.key, e.integer);
        break;
      case varda::codes::ParamKind::Real:
        error = sActionManager->AIActionSetReal(value, e.key, static_cast<AIReal>(e.real));
        break;
      case varda::codes::ParamKind::String:
        error = sActionManager->AIActionSetString(value, e.key, e.string.c_str());
        break;
      case varda::codes::ParamKind::Boolean:
        error = sActionManager->AIActionSetBoolean(value, e.key, e.boolean ? 1 : 0);
        break;
    }
    if (error != kNoErr) break;
  }
  return error;
}

// DoPlaceBarcode and DoPlaceQRCode: the same steps with their own block.
AIArtHandle PlaceCode(AIArtHandle art, const char* action, const varda::codes::ParamBlock& block,
                      std::string_view tagText, bool& changed, const AIRealRect& bounds) {
  if (sLayer == nullptr || sArt == nullptr || sActionManager == nullptr) return nullptr;
  AILayerHandle layer = nullptr;
  if (sLayer->GetNthLayer(0, &layer) == kNoErr && layer != nullptr) sLayer->SetCurrentLayer(layer);
  AIArtHandle before = FirstArtOfFirstLayer();
  AIActionParamValueRef value = nullptr;
  if (sActionManager->AINewActionParamValue(&value) == kNoErr && value != nullptr) {
    if (FillBlock(value, block) == kNoErr)
      sActionManager->PlayActionEvent(action, varda::codes::kActionDialogOption, value);
    sActionManager->AIDeleteActionParamValue(value);
  }
  AIArtHandle after = FirstArtOfFirstLayer();
  if (after == nullptr || after == before || after == art) return nullptr;
  TakePlaceOf(after, art, tagText, bounds);
  changed = true;
  return after;
}

}  // namespace

AIArtHandle PlaceImage(const std::string& path) {
  if (sPlaced == nullptr) return nullptr;
  AIPlaceRequestData request{};
  request.m_lPlaceMode = kVanillaPlace;
  request.m_pFilePath = path.c_str();
  request.m_filemethod = kPlaceLinked;
  request.m_disableTemplate = 1;
  if (sPlaced->ExecPlaceRequest(&request) != kNoErr) return nullptr;
  return request.m_hNewArt;
}

AIArtHandle DoPlaceImage(AIArtHandle art, const std::string& path, std::string_view tagText,
                         bool& changed, const AIRealRect& bounds) {
  AIArtHandle image = PlaceImage(path);
  if (image == nullptr) {
    // The placeholder keeps the area to fill, not the bounds of art: an image
    // placed earlier is smaller than that area, and the area would shrink
    // with every record whose file is missing.
    changed = true;
    return CreateTextFrame(art, varda::MakeImageTag(tagText, bounds));
  }
  const std::optional<varda::ImageFit> fit = varda::FitImageIntoBounds(ArtBounds(image), bounds);
  if (fit && sTransformArt != nullptr) {
    const AIRealMatrix toOrigin{1, 0, 0, 1, fit->toOrigin.h, fit->toOrigin.v};
    const AIRealMatrix scale{fit->scale, 0, 0, fit->scale, 0, 0};
    const AIRealMatrix toCentre{1, 0, 0, 1, fit->toCentre.h, fit->toCentre.v};
    sTransformArt->TransformArt(image, &toOrigin, 1, kImageTransformFlags);
    sTransformArt->TransformArt(image, &scale, fit->scale, kImageTransformFlags);
    sTransformArt->TransformArt(image, &toCentre, 1, kImageTransformFlags);
  }
  TakePlaceOf(image, art, tagText, bounds);
  changed = true;
  return image;
}

AIArtHandle ComposeBarcode(AIArtHandle art, std::string_view parameters,
                           const varda::CCSVList* list, const varda::AIQVEditCSVRecord* record,
                           std::string_view tagText, bool& changed, AIRealRect& bounds) {
  bounds = ArtBounds(art);
  const varda::BarcodeTagStyle style =
      varda::ReadBarcodeTagStyle(parameters, varda::SharedTagKeyLookup());
  varda::ColumnValueLookup lookup = [](std::string_view) { return std::optional<std::string>(); };
  if (list != nullptr) lookup = varda::RecordValueLookup(*list, record);
  // Cut to the limit on a character boundary already.
  const std::string data = varda::ResolveBarcodeData(style.data, lookup);
  if (data.empty()) return nullptr;  // no code: the caller leaves a placeholder
  const varda::codes::ParamBlock block = varda::ParameterBlockFor(style, data, bounds);
  return PlaceCode(art, varda::ActionNameFor(style), block, tagText, changed, bounds);
}

}  // namespace compose
