/* Undo of the changes a command made to the document. */
#ifndef VARDA_SDK_AI_UNDO_H
#define VARDA_SDK_AI_UNDO_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kAIUndoSuite "AI Undo Suite"
#define kAIUndoSuiteVersion 1004

typedef struct AIUndoSuite {
  /* Names the menu texts of the changes since the last undo point (UTF-8). Both texts are copied.
   */
  ASErr (*SetUndoText)(const char* undoText, const char* redoText);
  /* Takes the document back to the last undo point (what the host stored
   * before the running command began), or a step further back. */
  ASErr (*UndoChanges)(void);
  ASErr (*RedoChanges)(void);
  /* Silent changes are folded into the previous undo point. */
  ASErr (*SetSilent)(ASBoolean silent);
} AIUndoSuite;

VARDA_EXTERN_C_END

#endif
