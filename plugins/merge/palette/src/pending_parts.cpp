// The bodies of the parts that the palette calls and that are built elsewhere:
// write-back and composition (the folder list, its searches and the settings
// dialog are in plugins/merge/folders). Each part replaces its functions here
// when it lands. Until then the commands do nothing; composition only marks
// what it was given (the record's index as "QVTagID" on the target's text frames), so that the
// palette's drag and pagination can be followed.
#include <cstdio>

#include "artwork.h"
#include "merge_engine/art_tags.h"
#include "merge_palette/palette_hooks.h"
#include "palette_internal.h"
#include "varda_sdk/ai_art.h"
#include "varda_sdk/ai_layer.h"
#include "varda_sdk/ai_tag.h"

void DoWriteBack() {}
void RevertFrame(AIArtHandle /*frame*/) {}

namespace {
void MarkFrames(AIArtHandle art, const char* id) {
  const ASInt16 type = ArtType(art);
  if (type == kGroupArt) {
    for (AIArtHandle c = FirstChild(art); c != nullptr; c = NextSibling(c)) MarkFrames(c, id);
  } else if (type == kTextFrameArt) {
    const auto* tags = static_cast<const AITagSuite*>(sTag);
    if (tags != nullptr && tags->SetTag != nullptr)
      tags->SetTag(art, varda::kQVTagID, "string", id);
  }
}
}  // namespace

ASErr ComposeRecord(AIArtHandle art, ASInt32 index, varda::AIQVEditCSVRecord* /*record*/) {
  ++g->pending.composeCalls;
  AILayerHandle layer = nullptr;
  ASBoolean editable = 1;
  const auto* arts = static_cast<const AIArtSuite*>(sArt);
  const auto* layers = static_cast<const AILayerSuite*>(sLayer);
  if (arts != nullptr && arts->GetLayerOfArt != nullptr && layers != nullptr &&
      layers->GetLayerEditable != nullptr && arts->GetLayerOfArt(art, &layer) == kNoErr)
    layers->GetLayerEditable(layer, &editable);
  if (editable == 0) ++g->pending.composeOnLockedLayer;
  char id[16];
  std::snprintf(id, sizeof id, "%d", static_cast<int>(index));
  MarkFrames(art, id);
  return kNoErr;
}
