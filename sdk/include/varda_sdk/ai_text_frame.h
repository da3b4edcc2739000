/* Text frame art and its text in the text engine. */
#ifndef VARDA_SDK_AI_TEXT_FRAME_H
#define VARDA_SDK_AI_TEXT_FRAME_H

#include "ate_types.h"

VARDA_EXTERN_C_BEGIN

#define kAITextFrameSuite "AI Text Frame Suite"
#define kAITextFrameSuiteVersion 1001

typedef struct AITextFrameSuite {
  /* New empty point text whose first line starts at anchor (artwork
   * coordinates), placed by paintOrder and prep (kPlace... of the art suite).
   * orientation: kHorizontal or kVertical. The art handle is the document's (its lifetime:
   * ai_art.h). */
  ASErr (*NewPointText)(ASInt16 paintOrder, AIArtHandle prep, LineOrientation orientation,
                        AIRealPoint anchor, AIArtHandle* newArt);
  /* New empty area text inside the closed path art path, which the frame
   * takes the place of (the path art is disposed of). */
  ASErr (*NewInPathText)(ASInt16 paintOrder, AIArtHandle prep, LineOrientation orientation,
                         AIArtHandle path, AIArtHandle* newArt);
  ASErr (*GetType)(AIArtHandle frame, ATETextFrameType* type);
  ASErr (*GetOrientation)(AIArtHandle frame, LineOrientation* orientation);
  /* *range: new Ref (caller's). For a frame of its own the whole story, laid
   * out or not (so overflow can be counted); for a frame of linked text the
   * part of the story laid out in it. */
  ASErr (*GetATETextRange)(AIArtHandle frame, TextRangeRef* range);
  /* *textFrame: new Ref (caller's) to the text engine's frame. */
  ASErr (*GetATETextFrame)(AIArtHandle frame, TextFrameRef* textFrame);
} AITextFrameSuite;

VARDA_EXTERN_C_END

#endif
