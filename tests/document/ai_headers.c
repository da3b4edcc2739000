/* The document suite headers compile on their own as C. */
#include "varda_sdk/ai_art.h"
#include "varda_sdk/ai_ate_paint.h"
#include "varda_sdk/ai_blend_style.h"
#include "varda_sdk/ai_color.h"
#include "varda_sdk/ai_custom_color.h"
#include "varda_sdk/ai_document.h"
#include "varda_sdk/ai_document_view.h"
#include "varda_sdk/ai_layer.h"
#include "varda_sdk/ai_matching_art.h"
#include "varda_sdk/ai_path.h"
#include "varda_sdk/ai_path_style.h"
#include "varda_sdk/ai_placed.h"
#include "varda_sdk/ai_shape_construction.h"
#include "varda_sdk/ai_tag.h"
#include "varda_sdk/ai_text_frame.h"
#include "varda_sdk/ai_transform_art.h"
#include "varda_sdk/ai_undo.h"

/* C takes an empty parameter list as unspecified, so void is spelled out, and the prototype ahead
   of the definition satisfies compilers that warn about an external function without one. */
size_t varda_ai_suite_sizes(void);
size_t varda_ai_suite_sizes(void) {
  /* sizeof needs a complete type, so a header that only declares its suite structure, or that uses
     C++ syntax, stops the build here. */
  return sizeof(AIArtSuite) + sizeof(AILayerSuite) + sizeof(AITagSuite) + sizeof(AIPathSuite) +
         sizeof(AIPathStyleSuite) + sizeof(AIShapeConstructionSuite) + sizeof(AITransformArtSuite) +
         sizeof(AIPlacedSuite) + sizeof(AIBlendStyleSuite) + sizeof(AICustomColorSuite) +
         sizeof(AIDocumentViewSuite) + sizeof(AIDocumentSuite) + sizeof(AITextFrameSuite) +
         sizeof(AIATEPaintSuite) + sizeof(AIMatchingArtSuite) + sizeof(AIUndoSuite);
}
