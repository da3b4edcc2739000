// AI Document View suite over the current document's one view.
#include <algorithm>

#include "suite_common.h"
#include "varda_sdk/ai_document_view.h"

namespace host::suites {
namespace {

// The view of a handle: null means the current document's.
DocumentView* viewOf(AIDocumentViewHandle h) {
  // A null store covers a host with no document store. A non-null handle is only compared with the
  // addresses of the open documents' views and is not dereferenced, so a handle that matches none
  // of them gives null instead of a read through it.
  DocumentStore* s = store();
  if (!s) return nullptr;
  if (!h) return s->current() ? &s->current()->view : nullptr;
  for (const auto& d : s->documents())
    if (reinterpret_cast<AIDocumentViewHandle>(&d->view) == h) return &d->view;
  return nullptr;
}

// Finds the document that owns a view by comparing addresses. It uses store() without a check
// because its callers pass a view that viewOf has just returned, which means that the store
// exists.
Document* docOf(const DocumentView* v) {
  for (const auto& d : store()->documents())
    if (&d->view == v) return d.get();
  return nullptr;
}

// The view is looked up before the pointer is checked, so with no document the answer is
// kNoDocumentErr even when r is null. The other functions that take a handle keep this order.
ASErr GetDocumentViewBounds(AIDocumentViewHandle h, AIRealRect* r) {
  DocumentView* v = viewOf(h);
  if (!v) return kNoDocumentErr;
  if (!r) return kSPBadParameterError;
  *r = toRect(v->visibleArtwork());
  return kNoErr;
}

ASErr GetDocumentViewCenter(AIDocumentViewHandle h, AIRealPoint* c) {
  DocumentView* v = viewOf(h);
  if (!v) return kNoDocumentErr;
  if (!c) return kSPBadParameterError;
  *c = {toReal(v->center.x), toReal(v->center.y)};
  return kNoErr;
}

// Non-finite coordinates are refused before anything is stored, because center enters every
// conversion between artwork and window. On an error the view keeps its old center and no redraw
// is asked for.
ASErr SetDocumentViewCenter(AIDocumentViewHandle h, const AIRealPoint* c) {
  DocumentView* v = viewOf(h);
  if (!v) return kNoDocumentErr;
  if (!c || !std::isfinite(c->h) || !std::isfinite(c->v)) return kSPBadParameterError;
  v->center = {c->h, c->v};
  docOf(v)->requestRedraw();
  return kNoErr;
}

ASErr GetDocumentViewZoom(AIDocumentViewHandle h, AIReal* z) {
  DocumentView* v = viewOf(h);
  if (!v) return kNoDocumentErr;
  if (!z) return kSPBadParameterError;
  *z = toReal(v->zoom);
  return kNoErr;
}

// Accepts 1/64 (0.015625) to 64, both ends included. The lower end also keeps zoom above zero,
// which windowToArtwork needs because it divides by it.
ASErr SetDocumentViewZoom(AIDocumentViewHandle h, AIReal z) {
  DocumentView* v = viewOf(h);
  if (!v) return kNoDocumentErr;
  if (!std::isfinite(z) || z < 1.0f / 64 || z > 64) return kSPBadParameterError;
  v->zoom = z;
  docOf(v)->requestRedraw();
  return kNoErr;
}

// The result is rounded to whole pixels, so converting it back with ViewPointToArtworkPoint can
// miss the start by up to half a pixel: at zoom 4 that is 0.125 artwork units.
ASErr ArtworkPointToViewPoint(AIDocumentViewHandle h, const AIRealPoint* a, ASPoint* out) {
  DocumentView* v = viewOf(h);
  if (!v) return kNoDocumentErr;
  if (!a || !out) return kSPBadParameterError;
  PixelPoint p = v->artworkToWindow({a->h, a->v});
  *out = {p.h, p.v};
  return kNoErr;
}

ASErr ViewPointToArtworkPoint(AIDocumentViewHandle h, const ASPoint* p, AIRealPoint* out) {
  DocumentView* v = viewOf(h);
  if (!v) return kNoDocumentErr;
  if (!p || !out) return kSPBadParameterError;
  Point a = v->windowToArtwork({p->h, p->v});
  *out = {toReal(a.x), toReal(a.y)};
  return kNoErr;
}

ASErr ScreenPointToViewPoint(AIDocumentViewHandle h, const ASPoint* p, ASPoint* out) {
  DocumentView* v = viewOf(h);
  if (!v) return kNoDocumentErr;
  if (!p || !out) return kSPBadParameterError;
  // The result is held in w before out is written, so p and out may be the same point.
  PixelPoint w = v->screenToWindow({p->h, p->v});
  *out = {w.h, w.v};
  return kNoErr;
}

ASErr ViewPointToScreenPoint(AIDocumentViewHandle h, const ASPoint* p, ASPoint* out) {
  DocumentView* v = viewOf(h);
  if (!v) return kNoDocumentErr;
  if (!p || !out) return kSPBadParameterError;
  PixelPoint s = v->windowToScreen({p->h, p->v});
  *out = {s.h, s.v};
  return kNoErr;
}

// Having no document is a count of 0 here, not an error, whereas GetNthDocumentView answers
// kNoDocumentErr.
ASErr CountDocumentViews(ASInt32* n) {
  if (!n) return kSPBadParameterError;
  *n = doc() ? 1 : 0;
  return kNoErr;
}

// The index counts from 0, and 0 is the one valid value. out is cleared first, so a failed call
// leaves a null handle, which viewOf reads as the current document. The handle is the address of a
// member of the document and owns nothing.
ASErr GetNthDocumentView(ASInt32 n, AIDocumentViewHandle* out) {
  if (!out) return kSPBadParameterError;
  *out = nullptr;
  Document* d = doc();
  if (!d) return kNoDocumentErr;
  if (n != 0) return kSPBadParameterError;
  *out = reinterpret_cast<AIDocumentViewHandle>(&d->view);
  return kNoErr;
}

// Works as a toggle: a frame is taken away by a second call with the same rectangle and pen.
ASErr InvertViewFrame(AIDocumentViewHandle h, const ASRect* r, ASInt32 pen) {
  DocumentView* v = viewOf(h);
  if (!v) return kNoDocumentErr;
  if (!r || pen < 1 || pen > 64) return kSPBadParameterError;
  v->invertFrame({r->left, r->top, r->right, r->bottom}, pen);
  return kNoErr;
}

const AIDocumentViewSuite kView = {.GetDocumentViewBounds = GetDocumentViewBounds,
                                   .GetDocumentViewCenter = GetDocumentViewCenter,
                                   .SetDocumentViewCenter = SetDocumentViewCenter,
                                   .GetDocumentViewZoom = GetDocumentViewZoom,
                                   .SetDocumentViewZoom = SetDocumentViewZoom,
                                   .ArtworkPointToViewPoint = ArtworkPointToViewPoint,
                                   .ViewPointToArtworkPoint = ViewPointToArtworkPoint,
                                   .ScreenPointToViewPoint = ScreenPointToViewPoint,
                                   .ViewPointToScreenPoint = ViewPointToScreenPoint,
                                   .CountDocumentViews = CountDocumentViews,
                                   .GetNthDocumentView = GetNthDocumentView,
                                   .InvertViewFrame = InvertViewFrame};

}  // namespace

// The entry holds a pointer to kView, which has static storage and so outlives the returned
// vector.
std::vector<SuiteEntry> viewSuites() {
  return {{kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, &kView}};
}

}  // namespace host::suites
