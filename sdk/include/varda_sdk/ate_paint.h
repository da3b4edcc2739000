/* Paints of text: a fill or stroke colour as the text engine holds it. The
 * host converts document colours to and from it (AIATE Paint Suite). */
#ifndef VARDA_SDK_ATE_PAINT_H
#define VARDA_SDK_ATE_PAINT_H

#include "ate_types.h"

VARDA_EXTERN_C_BEGIN

#define kApplicationPaintSuite "ATE ApplicationPaint Suite"
#define kApplicationPaintSuiteVersion 1

typedef struct ApplicationPaintSuite {
  ASErr (*AddRef)(ApplicationPaintRef paint);
  ASErr (*Release)(ApplicationPaintRef paint);
  ASErr (*IsEqual)(ApplicationPaintRef paint, ApplicationPaintRef other, ATEBool8* equal);
} ApplicationPaintSuite;

VARDA_EXTERN_C_END

#endif
