/* The document's one view: artwork, window and screen coordinates, redraw and
 * the overlay that commands draw drag outlines into. */
#ifndef VARDA_SDK_AI_DOCUMENT_VIEW_H
#define VARDA_SDK_AI_DOCUMENT_VIEW_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kAIDocumentViewSuite "AI Document View Suite"
#define kAIDocumentViewSuiteVersion 1009

/* Artwork coordinates: points, y up. Window (view) coordinates: pixels from
 * the window's top left, y down. Screen coordinates: the window's position on
 * the screen added. A null view means the current document's view. */
typedef struct AIDocumentViewSuite {
  /* The part of the artwork the window shows. */
  ASErr (*GetDocumentViewBounds)(AIDocumentViewHandle view, AIRealRect* bounds);
  ASErr (*GetDocumentViewCenter)(AIDocumentViewHandle view, AIRealPoint* center);
  ASErr (*SetDocumentViewCenter)(AIDocumentViewHandle view, const AIRealPoint* center);
  ASErr (*GetDocumentViewZoom)(AIDocumentViewHandle view, AIReal* zoom);
  /* zoom is pixels per point, 1/64 to 64. */
  ASErr (*SetDocumentViewZoom)(AIDocumentViewHandle view, AIReal zoom);
  ASErr (*ArtworkPointToViewPoint)(AIDocumentViewHandle view, const AIRealPoint* artPoint,
                                   ASPoint* viewPoint);
  ASErr (*ViewPointToArtworkPoint)(AIDocumentViewHandle view, const ASPoint* viewPoint,
                                   AIRealPoint* artPoint);
  ASErr (*ScreenPointToViewPoint)(AIDocumentViewHandle view, const ASPoint* screenPoint,
                                  ASPoint* viewPoint);
  ASErr (*ViewPointToScreenPoint)(AIDocumentViewHandle view, const ASPoint* viewPoint,
                                  ASPoint* screenPoint);
  ASErr (*CountDocumentViews)(ASInt32* count);
  /* The host's handle, valid while its document is open. */
  ASErr (*GetNthDocumentView)(ASInt32 n, AIDocumentViewHandle* view);
  /* Frames rect (window coordinates) with a pen of penSize pixels in
   * exclusive-or: framing the same rectangle again erases it. */
  ASErr (*InvertViewFrame)(AIDocumentViewHandle view, const ASRect* rect, ASInt32 penSize);
} AIDocumentViewSuite;

VARDA_EXTERN_C_END

#endif
