/*
 * Walks the document's layers and art through the host's suites and finds the drop target under
 * the mouse. The small accessors turn an absent suite or a failed call into null, zero or an empty
 * value, so a walk simply ends there. DrawInvertRect converts the screen point to artwork
 * coordinates, tries the layers in index order through DrawInvertRectProcess and keeps the hit in
 * g->palette.dropTarget. The frame it draws is remembered in lastOutline, because the next call
 * needs it to erase the old one.
 */
#include "artwork.h"

#include <cstring>

#include "merge_engine/art_tags.h"
#include "varda_sdk/ai_art.h"
#include "varda_sdk/ai_document.h"
#include "varda_sdk/ai_document_view.h"
#include "varda_sdk/ai_layer.h"
#include "varda_sdk/ai_tag.h"
#include "varda_sdk/ai_text_frame.h"
#include "varda_sdk/ate_text_range.h"

namespace {

// A host without documents answers these suites with empty tables: those count as
// absent (null).
const AIArtSuite* Art() {
  // One function pointer is taken as the sign that the table is filled.
  const auto* s = static_cast<const AIArtSuite*>(sArt);
  return s != nullptr && s->GetArtType != nullptr ? s : nullptr;
}
const AILayerSuite* Layers() {
  const auto* s = static_cast<const AILayerSuite*>(sLayer);
  return s != nullptr && s->CountLayers != nullptr && Art() != nullptr ? s : nullptr;
}
const AITagSuite* Tags() {
  const auto* s = static_cast<const AITagSuite*>(sTag);
  return s != nullptr && s->GetTag != nullptr ? s : nullptr;
}
const AIDocumentViewSuite* View() {
  const auto* s = static_cast<const AIDocumentViewSuite*>(sDocumentView);
  return s != nullptr && s->ScreenPointToViewPoint != nullptr ? s : nullptr;
}
const AIDocumentSuite* Document() {
  const auto* s = static_cast<const AIDocumentSuite*>(sDocument);
  return s != nullptr && s->GetDocument != nullptr ? s : nullptr;
}

bool Contains(const AIRealRect& r, const AIRealPoint& p) {
  // Artwork coordinates have y up, so top is the larger value: with top 100 and bottom 40, a point
  // at 70 is inside. Points on the edge count as inside.
  return p.h >= r.left && p.h <= r.right && p.v <= r.top && p.v >= r.bottom;
}

bool IsEmpty(const ASRect& r) {
  // Window coordinates run downwards, so here bottom must exceed top.
  return r.right <= r.left || r.bottom <= r.top;
}

}  // namespace

// Remembers only the layers it had to unlock, so that the destructor leaves the others editable.
// The object must live as long as the command that edits the art.
LayerUnlock::LayerUnlock() {
  const ASInt32 count = LayerCount();
  for (ASInt32 i = 0; i < count; ++i) {
    AILayerHandle layer = NthLayer(i);
    ASBoolean editable = 1;
    // Layers() can't be null once NthLayer has returned a layer. A layer whose state can't be read
    // is left as it is.
    if (layer == nullptr || Layers()->GetLayerEditable(layer, &editable) != kNoErr) continue;
    if (editable == 0) {
      Layers()->SetLayerEditable(layer, 1);
      unlocked_.push_back(layer);
    }
  }
}

LayerUnlock::~LayerUnlock() {
  // The suite is looked up again, since it may be absent by the time the object ends.
  const AILayerSuite* layers = Layers();
  if (layers == nullptr) return;
  for (AILayerHandle layer : unlocked_) layers->SetLayerEditable(layer, 0);
}

ASInt32 LayerCount() {
  ASInt32 count = 0;
  if (Layers() == nullptr || Layers()->CountLayers(&count) != kNoErr) return 0;
  return count;
}

AILayerHandle NthLayer(ASInt32 n) {
  AILayerHandle layer = nullptr;
  if (Layers() == nullptr || Layers()->GetNthLayer(n, &layer) != kNoErr) return nullptr;
  return layer;
}

AIArtHandle FirstArtOfLayer(AILayerHandle layer) {
  AIArtHandle group = nullptr;
  if (layer == nullptr || Art() == nullptr || Art()->GetFirstArtOfLayer(layer, &group) != kNoErr)
    return nullptr;
  return FirstChild(group);
}

AIArtHandle FirstChild(AIArtHandle art) {
  AIArtHandle child = nullptr;
  if (art == nullptr || Art() == nullptr || Art()->GetArtFirstChild(art, &child) != kNoErr)
    return nullptr;
  return child;
}

AIArtHandle NextSibling(AIArtHandle art) {
  AIArtHandle next = nullptr;
  if (art == nullptr || Art() == nullptr || Art()->GetArtSibling(art, &next) != kNoErr)
    return nullptr;
  return next;
}

ASInt16 ArtType(AIArtHandle art) {
  ASInt16 type = kUnknownArt;
  if (art == nullptr || Art() == nullptr || Art()->GetArtType(art, &type) != kNoErr)
    return kUnknownArt;
  return type;
}

AIRealRect ArtBounds(AIArtHandle art) {
  AIRealRect r{};
  if (art != nullptr && Art() != nullptr) Art()->GetArtBounds(art, &r);
  return r;
}

// A null value asks only whether the tag exists. On false, *value is left untouched; a string tag
// without text gives "".
bool StringTag(AIArtHandle art, const char* name, std::string* value) {
  const char* type = nullptr;
  const char* text = nullptr;
  if (art == nullptr || Tags() == nullptr || Tags()->GetTag(art, name, &type, &text) != kNoErr)
    return false;
  if (type == nullptr || std::strcmp(type, "string") != 0) return false;
  if (value != nullptr) *value = text != nullptr ? text : "";
  return true;
}

std::string FrameText(AIArtHandle art) {
  const auto* frames = static_cast<const AITextFrameSuite*>(sTextFrame);
  const auto* ranges = static_cast<const TextRangeSuite*>(sATETextRange);
  TextRangeRef range = nullptr;
  if (frames == nullptr || ranges == nullptr || frames->GetATETextRange == nullptr ||
      ranges->GetContents_AsChar == nullptr || frames->GetATETextRange(art, &range) != kNoErr)
    return {};
  // The zeroed buffer and the forced last zero end the text even when it fills all 512 bytes.
  char text[512] = {};
  ASInt32 count = 0;
  ranges->GetContents_AsChar(range, text, sizeof text, &count);
  // The range is released whether or not its text could be read.
  ranges->Release(range);
  text[sizeof text - 1] = '\0';
  return text;
}

void SelectArt(AIArtHandle art) {
  // The constant is both mask and value, so only the selection bit is set and other attributes
  // stay.
  if (Art() != nullptr) Art()->SetArtUserAttr(art, kArtSelected, kArtSelected);
}

void RedrawDocument() {
  if (Document() != nullptr) Document()->RedrawDocument();
}

// Adds to the caller's counters, which must start at zero, and counts art itself too. A group
// holding a tagged path and an inner group with one "<!--" frame gives tagged 2 and groups 2.
void ObjectCountProcess(AIArtHandle art, ASInt32* tagged, ASInt32* groups) {
  const ASInt16 type = ArtType(art);
  if (type == kGroupArt) {
    ++*groups;
    for (AIArtHandle c = FirstChild(art); c != nullptr; c = NextSibling(c))
      ObjectCountProcess(c, tagged, groups);
  } else if (type == kTextFrameArt) {
    std::string tag;
    // A text frame counts through a marker in its text or a tag with content; an empty tag alone
    // is not enough.
    if (FrameText(art).find("<!--") != std::string::npos ||
        (StringTag(art, varda::kQVTag, &tag) && !tag.empty()))
      ++*tagged;
  } else if (type == kPathArt || type == kPlacedArt) {
    // For paths and placed art the tag's presence is enough, even when it is empty.
    if (StringTag(art, varda::kQVTag, nullptr)) ++*tagged;
  }
}

// Searches depth first and stops at the first hit, which it stores in dropTarget. Depth 0 is the
// layer's own group, which can't be a target itself; otherwise one tagged item could make the
// whole layer the target.
bool DrawInvertRectProcess(AIArtHandle art, const AIRealPoint& point, ASInt32 depth) {
  const ASInt16 type = ArtType(art);
  if (type == kGroupArt) {
    if (depth > 0 && Contains(ArtBounds(art), point)) {
      ASInt32 tagged = 0, groups = 0;
      if (StringTag(art, varda::kQVTag, nullptr)) {
        g->palette.dropTarget = art;
        return true;
      }
      ObjectCountProcess(art, &tagged, &groups);
      // A group with tagged art inside is taken whole, before its members are tried one by one.
      if (tagged > 0) {
        g->palette.dropTarget = art;
        return true;
      }
    }
    // Reached also when the point lies outside the group's bounds, so the children are tested by
    // their own bounds.
    for (AIArtHandle c = FirstChild(art); c != nullptr; c = NextSibling(c))
      if (DrawInvertRectProcess(c, point, depth + 1)) return true;
    return false;
  }
  // Any text frame can be a target, tagged or not, while paths and placed art need the tag.
  const bool candidate = type == kTextFrameArt || ((type == kPathArt || type == kPlacedArt) &&
                                                   StringTag(art, varda::kQVTag, nullptr));
  if (candidate && Contains(ArtBounds(art), point)) {
    g->palette.dropTarget = art;
    return true;
  }
  return false;
}

// Moves the outline to the art under the point. A null point leaves the new outline empty, which
// erases the old one but keeps dropTarget for the caller to use.
void DrawInvertRect(const ASPoint* screenPoint) {
  PaletteState& p = g->palette;
  ASRect outline{};
  const AIDocumentViewSuite* view = View();
  const AIArtSuite* art = Art();
  if (screenPoint != nullptr && view != nullptr && art != nullptr) {
    ASPoint windowPoint{};
    AIRealPoint artPoint{};
    // Cleared first, so that a point over no art, or a failed conversion, leaves no stale target.
    p.dropTarget = nullptr;
    if (view->ScreenPointToViewPoint(nullptr, screenPoint, &windowPoint) == kNoErr &&
        view->ViewPointToArtworkPoint(nullptr, &windowPoint, &artPoint) == kNoErr) {
      const ASInt32 count = LayerCount();
      for (ASInt32 i = 0; i < count && p.dropTarget == nullptr; ++i) {
        AIArtHandle group = nullptr;
        AILayerHandle layer = NthLayer(i);
        if (layer != nullptr && art->GetFirstArtOfLayer(layer, &group) == kNoErr)
          DrawInvertRectProcess(group, artPoint, 0);
      }
    }
    if (p.dropTarget != nullptr) {
      const AIRealRect b = ArtBounds(p.dropTarget);
      const AIRealPoint topLeft{b.left, b.top}, bottomRight{b.right, b.bottom};
      ASPoint a{}, z{};
      view->ArtworkPointToViewPoint(nullptr, &topLeft, &a);
      view->ArtworkPointToViewPoint(nullptr, &bottomRight, &z);
      // Grown by one pixel on each side: corners at (10, 20) and (50, 60) give 9, 19, 51, 61.
      outline = ASRect{a.h - 1, a.v - 1, z.h + 1, z.v + 1};
    }
  }
  const ASRect& last = p.lastOutline;
  // An unchanged outline is left alone, which avoids erasing and redrawing it at every mouse move.
  if (outline.left == last.left && outline.top == last.top && outline.right == last.right &&
      outline.bottom == last.bottom)
    return;
  if (view != nullptr) {
    // Inverting the same frame a second time restores the pixels, so the old outline must be
    // passed exactly as it was drawn.
    if (!IsEmpty(last)) view->InvertViewFrame(nullptr, &last, 2);
    if (!IsEmpty(outline)) view->InvertViewFrame(nullptr, &outline, 2);
  }
  p.lastOutline = outline;
}

// The call can succeed without a document, so the handle is checked as well.
bool DocumentIsOpen() {
  AIDocumentHandle document = nullptr;
  return Document() != nullptr && Document()->GetDocument(&document) == kNoErr &&
         document != nullptr;
}
