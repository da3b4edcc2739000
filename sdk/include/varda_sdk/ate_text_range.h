/* Text ranges: a start and an end in a story, and the sets of ranges the
 * document's text selection is made of. Positions count UTF-16 units. */
#ifndef VARDA_SDK_ATE_TEXT_RANGE_H
#define VARDA_SDK_ATE_TEXT_RANGE_H

#include "ate_types.h"

VARDA_EXTERN_C_BEGIN

#define kTextRangeSuite "ATE TextRange Suite"
#define kTextRangeSuiteVersion 1

/* A range follows edits of its story: text inserted or removed before it
 * moves it, text removed inside it shrinks it. */
typedef struct TextRangeSuite {
  ASErr (*AddRef)(TextRangeRef range);
  ASErr (*Release)(TextRangeRef range);
  /* *story: new Ref owned by the caller. */
  ASErr (*GetStory)(TextRangeRef range, StoryRef* story);
  ASErr (*GetStart)(TextRangeRef range, ASInt32* start);
  /* Moves the start; an end before it moves with it. Clamped to the story. */
  ASErr (*SetStart)(TextRangeRef range, ASInt32 start);
  ASErr (*GetEnd)(TextRangeRef range, ASInt32* end);
  ASErr (*SetEnd)(TextRangeRef range, ASInt32 end);
  ASErr (*GetSize)(TextRangeRef range, ASInt32* size);
  /* Both ends at once, clamped to the story and ordered. */
  ASErr (*SetRange)(TextRangeRef range, ASInt32 start, ASInt32 end);
  /* Copies at most maxLength - 1 units and a 0 into the caller's buffer;
   * *count receives the units copied (without the 0). */
  ASErr (*GetContents_AsUnicode)(TextRangeRef range, ASUnicode* text, ASInt32 maxLength,
                                 ASInt32* count);
  /* The same in the platform encoding (CP932): at most maxLength - 1 bytes
   * and a 0, never half a double-byte character; *count the bytes copied. A
   * character without a CP932 form is one "?", so that every character keeps
   * its place. */
  ASErr (*GetContents_AsChar)(TextRangeRef range, char* text, ASInt32 maxLength, ASInt32* count);
  /* Inserts text (the caller keeps it; length -1: up to its 0) after the
   * range's end, in the features there; the range grows to include it. */
  ASErr (*InsertAfter_AsUnicode)(TextRangeRef range, const ASUnicode* text, ASInt32 length);
  /* Inserts before the range's start; the range grows to include it. */
  ASErr (*InsertBefore_AsUnicode)(TextRangeRef range, const ASUnicode* text, ASInt32 length);
  /* Removes the range's text; the range becomes empty at its start. */
  ASErr (*Remove)(TextRangeRef range);
  /* Makes the range the document's text selection (an insertion point when
   * it is empty); addToSelection is accepted and ignored (one range only). */
  ASErr (*Select)(TextRangeRef range, ATEBool8 addToSelection);
  /* *paragraphs: new iterator over the paragraphs the range touches. The caller Releases it. */
  ASErr (*GetParagraphsIterator)(TextRangeRef range, ParagraphsIteratorRef* paragraphs);
  /* New features object (caller's): each feature the whole range shares,
   * effective (normal style overlaid by local) or local only. */
  ASErr (*GetUniqueCharFeatures)(TextRangeRef range, CharFeaturesRef* features);
  /* New Ref, owned by the caller (Release it). */
  ASErr (*GetUniqueLocalCharFeatures)(TextRangeRef range, CharFeaturesRef* features);
  /* The range's local features become exactly features (borrowed). On an
   * empty range they are set at the insertion point for the next insert. */
  ASErr (*SetLocalCharFeatures)(TextRangeRef range, CharFeaturesRef features);
  /* Only the assigned features of features replace the range's. */
  ASErr (*ReplaceOrAddLocalCharFeatures)(TextRangeRef range, CharFeaturesRef features);
  /* New Ref, owned by the caller (Release it). */
  ASErr (*GetUniqueParaFeatures)(TextRangeRef range, ParaFeaturesRef* features);
  /* New Ref, owned by the caller (Release it). */
  ASErr (*GetUniqueLocalParaFeatures)(TextRangeRef range, ParaFeaturesRef* features);
  /* On every paragraph the range touches (the point's paragraph when empty). */
  ASErr (*SetLocalParaFeatures)(TextRangeRef range, ParaFeaturesRef features);
  ASErr (*ReplaceOrAddLocalParaFeatures)(TextRangeRef range, ParaFeaturesRef features);
} TextRangeSuite;

#define kTextRangesSuite "ATE TextRanges Suite"
#define kTextRangesSuiteVersion 1

typedef struct TextRangesSuite {
  ASErr (*AddRef)(TextRangesRef ranges);
  ASErr (*Release)(TextRangesRef ranges);
  ASErr (*GetSize)(TextRangesRef ranges, ASInt32* size);
  /* *range: new Ref (caller's) to the index-th range; out of range:
   * kATEOutOfRangeErr. */
  ASErr (*Item)(TextRangesRef ranges, ASInt32 index, TextRangeRef* range);
} TextRangesSuite;

VARDA_EXTERN_C_END

#endif
