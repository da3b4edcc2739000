/* ADM Drawer Suite: drawing inside a draw procedure. The host records every
 * operation so that a front-end can show it; text is measured with a real font. */
#ifndef VARDA_SDK_ADM_DRAWER_H
#define VARDA_SDK_ADM_DRAWER_H

#include "adm_types.h"
#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kADMDrawerSuite "ADM Drawer Suite"
#define kADMDrawerSuiteVersion 6

typedef struct ADMDrawerSuite {
  /* The rectangle being drawn (an entry's or an item's), local coordinates. */
  void (*GetBoundsRect)(ADMDrawerRef drawer, ASRect* boundsRect);
  void (*SetRGBColor)(ADMDrawerRef drawer, const ADMRGBColor* color);
  void (*SetADMColor)(ADMDrawerRef drawer, ADMColor color);
  void (*FillRect)(ADMDrawerRef drawer, const ASRect* rect);
  void (*DrawRect)(ADMDrawerRef drawer, const ASRect* rect);
  void (*DrawLine)(ADMDrawerRef drawer, const ASPoint* startPoint, const ASPoint* endPoint);
  /* Draws platform-encoded text with its base line starting at point. text is read during the call
   * only. */
  void (*DrawText)(ADMDrawerRef drawer, const char* text, const ASPoint* point);
  /* Width in pixels of the text as DrawText would draw it. text is read during the call only. */
  ASInt32 (*GetTextWidth)(ADMDrawerRef drawer, const char* text);
  /* Draws an icon with its top-left corner at point. */
  void (*DrawIcon)(ADMDrawerRef drawer, ADMIconRef icon, const ASPoint* point);
} ADMDrawerSuite;

VARDA_EXTERN_C_END

#endif
