/* Segments of path art. */
#ifndef VARDA_SDK_AI_PATH_H
#define VARDA_SDK_AI_PATH_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kAIPathSuite "AI Path Suite"
#define kAIPathSuiteVersion 1007

/* An anchor point p with its incoming (in) and outgoing (out) control points;
 * a straight segment has in == out == p. */
typedef struct AIPathSegment {
  AIRealPoint p, in, out;
  ASBoolean corner;
} AIPathSegment;

typedef struct AIPathSuite {
  ASErr (*GetPathSegmentCount)(AIArtHandle path, ASInt16* count);
  /* Grows with copies of the last segment, or shrinks from the end. */
  ASErr (*SetPathSegmentCount)(AIArtHandle path, ASInt16 count);
  /* Segments segNumber to segNumber + count - 1; out of range is
   * kSPBadParameterError. */
  ASErr (*GetPathSegments)(AIArtHandle path, ASInt16 segNumber, ASInt16 count,
                           AIPathSegment* segments);
  ASErr (*SetPathSegments)(AIArtHandle path, ASInt16 segNumber, ASInt16 count,
                           const AIPathSegment* segments);
  ASErr (*GetPathClosed)(AIArtHandle path, ASBoolean* closed);
  ASErr (*SetPathClosed)(AIArtHandle path, ASBoolean closed);
} AIPathSuite;

VARDA_EXTERN_C_END

#endif
