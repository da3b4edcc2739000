/* Layers of the current document, first (top) layer first. */
#ifndef VARDA_SDK_AI_LAYER_H
#define VARDA_SDK_AI_LAYER_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kAILayerSuite "AI Layer Suite"
#define kAILayerSuiteVersion 1009

typedef struct AILayerSuite {
  ASErr (*CountLayers)(ASInt32* count);
  /* n from 0; a layer past the end is kBadLayerErr. The layer handle is the document's, valid until
   * the layer is deleted or its document closes. */
  ASErr (*GetNthLayer)(ASInt32 n, AILayerHandle* layer);
  /* The layer handle is the document's, valid until the layer is deleted or its document closes. */
  ASErr (*GetCurrentLayer)(AILayerHandle* layer);
  /* New art without a place goes on top of the current layer. */
  ASErr (*SetCurrentLayer)(AILayerHandle layer);
  /* The layer handle is the document's, valid until the layer is deleted or its document closes. */
  ASErr (*GetFirstLayer)(AILayerHandle* layer);
  /* *next is null after the last layer. The layer handle is the document's, valid until the layer
   * is deleted or its document closes. */
  ASErr (*GetNextLayer)(AILayerHandle layer, AILayerHandle* next);
  /* The layer's name (UTF-8, NUL-terminated, cut to size - 1 bytes). */
  ASErr (*GetLayerTitle)(AILayerHandle layer, char* title, ASInt32 size);
  /* The title is copied. */
  ASErr (*SetLayerTitle)(AILayerHandle layer, const char* title);
  ASErr (*GetLayerVisible)(AILayerHandle layer, ASBoolean* visible);
  ASErr (*SetLayerVisible)(AILayerHandle layer, ASBoolean visible);
  /* Editable is the opposite of locked. */
  ASErr (*GetLayerEditable)(AILayerHandle layer, ASBoolean* editable);
  ASErr (*SetLayerEditable)(AILayerHandle layer, ASBoolean editable);
  /* A new empty layer above (paintOrder kPlaceAbove) or below (kPlaceBelow)
   * base; base null puts it first. The layer handle is the document's, valid until the layer is
   * deleted or its document closes. */
  ASErr (*InsertLayer)(AILayerHandle base, ASInt16 paintOrder, AILayerHandle* layer);
  ASErr (*DeleteLayer)(AILayerHandle layer);
  /* Clears the selected attribute of every art of the layer. */
  ASErr (*DeselectArtOnLayer)(AILayerHandle layer);
  ASErr (*SelectArtOnLayer)(AILayerHandle layer);
} AILayerSuite;

VARDA_EXTERN_C_END

#endif
