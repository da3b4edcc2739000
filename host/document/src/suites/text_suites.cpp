// AI Document, AI Text Frame and AIATE Paint suites: the document's side of
// its text, handing out the text engine's Refs.
#include <algorithm>

#include "host/document/color_convert.h"
#include "host/text/suites.h"
#include "suite_common.h"
#include "varda_sdk/ai_ate_paint.h"
#include "varda_sdk/ai_document.h"
#include "varda_sdk/ai_text_frame.h"

namespace host::suites {
namespace {

namespace tx = host::text;

// --- AI Document Suite ---

ASErr GetDocument(AIDocumentHandle* out) {
  // The handle is the Document pointer itself, null together with kNoDocumentErr when no document
  // is current.
  if (!out) return kSPBadParameterError;
  *out = reinterpret_cast<AIDocumentHandle>(doc());
  return *out ? kNoErr : ASErr{kNoDocumentErr};
}

ASErr RedrawDocument() {
  Document* d = doc();
  if (!d) return kNoDocumentErr;
  d->requestRedraw();
  return kNoErr;
}

// The text store lays a story out again whenever its layout is asked for
// after a change, so the document's text is always up to date: walking every
// frame here would make each replacement cost as much as the whole document.
ASErr SyncDocument() {
  return doc() ? kNoErr : ASErr{kNoDocumentErr};
}

// The selection, dropped when its frame or story is gone.
const tx::TextSelection& liveSelection(Document& d) {
  // Reading the selection can change it: a stale one is cleared in the document on the first
  // query. The result is a reference into the document, so it follows later changes to the
  // selection.
  const tx::TextSelection& s = d.textSelection;
  if (!s.empty() && (!d.textStore()->hasFrame(s.frame) || !d.textStore()->hasStory(s.range.story)))
    d.textSelection = {};
  return d.textSelection;
}

// No selection is a success with an empty set of ranges; a null Ref means that making it failed,
// which is reported as out of memory.
ASErr GetTextSelection(TextRangesRef* out) {
  if (!out) return kSPBadParameterError;
  *out = nullptr;
  Document* d = doc();
  if (!d) return kNoDocumentErr;
  std::vector<tx::TextRange> ranges;
  const tx::TextSelection& s = liveSelection(*d);
  if (!s.empty()) ranges.push_back(s.range);
  *out = tx::makeTextRangesRef(d->textStore(), ranges);
  return *out ? kNoErr : ASErr{kSPOutOfMemoryError};
}

// Focus means a non-empty live selection. Having no document is answered with false and kNoErr,
// unlike in GetTextSelection.
ASErr HasTextFocus(ASBoolean* focus) {
  if (!focus) return kSPBadParameterError;
  Document* d = doc();
  *focus = d && !liveSelection(*d).empty();
  return kNoErr;
}

ASErr HasTextCaret(ASBoolean* caret) {
  if (!caret) return kSPBadParameterError;
  Document* d = doc();
  *caret = d && liveSelection(*d).insertionPoint();
  return kNoErr;
}

// Focus isn't stored separately: HasTextFocus derives it from the selection, so clearing the
// selection gives it up.
ASErr LoseTextFocus() {
  Document* d = doc();
  if (!d) return kNoDocumentErr;
  d->textSelection = {};
  return kNoErr;
}

ASErr GetDocumentModified(ASBoolean* modified) {
  if (!modified) return kSPBadParameterError;
  Document* d = doc();
  if (!d) return kNoDocumentErr;
  *modified = d->modified();
  return kNoErr;
}

ASErr SetDocumentModified(ASBoolean modified) {
  Document* d = doc();
  if (!d) return kNoDocumentErr;
  d->setModified(modified != 0);
  return kNoErr;
}

const AIDocumentSuite kDocument = {.GetDocument = GetDocument,
                                   .RedrawDocument = RedrawDocument,
                                   .SyncDocument = SyncDocument,
                                   .GetTextSelection = GetTextSelection,
                                   .HasTextFocus = HasTextFocus,
                                   .HasTextCaret = HasTextCaret,
                                   .LoseTextFocus = LoseTextFocus,
                                   .GetDocumentModified = GetDocumentModified,
                                   .SetDocumentModified = SetDocumentModified};

// --- AI Text Frame Suite ---

ArtObject* textArt(AIArtHandle h) {
  // The art and its frame in the text store are separate objects, so testing the kind isn't
  // enough. GetType and GetOrientation dereference frame() without a null check and rely on the
  // hasFrame test made here.
  ArtObject* a = art(h);
  return a && a->kind == ArtKind::kTextFrame && a->doc->textStore()->hasFrame(a->textFrame)
             ? a
             : nullptr;
}

bool validOrientation(LineOrientation o) {
  return o == kHorizontal || o == kVertical;
}

// Shared last step of both text constructors. prep may be null, but a non-null handle that isn't
// found is an error. Handle and order are checked before anything is created, and order must be 0
// to 6 before it is cast to PaintOrder.
ASErr placeText(Document& d, ASInt16 order, AIArtHandle prep, const tx::TextFrame& f,
                AIArtHandle* out) {
  ArtObject* p = prep ? art(prep) : nullptr;
  if (prep && !p) return kBadArtErr;
  if (order < 0 || order > 6) return kSPBadParameterError;
  // The frame comes first because the art is built from its id. If placing fails, both are undone:
  // the frame is removed from the store and the art is marked dead.
  tx::FrameId id = d.textStore()->createFrame(f);
  ArtObject* a = d.newTextArt(id);
  EditResult r = d.place(a, static_cast<PaintOrder>(order), p);
  if (r != EditResult::kOk) {
    d.textStore()->removeFrame(id);
    a->alive = false;
    return toErr(r);
  }
  *out = a;
  return kNoErr;
}

ASErr NewPointText(ASInt16 order, AIArtHandle prep, LineOrientation orientation, AIRealPoint anchor,
                   AIArtHandle* out) {
  if (!out) return kSPBadParameterError;
  *out = nullptr;
  Document* d = doc();
  if (!d) return kNoDocumentErr;
  if (!validOrientation(orientation) || !std::isfinite(anchor.h) || !std::isfinite(anchor.v))
    return kSPBadParameterError;
  tx::TextFrame f;
  f.kind = tx::FrameKind::kPoint;
  f.orientation = static_cast<tx::Orientation>(orientation);
  f.anchor = anchor;
  return placeText(*d, order, prep, f, out);
}

// The path must belong to the current document and have at least 3 segments. Its anchor points are
// copied into the frame, so the frame doesn't need the path afterwards and the path can be
// disposed of at the end.
ASErr NewInPathText(ASInt16 order, AIArtHandle prep, LineOrientation orientation, AIArtHandle path,
                    AIArtHandle* out) {
  if (!out) return kSPBadParameterError;
  *out = nullptr;
  Document* d = doc();
  if (!d) return kNoDocumentErr;
  ArtObject* p = art(path);
  if (!p || p->kind != ArtKind::kPath || p->doc != d || p->segments.size() < 3) return kBadArtErr;
  if (!validOrientation(orientation)) return kSPBadParameterError;
  tx::TextFrame f;
  f.kind = tx::FrameKind::kArea;
  f.orientation = static_cast<tx::Orientation>(orientation);
  for (const Segment& s : p->segments)
    f.path.push_back({static_cast<float>(s.p.x), static_cast<float>(s.p.y)});
  // The frame takes the path's place unless told otherwise.
  AIArtHandle where = prep ? prep : path;
  // order counts only together with prep; without it, kPlaceAbove is used and the caller's order
  // is ignored.
  ASInt16 how = prep ? order : static_cast<ASInt16>(kPlaceAbove);
  if (ASErr e = placeText(*d, how, where, f, out)) return e;
  // Disposal waits for success, because the path may be the reference that the frame is placed
  // against, and after a failed call the caller still has it.
  d->dispose(p);
  return kNoErr;
}

// The cast relies on the text engine's frame kinds having the same numeric values as
// ATETextFrameType, so a change to either enum must keep them in step.
ASErr GetType(AIArtHandle h, ATETextFrameType* type) {
  if (!type) return kSPBadParameterError;
  ArtObject* a = textArt(h);
  if (!a) return kBadArtErr;
  *type = static_cast<ATETextFrameType>(a->doc->textStore()->frame(a->textFrame)->kind);
  return kNoErr;
}

// Reverses the cast made when the frame was created, so the two orientation enums must also agree
// in value.
ASErr GetOrientation(AIArtHandle h, LineOrientation* o) {
  if (!o) return kSPBadParameterError;
  ArtObject* a = textArt(h);
  if (!a) return kBadArtErr;
  *o = static_cast<LineOrientation>(a->doc->textStore()->frame(a->textFrame)->orientation);
  return kNoErr;
}

ASErr GetATETextRange(AIArtHandle h, TextRangeRef* out) {
  if (!out) return kSPBadParameterError;
  *out = nullptr;
  ArtObject* a = textArt(h);
  if (!a) return kBadArtErr;
  const auto& store = a->doc->textStore();
  // A frame alone in its story gives the range of the whole story. When the story runs through
  // several frames, the range is that of this frame, so two linked frames give a range each.
  tx::StoryId story = store->storyOf(a->textFrame);
  bool linked = store->framesOf(story).size() > 1;
  tx::TextRange r = linked ? store->frameRange(a->textFrame) : store->storyRange(a->textFrame);
  *out = tx::makeTextRangeRef(store, r);
  return *out ? kNoErr : ASErr{kSPOutOfMemoryError};
}

ASErr GetATETextFrame(AIArtHandle h, TextFrameRef* out) {
  if (!out) return kSPBadParameterError;
  *out = nullptr;
  ArtObject* a = textArt(h);
  if (!a) return kBadArtErr;
  *out = tx::makeTextFrameRef(a->doc->textStore(), a->textFrame);
  return *out ? kNoErr : ASErr{kSPOutOfMemoryError};
}

const AITextFrameSuite kTextFrame = {.NewPointText = NewPointText,
                                     .NewInPathText = NewInPathText,
                                     .GetType = GetType,
                                     .GetOrientation = GetOrientation,
                                     .GetATETextRange = GetATETextRange,
                                     .GetATETextFrame = GetATETextFrame};

// --- AIATE Paint Suite ---

ASErr CreateATEApplicationPaint(const AIColor* color, ApplicationPaintRef* out) {
  // A document is required even though the paint isn't stored in it, because fromAIColor takes the
  // document to convert the colour.
  if (!color || !out) return kSPBadParameterError;
  *out = nullptr;
  Document* d = doc();
  if (!d) return kNoDocumentErr;
  *out = tx::makePaintRef(fromAIColor(*d, *color));
  return *out ? kNoErr : ASErr{kSPOutOfMemoryError};
}

ASErr GetAIColor(ApplicationPaintRef paint, AIColor* out) {
  if (!out) return kSPBadParameterError;
  Document* d = doc();
  if (!d) return kNoDocumentErr;
  Color c;
  // When paintColor can't deliver a colour for the Ref, *out is left as it was.
  if (!tx::paintColor(paint, &c)) return kSPBadParameterError;
  *out = toAIColor(*d, c);
  return kNoErr;
}

const AIATEPaintSuite kPaint = {.CreateATEApplicationPaint = CreateATEApplicationPaint,
                                .GetAIColor = GetAIColor};

}  // namespace
}  // namespace host::suites

namespace host::suites {

std::vector<SuiteEntry> textSuites() {
  return {{kAIDocumentSuite, kAIDocumentSuiteVersion, &kDocument},
          {kAITextFrameSuite, kAITextFrameSuiteVersion, &kTextFrame},
          {kAIATEPaintSuite, kAIATEPaintSuiteVersion, &kPaint}};
}

}  // namespace host::suites
