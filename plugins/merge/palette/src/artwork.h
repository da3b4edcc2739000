// The palette's view of the artwork: the document's layers and art through the
// host's suites, the drop target under the mouse and its outline.
#pragma once

#include <string>
#include <vector>

#include "palette_internal.h"

// Layers that were locked, unlocked for a command and locked again after it.
class LayerUnlock {
 public:
  LayerUnlock();
  ~LayerUnlock();
  LayerUnlock(const LayerUnlock&) = delete;
  LayerUnlock& operator=(const LayerUnlock&) = delete;

 private:
  std::vector<AILayerHandle> unlocked_;
};

ASInt32 LayerCount();
AILayerHandle NthLayer(ASInt32 n);
// The layer's first top-level art (the first child of its group), or null.
AIArtHandle FirstArtOfLayer(AILayerHandle layer);
AIArtHandle FirstChild(AIArtHandle art);
AIArtHandle NextSibling(AIArtHandle art);
ASInt16 ArtType(AIArtHandle art);
AIRealRect ArtBounds(AIArtHandle art);
// A string tag's value; false when the art has no such tag of type "string".
bool StringTag(AIArtHandle art, const char* name, std::string* value);
// A text frame's text in the platform encoding, at most 511 bytes.
std::string FrameText(AIArtHandle art);
void SelectArt(AIArtHandle art);
void RedrawDocument();

// The drop target under a screen point (null: erase the outline): updates
// g->palette.dropTarget and the outline drawn over the document's view.
void DrawInvertRect(const ASPoint* screenPoint);
bool DrawInvertRectProcess(AIArtHandle art, const AIRealPoint& point, ASInt32 depth);
void ObjectCountProcess(AIArtHandle art, ASInt32* tagged, ASInt32* groups);
