/* Colours as the document suites take and give them. */
#ifndef VARDA_SDK_AI_COLOR_H
#define VARDA_SDK_AI_COLOR_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

/* Swatches of the document, by reference. The host keeps them as long as the
 * document is open. */
typedef struct CustomColorObject* AICustomColorHandle;
typedef struct PatternObject* AIPatternHandle;
typedef struct GradientObject* AIGradientHandle;

typedef enum AIColorTag {
  kGrayColor = 0,
  kFourColor = 1, /* process CMYK */
  kPattern = 2,
  kCustomColor = 3, /* a spot colour of the document with a tint */
  kGradient = 4,
  kThreeColor = 5, /* RGB */
  kNoneColor = 6
} AIColorTag;

/* 0 is white, 1 is black, as a tint is counted. */
typedef struct AIGrayColorStyle {
  AIReal gray;
} AIGrayColorStyle;

typedef struct AIFourColorStyle {
  AIReal cyan, magenta, yellow, black;
} AIFourColorStyle;

typedef struct AIThreeColorStyle {
  AIReal red, green, blue;
} AIThreeColorStyle;

typedef struct AICustomColorStyle {
  AICustomColorHandle color;
  AIReal tint; /* 1 is the full colour, 0 is white */
} AICustomColorStyle;

typedef struct AIPatternStyle {
  AIPatternHandle pattern;
  AIReal shiftDist, shiftAngle;
  AIRealPoint scale;
  AIReal rotate;
  ASBoolean reflect;
  AIReal reflectAngle, shearAngle, shearAxis;
  AIRealMatrix transform;
} AIPatternStyle;

typedef struct AIGradientStyle {
  AIGradientHandle gradient;
  AIRealPoint gradientOrigin;
  AIReal gradientAngle, gradientLength;
  AIRealMatrix matrix;
  AIReal hiliteAngle, hiliteLength;
} AIGradientStyle;

typedef union AIColorUnion {
  AIGrayColorStyle g;
  AIFourColorStyle f;
  AIThreeColorStyle rgb;
  AICustomColorStyle c;
  AIPatternStyle p;
  AIGradientStyle b;
} AIColorUnion;

typedef struct AIColor {
  AIColorTag kind;
  AIColorUnion c;
} AIColor;

VARDA_EXTERN_C_END

#endif
