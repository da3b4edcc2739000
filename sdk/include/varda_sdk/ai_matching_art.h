/* Finding art of the current document by attribute. */
#ifndef VARDA_SDK_AI_MATCHING_ART_H
#define VARDA_SDK_AI_MATCHING_ART_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kAIMatchingArtSuite "AI Matching Art Suite"
#define kAIMatchingArtSuiteVersion 1005

typedef struct AIMatchingArtSuite {
  /* The selected art objects, outermost first in document order (a selected
   * group stands for its children). *count receives how many there are; at
   * most capacity handles are written to arts (which may be null). arts is the caller's buffer; the
   * handles written are the document's. */
  ASErr (*GetSelectedArt)(AIArtHandle* arts, ASInt32 capacity, ASInt32* count);
} AIMatchingArtSuite;

VARDA_EXTERN_C_END

#endif
