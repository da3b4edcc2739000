/* Stories: the text shared by a chain of linked frames, and paragraphs. */
#ifndef VARDA_SDK_ATE_STORY_H
#define VARDA_SDK_ATE_STORY_H

#include "ate_types.h"

VARDA_EXTERN_C_BEGIN

#define kStorySuite "ATE Story Suite"
#define kStorySuiteVersion 1

typedef struct StorySuite {
  ASErr (*AddRef)(StoryRef story);
  ASErr (*Release)(StoryRef story);
  /* Number of UTF-16 units of the whole story. */
  ASErr (*GetSize)(StoryRef story, ASInt32* size);
  /* *range: new Ref (caller's) over the whole story. */
  ASErr (*GetTextRange_Entire)(StoryRef story, TextRangeRef* range);
  /* *range: new Ref over [start, end), clamped to the story. */
  ASErr (*GetTextRange)(StoryRef story, ASInt32 start, ASInt32 end, TextRangeRef* range);
  /* Manual kerning after the character at charIndex, in 1/1000 em. */
  ASErr (*GetKern)(StoryRef story, ASInt32 charIndex, ASInt32* value);
  ASErr (*SetKern)(StoryRef story, ASInt32 charIndex, ASInt32 value);
  /* Number of frames the story flows through, and the index-th (new Ref). */
  ASErr (*GetFrameCount)(StoryRef story, ASInt32* count);
  ASErr (*GetFrame)(StoryRef story, ASInt32 index, TextFrameRef* frame);
} StorySuite;

#define kParagraphSuite "ATE Paragraph Suite"
#define kParagraphSuiteVersion 1

typedef struct ParagraphSuite {
  ASErr (*AddRef)(ParagraphRef paragraph);
  ASErr (*Release)(ParagraphRef paragraph);
  /* *range: new Ref over the paragraph, its separator included. */
  ASErr (*GetTextRange)(ParagraphRef paragraph, TextRangeRef* range);
} ParagraphSuite;

#define kParagraphsIteratorSuite "ATE ParagraphsIterator Suite"
#define kParagraphsIteratorSuiteVersion 1

typedef struct ParagraphsIteratorSuite {
  ASErr (*Release)(ParagraphsIteratorRef iterator);
  ASErr (*IsNotDone)(ParagraphsIteratorRef iterator, ATEBool8* notDone);
  ASErr (*Next)(ParagraphsIteratorRef iterator);
  /* *paragraph: new Ref to the current paragraph. */
  ASErr (*Item)(ParagraphsIteratorRef iterator, ParagraphRef* paragraph);
} ParagraphsIteratorSuite;

VARDA_EXTERN_C_END

#endif
