/* Ready-made shapes as path art. */
#ifndef VARDA_SDK_AI_SHAPE_CONSTRUCTION_H
#define VARDA_SDK_AI_SHAPE_CONSTRUCTION_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kAIShapeConstructionSuite "AI Shape Construction Suite"
#define kAIShapeConstructionSuiteVersion 1004

typedef struct AIShapeConstructionSuite {
  /* A closed four-point path on top of the current layer, in artwork
   * coordinates, starting at the top left and going clockwise, or
   * counter-clockwise when reversed. Painted with a black stroke of 1 and no
   * fill. The art handle is the document's (its lifetime: ai_art.h). */
  ASErr (*NewRect)(AIReal top, AIReal left, AIReal bottom, AIReal right, ASBoolean reversed,
                   AIArtHandle* newArt);
} AIShapeConstructionSuite;

VARDA_EXTERN_C_END

#endif
