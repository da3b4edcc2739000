/* Document colours as text-engine paints and back. */
#ifndef VARDA_SDK_AI_ATE_PAINT_H
#define VARDA_SDK_AI_ATE_PAINT_H

#include "ai_color.h"
#include "ate_types.h"

VARDA_EXTERN_C_BEGIN

#define kAIATEPaintSuite "AIATE Paint Suite"
#define kAIATEPaintSuiteVersion 1001

typedef struct AIATEPaintSuite {
  /* *paint: new Ref (caller's) painting with color. A custom colour keeps
   * its name and tint; kNoneColor gives a paint of no colour. */
  ASErr (*CreateATEApplicationPaint)(const AIColor* color, ApplicationPaintRef* paint);
  ASErr (*GetAIColor)(ApplicationPaintRef paint, AIColor* color);
} AIATEPaintSuite;

VARDA_EXTERN_C_END

#endif
