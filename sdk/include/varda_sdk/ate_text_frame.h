/* Text frames and what the layout placed in them: lines and glyph runs. */
#ifndef VARDA_SDK_ATE_TEXT_FRAME_H
#define VARDA_SDK_ATE_TEXT_FRAME_H

#include "ate_types.h"

VARDA_EXTERN_C_BEGIN

#define kTextFrameSuite "ATE TextFrame Suite"
#define kTextFrameSuiteVersion 1

typedef struct TextFrameSuite {
  ASErr (*AddRef)(TextFrameRef frame);
  ASErr (*Release)(TextFrameRef frame);
  ASErr (*GetType)(TextFrameRef frame, ATETextFrameType* type);
  ASErr (*GetLineOrientation)(TextFrameRef frame, LineOrientation* orientation);
  /* *range: new Ref over the story text laid out in this frame. */
  ASErr (*GetTextRange)(TextFrameRef frame, TextRangeRef* range);
  /* *story: new Ref to the frame's story. */
  ASErr (*GetStory)(TextFrameRef frame, StoryRef* story);
  /* Non-zero when the story flows through more than this frame. */
  ASErr (*IsLinked)(TextFrameRef frame, ATEBool8* linked);
  /* The next and previous frame of the chain (new Ref), or null. */
  ASErr (*GetNext)(TextFrameRef frame, TextFrameRef* next);
  /* New Ref, owned by the caller (Release it). */
  ASErr (*GetPrev)(TextFrameRef frame, TextFrameRef* prev);
  /* *lines: new iterator over the frame's laid-out lines, first to last. The caller Releases it. */
  ASErr (*GetTextLinesIterator)(TextFrameRef frame, TextLinesIteratorRef* lines);
} TextFrameSuite;

#define kTextLinesIteratorSuite "ATE TextLinesIterator Suite"
#define kTextLinesIteratorSuiteVersion 1

/* An iterator holds a copy of the lines as laid out when it was made. */
typedef struct TextLinesIteratorSuite {
  ASErr (*Release)(TextLinesIteratorRef iterator);
  ASErr (*IsNotDone)(TextLinesIteratorRef iterator, ATEBool8* notDone);
  ASErr (*Next)(TextLinesIteratorRef iterator);
  /* *line: new Ref to the current line. The caller Releases it. */
  ASErr (*Item)(TextLinesIteratorRef iterator, TextLineRef* line);
} TextLinesIteratorSuite;

#define kTextLineSuite "ATE TextLine Suite"
#define kTextLineSuiteVersion 1

typedef struct TextLineSuite {
  ASErr (*AddRef)(TextLineRef line);
  ASErr (*Release)(TextLineRef line);
  /* *runs: new iterator over the line's glyph runs. The caller Releases it. */
  ASErr (*GetGlyphRunsIterator)(TextLineRef line, GlyphRunsIteratorRef* runs);
  /* *range: new Ref over the line's characters. */
  ASErr (*GetTextRange)(TextLineRef line, TextRangeRef* range);
} TextLineSuite;

#define kGlyphRunsIteratorSuite "ATE GlyphRunsIterator Suite"
#define kGlyphRunsIteratorSuiteVersion 1

typedef struct GlyphRunsIteratorSuite {
  ASErr (*Release)(GlyphRunsIteratorRef iterator);
  ASErr (*IsNotDone)(GlyphRunsIteratorRef iterator, ATEBool8* notDone);
  ASErr (*Next)(GlyphRunsIteratorRef iterator);
  /* New Ref, owned by the caller (Release it). */
  ASErr (*Item)(GlyphRunsIteratorRef iterator, GlyphRunRef* run);
} GlyphRunsIteratorSuite;

#define kGlyphRunSuite "ATE GlyphRun Suite"
#define kGlyphRunSuiteVersion 1

typedef struct GlyphRunSuite {
  ASErr (*AddRef)(GlyphRunRef run);
  ASErr (*Release)(GlyphRunRef run);
  ASErr (*GetCharacterCount)(GlyphRunRef run, ASInt32* count);
  /* Number of glyphs, the same as the number of origins. */
  ASErr (*GetSize)(GlyphRunRef run, ASInt32* count);
  /* New array (caller's): one origin per glyph, artwork coordinates. */
  ASErr (*GetOrigins)(GlyphRunRef run, ArrayRealPointRef* origins);
  /* New Ref, owned by the caller (Release it). */
  ASErr (*GetGlyphIDs)(GlyphRunRef run, ArrayGlyphIDRef* glyphs);
  /* New Ref over the run's characters. */
  ASErr (*GetTextRange)(GlyphRunRef run, TextRangeRef* range);
  /* New features object: the run's effective character features. The caller Releases it. */
  ASErr (*GetCharFeatures)(GlyphRunRef run, CharFeaturesRef* features);
} GlyphRunSuite;

VARDA_EXTERN_C_END

#endif
