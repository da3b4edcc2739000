/* Moving, scaling and rotating art by a matrix. */
#ifndef VARDA_SDK_AI_TRANSFORM_ART_H
#define VARDA_SDK_AI_TRANSFORM_ART_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kAITransformArtSuite "AI Transform Art Suite"
#define kAITransformArtSuiteVersion 1001

/* Option bits of TransformArt. */
enum {
  kTransformObjects = 1,
  kTransformFillGradients = 2,
  kTransformFillPatterns = 4,
  kTransformStrokePatterns = 8,
  kScaleLines = 16, /* stroke widths are multiplied by lineScale */
  kTransformLinkedMasks = 32,
  kTransformChildren = 64,
  kTransformSelectionOnly = 128
};

typedef struct AITransformArtSuite {
  /* Applies matrix (artwork coordinates) to the art and, for a group, to
   * everything inside. Without kTransformObjects the geometry stays. */
  ASErr (*TransformArt)(AIArtHandle art, const AIRealMatrix* matrix, AIReal lineScale,
                        ASInt32 flags);
} AITransformArtSuite;

VARDA_EXTERN_C_END

#endif
