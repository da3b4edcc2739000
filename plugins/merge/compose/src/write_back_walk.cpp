// Write-back of edited composed frames: the walk over the document's art.
#include <string>

#include "merge_compose/compose.h"
#include "merge_engine/art_tags.h"
#include "merge_engine/record_values.h"
#include "suite_access.h"

using namespace compose;

bool ReturnToCSVFile(AIArtHandle art, varda::CCSVList& list, void (*changed)(ASInt32 index)) {
  const ASInt16 type = ArtType(art);
  if (type == kGroupArt) {
    AIArtHandle child = nullptr;
    sArt->GetArtFirstChild(art, &child);
    while (child != nullptr) {
      ReturnToCSVFile(child, list, changed);
      AIArtHandle next = nullptr;
      if (sArt->GetArtSibling(child, &next) != kNoErr) break;
      child = next;
    }
    return false;
  }
  if (type != kTextFrameArt) return false;
  std::string templateText, tagID;
  if (Tags().GetStringTag(art, varda::kQVTagData, templateText) != kNoErr) return false;
  if (Tags().GetStringTag(art, varda::kQVTagID, tagID) != kNoErr) return false;
  // A frame without its snapshot holds its template again (reverted, as
  // pagination by keys leaves a unit whose key is not found): its tags are
  // no value.
  std::string snapshot;
  if (Tags().GetStringTag(art, varda::kQVTag, snapshot) != kNoErr) return false;
  // The present text is read whole, so that no value is taken cut short.
  const std::string present = FramePlatformText(art);
  // A character the platform encoding lacks would reach the data as "?": an
  // edit holding one is not taken back (the platform text then decodes to
  // fewer characters than the frame holds).
  const std::u16string typed = SuiteFrameText(art).ReadUTF16();
  if (PlatformToUTF16(UTF16ToPlatform(typed)).size() != typed.size()) return false;
  const std::optional<int32_t> id = varda::WriteBackToList(list, templateText, present, tagID);
  if (id && changed != nullptr) changed(*id);
  return false;
}

void DoReturnToCSVFile(varda::CCSVList& list, void (*changed)(ASInt32 index)) {
  if (sLayer == nullptr || sArt == nullptr) return;
  ASInt32 layers = 0;
  if (sLayer->CountLayers(&layers) != kNoErr || layers == 0) return;
  for (ASInt32 n = 0; n < layers; ++n) {
    AILayerHandle layer = nullptr;
    AIArtHandle group = nullptr, art = nullptr;
    if (sLayer->GetNthLayer(n, &layer) != kNoErr) continue;
    if (sArt->GetFirstArtOfLayer(layer, &group) != kNoErr || group == nullptr) continue;
    sArt->GetArtFirstChild(group, &art);
    while (art != nullptr) {
      ReturnToCSVFile(art, list, changed);
      AIArtHandle next = nullptr;
      if (sArt->GetArtSibling(art, &next) != kNoErr) break;
      art = next;
    }
  }
}
