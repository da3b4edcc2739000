/* Fill and stroke of path art. */
#ifndef VARDA_SDK_AI_PATH_STYLE_H
#define VARDA_SDK_AI_PATH_STYLE_H

#include "ai_color.h"

/* Holds a path's whole paint, fill and stroke together, in one record that is read and written in
   a single call. To change one property, get the style, edit that field and set the record back,
   so the others keep their values. */
VARDA_EXTERN_C_BEGIN

#define kAIPathStyleSuite "AI Path Style Suite"
#define kAIPathStyleSuiteVersion 1005

enum { kAIButtCap = 0, kAIRoundCap = 1, kAIProjectingCap = 2 };
enum { kAIMiterJoin = 0, kAIRoundJoin = 1, kAIBevelJoin = 2 };

/* Sizes the array inside AIDashStyle, so another value moves the stroke fields after it. */
#define kMaxDashComponents 6

typedef struct AIDashStyle {
  ASInt16 length; /* values used, 0 (solid) to kMaxDashComponents */
  AIReal offset;
  /* With length 2, only array[0] and array[1] count. */
  AIReal array[kMaxDashComponents];
} AIDashStyle;

typedef struct AIFillStyle {
  AIColor color;
  ASBoolean overprint;
} AIFillStyle;

typedef struct AIStrokeStyle {
  AIColor color;
  ASBoolean overprint;
  AIReal width;
  AIDashStyle dash;
  ASInt16 cap;  /* kAIButtCap ... */
  ASInt16 join; /* kAIMiterJoin ... */
  AIReal miterLimit;
} AIStrokeStyle;

typedef struct AIPathStyle {
  ASBoolean fillPaint;
  ASBoolean strokePaint;
  AIFillStyle fill;
  AIStrokeStyle stroke;
  ASBoolean evenodd; /* fill rule */
} AIPathStyle;

typedef struct AIPathStyleSuite {
  ASErr (*GetPathStyle)(AIArtHandle path, AIPathStyle* style);
  ASErr (*SetPathStyle)(AIArtHandle path, const AIPathStyle* style);
} AIPathStyleSuite;

VARDA_EXTERN_C_END

#endif
