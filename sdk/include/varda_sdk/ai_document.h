/* The current document: redraw, bringing its text up to date, and the text
 * selection. */
#ifndef VARDA_SDK_AI_DOCUMENT_H
#define VARDA_SDK_AI_DOCUMENT_H

#include "ate_types.h"

VARDA_EXTERN_C_BEGIN

#define kAIDocumentSuite "AI Document Suite"
#define kAIDocumentSuiteVersion 1008

typedef struct AIDocumentSuite {
  /* The current document, or kNoDocumentErr. The host's handle, valid until the document closes. */
  ASErr (*GetDocument)(AIDocumentHandle* document);
  /* Asks the front-ends to draw the document again. */
  ASErr (*RedrawDocument)(void);
  /* Lays out every story that changed, so that lines and glyph runs read
   * afterwards are those of the present text. */
  ASErr (*SyncDocument)(void);
  /* *ranges: new Ref (caller's) holding the document's text selection: one
   * range (an insertion point when empty), or none when no text is selected. */
  ASErr (*GetTextSelection)(TextRangesRef* ranges);
  /* Non-zero when text is selected or has the insertion point. */
  ASErr (*HasTextFocus)(ASBoolean* focus);
  /* Non-zero when the selection is an insertion point. */
  ASErr (*HasTextCaret)(ASBoolean* caret);
  /* Drops the text selection. */
  ASErr (*LoseTextFocus)(void);
  ASErr (*GetDocumentModified)(ASBoolean* modified);
  ASErr (*SetDocumentModified)(ASBoolean modified);
} AIDocumentSuite;

VARDA_EXTERN_C_END

#endif
