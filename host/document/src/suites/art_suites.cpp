// AI Art, Layer, Tag and Matching Art suites.
#include <iterator>

#include "suite_common.h"
#include "varda_sdk/ai_layer.h"
#include "varda_sdk/ai_matching_art.h"
#include "varda_sdk/ai_tag.h"

namespace host::suites {
namespace {

// The calls below pass an art handle through here before reading it; null means it cannot be used,
// which most of them report as kBadArtErr.
ArtObject* artOf(AIArtHandle h) {
  return art(h);
}
AIArtHandle handleOf(ArtObject* a) {
  return a;
}

// Values that pass are cast straight to PaintOrder, so this range has to stay in step with that
// enum.
bool validOrder(ASInt16 o) {
  return o >= 0 && o <= 6;
}

// --- AI Art Suite ---

ASErr NewArt(ASInt16 type, ASInt16 paintOrder, AIArtHandle prep, AIArtHandle* newArt) {
  Document* d = doc();
  if (!d) return kNoDocumentErr;
  if (!newArt || !validOrder(paintOrder)) return kSPBadParameterError;
  *newArt = nullptr;
  // Just these three kinds can be made through this call; other known kinds, such as text frames,
  // are refused as bad parameters.
  if (type != kGroupArt && type != kPathArt && type != kCompoundPathArt)
    return kSPBadParameterError;
  // The type number is cast as it stands, so ArtKind must use the interface's numbers. GetArtType
  // casts back in the same way.
  ArtObject* a = d->newArt(static_cast<ArtKind>(type));
  if (a->kind == ArtKind::kPath) a->style.fill = true;
  ArtObject* p = prep ? artOf(prep) : nullptr;
  if (prep && !p) return kBadArtErr;
  EditResult r = d->place(a, static_cast<PaintOrder>(paintOrder), p);
  if (r != EditResult::kOk) {
    // The art was never linked into the tree, so marking it dead is enough to retire its handle.
    a->alive = false;
    return toErr(r);
  }
  *newArt = a;
  return kNoErr;
}

ASErr DisposeArt(AIArtHandle h) {
  ArtObject* a = artOf(h);
  if (!a) return kBadArtErr;
  // The art's own document does the work, so this does not depend on which document is current.
  return toErr(a->doc->dispose(a));
}

ASErr ReorderArt(AIArtHandle h, ASInt16 paintOrder, AIArtHandle prep) {
  ArtObject* a = artOf(h);
  ArtObject* p = artOf(prep);
  if (!a || (prep && !p)) return kBadArtErr;
  if (!validOrder(paintOrder)) return kSPBadParameterError;
  // With a prep, both must belong to one document. Without one, place falls back on a current
  // layer, so the art has to be in the current document.
  if (p ? p->doc != a->doc : a->doc != doc()) return kTooArtErr;
  return toErr(a->doc->place(a, static_cast<PaintOrder>(paintOrder), p));
}

ASErr DuplicateArt(AIArtHandle h, ASInt16 paintOrder, AIArtHandle prep, AIArtHandle* newArt) {
  // Cleared before the checks, so a failed call leaves null behind. The caller may pass no newArt
  // at all and still get the copy made.
  if (newArt) *newArt = nullptr;
  ArtObject* a = artOf(h);
  ArtObject* p = artOf(prep);
  if (!a || (prep && !p)) return kBadArtErr;
  if (!validOrder(paintOrder)) return kSPBadParameterError;
  if (p ? p->doc != a->doc : a->doc != doc()) return kTooArtErr;
  ArtObject* copy = nullptr;
  ASErr e = toErr(a->doc->duplicate(a, static_cast<PaintOrder>(paintOrder), p, &copy));
  if (e == kNoErr && newArt) *newArt = copy;
  return e;
}

// Hands out the layer's own group; the art on the layer is reached through that group's first
// child.
ASErr GetFirstArtOfLayer(AILayerHandle lh, AIArtHandle* out) {
  if (!out) return kSPBadParameterError;
  *out = nullptr;
  LayerObject* l = layer(lh);
  if (!l) return kBadLayerErr;
  *out = l->group;
  return kNoErr;
}

ASErr GetLayerOfArt(AIArtHandle h, AILayerHandle* out) {
  if (!out) return kSPBadParameterError;
  *out = nullptr;
  ArtObject* a = artOf(h);
  if (!a) return kBadArtErr;
  *out = a->doc->layerOf(a);
  // Art that has been created but sits in no layer has no answer here and is reported as bad art.
  return *out ? ASErr{kNoErr} : ASErr{kBadArtErr};
}

ASErr GetArtType(AIArtHandle h, ASInt16* type) {
  if (!type) return kSPBadParameterError;
  ArtObject* a = artOf(h);
  if (!a) {
    *type = kUnknownArt;
    return kBadArtErr;
  }
  *type = static_cast<ASInt16>(a->kind);
  return kNoErr;
}

ASErr GetArtUserAttr(AIArtHandle h, ASInt32 which, ASInt32* attr) {
  if (!attr) return kSPBadParameterError;
  *attr = 0;
  ArtObject* a = artOf(h);
  if (!a) return kBadArtErr;
  uint32_t bits = a->attrs;
  // A group is fully selected when everything in it is.
  if (which & kArtFullySelected) {
    // This bit is worked out on each call from the art's own flag and those of its direct
    // children. A selected group with one unselected child does not get it.
    bool all = (a->attrs & kAttrSelected) != 0;
    for (ArtObject* c = a->first; c && all; c = c->next) all = (c->attrs & kAttrSelected) != 0;
    if (all) bits |= kArtFullySelected;
  }
  *attr = static_cast<ASInt32>(bits & static_cast<uint32_t>(which));
  return kNoErr;
}

ASErr SetArtUserAttr(AIArtHandle h, ASInt32 which, ASInt32 value) {
  ArtObject* a = artOf(h);
  if (!a) return kBadArtErr;
  uint32_t w = static_cast<uint32_t>(which), v = static_cast<uint32_t>(value);
  // Selection goes through the document because it spreads to everything inside the art; the
  // locked and hidden bits below change on this art alone.
  if (w & kArtSelected) a->doc->setSelected(a, (v & kArtSelected) != 0);
  uint32_t rest = w & (kAttrLocked | kAttrHidden);
  // The bits in which are replaced and the others are kept. With which set to locked and hidden
  // and value to locked, the art becomes locked and visible.
  a->attrs = (a->attrs & ~rest) | (v & rest);
  a->doc->touch();
  return kNoErr;
}

// One body serves four entries of the suite, with the member pointer choosing the link to follow.
// Null together with kNoErr means there is no such relative, so a walk over siblings ends there.
template <ArtObject* ArtObject::*Field>
ASErr relative(AIArtHandle h, AIArtHandle* out) {
  if (!out) return kSPBadParameterError;
  *out = nullptr;
  ArtObject* a = artOf(h);
  if (!a) return kBadArtErr;
  *out = a->*Field;
  return kNoErr;
}

ASErr GetArtBounds(AIArtHandle h, AIRealRect* bounds) {
  if (!bounds) return kSPBadParameterError;
  ArtObject* a = artOf(h);
  if (!a) return kBadArtErr;
  *bounds = toRect(a->doc->bounds(a));
  return kNoErr;
}

ASBoolean ValidArt(AIArtHandle h) {
  return artOf(h) != nullptr;
}

ASErr GetArtName(AIArtHandle h, char* name, ASInt32 size) {
  ArtObject* a = artOf(h);
  if (!a) return kBadArtErr;
  // A buffer without room for a single character is refused before anything is copied.
  if (!name || size <= 0) return kSPBadParameterError;
  copyOut(a->name, name, size);
  return kNoErr;
}

ASErr SetArtName(AIArtHandle h, const char* name) {
  ArtObject* a = artOf(h);
  if (!a) return kBadArtErr;
  // A null name clears the name and is not an error.
  a->name = name ? name : "";
  a->doc->touch();
  return kNoErr;
}

ASErr IsArtLayerGroup(AIArtHandle h, ASBoolean* is) {
  if (!is) return kSPBadParameterError;
  // The answer is written for a bad handle too, as false, next to the error code.
  ArtObject* a = artOf(h);
  *is = a && a->layerOf;
  return a ? ASErr{kNoErr} : ASErr{kBadArtErr};
}

// Designated initializers must follow the order in which the struct declares its members, and an
// entry left out would be a null function pointer.
const AIArtSuite kArt = {.NewArt = NewArt,
                         .DisposeArt = DisposeArt,
                         .ReorderArt = ReorderArt,
                         .DuplicateArt = DuplicateArt,
                         .GetFirstArtOfLayer = GetFirstArtOfLayer,
                         .GetLayerOfArt = GetLayerOfArt,
                         .GetArtType = GetArtType,
                         .GetArtUserAttr = GetArtUserAttr,
                         .SetArtUserAttr = SetArtUserAttr,
                         .GetArtParent = relative<&ArtObject::parent>,
                         .GetArtFirstChild = relative<&ArtObject::first>,
                         .GetArtSibling = relative<&ArtObject::next>,
                         .GetArtPriorSibling = relative<&ArtObject::prev>,
                         .GetArtBounds = GetArtBounds,
                         .ValidArt = ValidArt,
                         .GetArtName = GetArtName,
                         .SetArtName = SetArtName,
                         .IsArtLayerGroup = IsArtLayerGroup};

// --- AI Layer Suite ---

ASErr CountLayers(ASInt32* count) {
  if (!count) return kSPBadParameterError;
  Document* d = doc();
  *count = d ? static_cast<ASInt32>(d->layers().size()) : 0;
  return d ? ASErr{kNoErr} : ASErr{kNoDocumentErr};
}

ASErr GetNthLayer(ASInt32 n, AILayerHandle* out) {
  if (!out) return kSPBadParameterError;
  *out = nullptr;
  Document* d = doc();
  if (!d) return kNoDocumentErr;
  // Counts from 0: with three layers, 0 to 2 are valid and 3 gives kBadLayerErr.
  if (n < 0 || static_cast<size_t>(n) >= d->layers().size()) return kBadLayerErr;
  *out = d->layers()[static_cast<size_t>(n)].get();
  return kNoErr;
}

ASErr GetCurrentLayer(AILayerHandle* out) {
  if (!out) return kSPBadParameterError;
  Document* d = doc();
  *out = d ? d->currentLayer() : nullptr;
  return d ? ASErr{kNoErr} : ASErr{kNoDocumentErr};
}

ASErr SetCurrentLayer(AILayerHandle lh) {
  Document* d = doc();
  if (!d) return kNoDocumentErr;
  // Asks the current document alone, so a layer of another open document is refused and cannot
  // become current here.
  if (!d->ownsLayer(lh)) return kBadLayerErr;
  d->setCurrentLayer(lh);
  return kNoErr;
}

ASErr GetFirstLayer(AILayerHandle* out) {
  // A document without layers therefore gives kBadLayerErr, not a null layer with success.
  return GetNthLayer(0, out);
}

// The last layer gives null with kNoErr, which ends a walk begun with GetFirstLayer. A layer that
// is not in the current document gives kBadLayerErr.
ASErr GetNextLayer(AILayerHandle lh, AILayerHandle* out) {
  if (!out) return kSPBadParameterError;
  *out = nullptr;
  Document* d = doc();
  if (!d) return kNoDocumentErr;
  const auto& ls = d->layers();
  for (size_t i = 0; i < ls.size(); ++i)
    if (ls[i].get() == lh) {
      *out = i + 1 < ls.size() ? ls[i + 1].get() : nullptr;
      return kNoErr;
    }
  return kBadLayerErr;
}

ASErr GetLayerTitle(AILayerHandle lh, char* title, ASInt32 size) {
  LayerObject* l = layer(lh);
  if (!l) return kBadLayerErr;
  if (!title || size <= 0) return kSPBadParameterError;
  copyOut(l->name, title, size);
  return kNoErr;
}

ASErr SetLayerTitle(AILayerHandle lh, const char* title) {
  LayerObject* l = layer(lh);
  if (!l) return kBadLayerErr;
  l->name = title ? title : "";
  return kNoErr;
}

// Works like relative: the member pointer picks the flag, so the visible and editable entries
// share one body.
template <bool LayerObject::*Field>
ASErr getFlag(AILayerHandle lh, ASBoolean* out) {
  if (!out) return kSPBadParameterError;
  LayerObject* l = layer(lh);
  if (!l) return kBadLayerErr;
  *out = l->*Field;
  return kNoErr;
}

template <bool LayerObject::*Field>
ASErr setFlag(AILayerHandle lh, ASBoolean v) {
  LayerObject* l = layer(lh);
  if (!l) return kBadLayerErr;
  l->*Field = v != 0;
  // The document is reached through the layer's group, so the right one is touched even when
  // another document is current.
  if (Document* d = l->group->doc) d->touch();
  return kNoErr;
}

ASErr InsertLayer(AILayerHandle base, ASInt16 order, AILayerHandle* out) {
  Document* d = doc();
  if (!d) return kNoDocumentErr;
  // Without a base the new layer goes to the front of the list, whatever the order says.
  size_t pos = 0;
  if (base) {
    const auto& ls = d->layers();
    size_t i = 0;
    while (i < ls.size() && ls[i].get() != base) ++i;
    if (i == ls.size()) return kBadLayerErr;
    // The list runs from top to bottom, so below means one index further: a base at 1 puts the new
    // layer at 2. Any order other than kPlaceBelow takes the base's index and pushes the base
    // down.
    pos = order == kPlaceBelow ? i + 1 : i;
  }
  // The number is the layer count after the insert, so a document with two layers gets "Layer 3".
  LayerObject* l = d->addLayer("Layer " + std::to_string(d->layers().size() + 1), pos);
  if (out) *out = l;
  return kNoErr;
}

ASErr DeleteLayer(AILayerHandle lh) {
  Document* d = doc();
  if (!d) return kNoDocumentErr;
  // The art on the layer dies with it. If it was the current layer, the first one left takes its
  // place.
  return d->removeLayer(lh) ? ASErr{kNoErr} : ASErr{kBadLayerErr};
}

ASErr selectLayer(AILayerHandle lh, bool on) {
  LayerObject* l = layer(lh);
  if (!l) return kBadLayerErr;
  // Starts at the children, so the flag of the layer's own group stays as it was. setSelected
  // carries the change down into nested groups.
  for (ArtObject* c = l->group->first; c; c = c->next) l->group->doc->setSelected(c, on);
  return kNoErr;
}
ASErr DeselectArtOnLayer(AILayerHandle lh) {
  return selectLayer(lh, false);
}
ASErr SelectArtOnLayer(AILayerHandle lh) {
  return selectLayer(lh, true);
}

const AILayerSuite kLayer = {.CountLayers = CountLayers,
                             .GetNthLayer = GetNthLayer,
                             .GetCurrentLayer = GetCurrentLayer,
                             .SetCurrentLayer = SetCurrentLayer,
                             .GetFirstLayer = GetFirstLayer,
                             .GetNextLayer = GetNextLayer,
                             .GetLayerTitle = GetLayerTitle,
                             .SetLayerTitle = SetLayerTitle,
                             .GetLayerVisible = getFlag<&LayerObject::visible>,
                             .SetLayerVisible = setFlag<&LayerObject::visible>,
                             .GetLayerEditable = getFlag<&LayerObject::editable>,
                             .SetLayerEditable = setFlag<&LayerObject::editable>,
                             .InsertLayer = InsertLayer,
                             .DeleteLayer = DeleteLayer,
                             .DeselectArtOnLayer = DeselectArtOnLayer,
                             .SelectArtOnLayer = SelectArtOnLayer};

// --- AI Tag Suite ---

ASErr SetTag(AIArtHandle h, const char* name, const char* type, const char* value) {
  ArtObject* a = artOf(h);
  if (!a) return kBadArtErr;
  // A tag needs a name that is not empty, but its value may be an empty string.
  if (!name || !*name || !value) return kSPBadParameterError;
  std::string t = type ? type : kTagString;
  // Setting an existing name overwrites that tag, which keeps names unique within the art and
  // leaves the tag at its index.
  for (Tag& tag : a->tags)
    if (tag.name == name) {
      tag.type = std::move(t);
      tag.value = value;
      a->doc->touch();
      return kNoErr;
    }
  // The tags are in a std::list, so adding one does not move the others, and strings already
  // handed out by GetTag stay where they are.
  a->tags.push_back({name, std::move(t), value});
  a->doc->touch();
  return kNoErr;
}

ASErr GetTag(AIArtHandle h, const char* name, const char** type, const char** value) {
  // Both outputs are optional, and they are cleared first so that a failed call leaves no old
  // pointer in them.
  if (type) *type = nullptr;
  if (value) *value = nullptr;
  ArtObject* a = artOf(h);
  if (!a) return kBadArtErr;
  if (!name) return kSPBadParameterError;
  const Tag* t = a->findTag(name);
  if (!t) return kNoSuchTagErr;
  // These pointers lead into the tag's own strings. The caller must not free them, and they hold
  // until the tag is set again or removed, or the art is disposed of.
  if (type) *type = t->type.c_str();
  if (value) *value = t->value.c_str();
  return kNoErr;
}

ASErr CountTags(AIArtHandle h, ASInt32* count) {
  if (!count) return kSPBadParameterError;
  ArtObject* a = artOf(h);
  *count = a ? static_cast<ASInt32>(a->tags.size()) : 0;
  return a ? ASErr{kNoErr} : ASErr{kBadArtErr};
}

ASErr GetNthTag(AIArtHandle h, ASInt32 n, const char** name) {
  if (!name) return kSPBadParameterError;
  *name = nullptr;
  ArtObject* a = artOf(h);
  if (!a) return kBadArtErr;
  // The range is checked first because stepping past the end of a list is undefined. Reaching tag
  // n takes n steps.
  if (n < 0 || static_cast<size_t>(n) >= a->tags.size()) return kNoSuchTagErr;
  *name = std::next(a->tags.begin(), n)->name.c_str();
  return kNoErr;
}

ASErr RemoveTag(AIArtHandle h, const char* name) {
  ArtObject* a = artOf(h);
  if (!a) return kBadArtErr;
  if (!name) return kSPBadParameterError;
  for (auto it = a->tags.begin(); it != a->tags.end(); ++it)
    if (it->name == name) {
      // The iterator is invalid after the erase, so the function returns at once. Names are
      // unique, so there is no second match to look for.
      a->tags.erase(it);
      a->doc->touch();
      return kNoErr;
    }
  return kNoSuchTagErr;
}

const AITagSuite kTag = {.SetTag = SetTag,
                         .GetTag = GetTag,
                         .CountTags = CountTags,
                         .GetNthTag = GetNthTag,
                         .RemoveTag = RemoveTag};

// --- AI Matching Art Suite ---

void collectSelected(ArtObject* a, std::vector<ArtObject*>& out) {
  // A selected group is not listed itself; its selected contents are. A selected compound path
  // counts as one item, and the paths inside it are not listed as well.
  if (a->kind != ArtKind::kGroup && (a->attrs & kAttrSelected)) {
    out.push_back(a);
    return;
  }
  for (ArtObject* c = a->first; c; c = c->next) collectSelected(c, out);
}

// The count is the number found, not the number written. With 5 selected and room for 3, three
// handles are stored and count is 5, so a caller can pass null for arts first to learn the size it
// needs.
ASErr GetSelectedArt(AIArtHandle* arts, ASInt32 capacity, ASInt32* count) {
  if (!count) return kSPBadParameterError;
  *count = 0;
  Document* d = doc();
  if (!d) return kNoDocumentErr;
  std::vector<ArtObject*> found;
  // Layers are taken in list order and their art from top to bottom, which sets the order of the
  // result.
  for (const auto& l : d->layers()) collectSelected(l->group, found);
  *count = static_cast<ASInt32>(found.size());
  if (arts)
    for (size_t i = 0; i < found.size() && static_cast<ASInt32>(i) < capacity; ++i)
      arts[i] = handleOf(found[i]);
  return kNoErr;
}

const AIMatchingArtSuite kMatching = {.GetSelectedArt = GetSelectedArt};

}  // namespace

// The entries point at the constant tables above, which last as long as the program, so the
// pointers can be kept.
std::vector<SuiteEntry> artSuites() {
  return {{kAIArtSuite, kAIArtSuiteVersion, &kArt},
          {kAILayerSuite, kAILayerSuiteVersion, &kLayer},
          {kAITagSuite, kAITagSuiteVersion, &kTag},
          {kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, &kMatching}};
}

}  // namespace host::suites
