/* The text-engine headers compile on their own as C. */
#include "varda_sdk/ate_arrays.h"
#include "varda_sdk/ate_char_features.h"
#include "varda_sdk/ate_font.h"
#include "varda_sdk/ate_kinsoku.h"
#include "varda_sdk/ate_paint.h"
#include "varda_sdk/ate_para_features.h"
#include "varda_sdk/ate_story.h"
#include "varda_sdk/ate_text_frame.h"
#include "varda_sdk/ate_text_range.h"
#include "varda_sdk/ate_types.h"

/* Pulls the text-engine headers into one C source and adds up the sizes of nine suite structs;
   sizeof needs complete types, so a suite that is only declared, or C++ syntax in a header, stops
   the build. */
size_t varda_ate_suite_sizes(void);
size_t varda_ate_suite_sizes(void) {
  return sizeof(TextRangeSuite) + sizeof(StorySuite) + sizeof(TextFrameSuite) +
         sizeof(CharFeaturesSuite) + sizeof(ParaFeaturesSuite) + sizeof(AIFontSuite) +
         sizeof(KinsokuSetSuite) + sizeof(ArrayRealPointSuite) + sizeof(ApplicationPaintSuite);
}
