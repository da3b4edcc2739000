/* Arrays handed out by the text engine. */
#ifndef VARDA_SDK_ATE_ARRAYS_H
#define VARDA_SDK_ATE_ARRAYS_H

#include "ate_types.h"

/* Function tables for reading arrays of points, glyph IDs and reals through counted handles.
   GetSize bounds the indexes that Item accepts, Item writes one element to the caller's variable,
   and Release gives up the holder's Ref. Only the table for reals can also build an array, from
   values the caller supplies. */
VARDA_EXTERN_C_BEGIN

#define kArrayRealPointSuite "ATE ArrayRealPoint Suite"
#define kArrayRealPointSuiteVersion 1

typedef struct ArrayRealPointSuite {
  ASErr (*AddRef)(ArrayRealPointRef array);
  ASErr (*Release)(ArrayRealPointRef array);
  ASErr (*GetSize)(ArrayRealPointRef array, ASInt32* size);
  /* Out of range: kATEOutOfRangeErr. */
  ASErr (*Item)(ArrayRealPointRef array, ASInt32 index, ASRealPoint* point);
} ArrayRealPointSuite;

#define kArrayGlyphIDSuite "ATE ArrayGlyphID Suite"
#define kArrayGlyphIDSuiteVersion 1

typedef struct ArrayGlyphIDSuite {
  ASErr (*AddRef)(ArrayGlyphIDRef array);
  ASErr (*Release)(ArrayGlyphIDRef array);
  ASErr (*GetSize)(ArrayGlyphIDRef array, ASInt32* size);
  ASErr (*Item)(ArrayGlyphIDRef array, ASInt32 index, ATEGlyphID* glyph);
} ArrayGlyphIDSuite;

#define kArrayRealSuite "ATE ArrayReal Suite"
#define kArrayRealSuiteVersion 1

/* Dash patterns in the character features use this array type, so a new pattern goes through
   Create, SetLineDashArray and then Release. */
typedef struct ArrayRealSuite {
  /* *array: new array (caller's) holding a copy of count values. */
  ASErr (*Create)(const ASReal* values, ASInt32 count, ArrayRealRef* array);
  ASErr (*AddRef)(ArrayRealRef array);
  ASErr (*Release)(ArrayRealRef array);
  ASErr (*GetSize)(ArrayRealRef array, ASInt32* size);
  ASErr (*Item)(ArrayRealRef array, ASInt32 index, ASReal* value);
} ArrayRealSuite;

VARDA_EXTERN_C_END

#endif
