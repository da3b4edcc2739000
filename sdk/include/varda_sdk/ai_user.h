/* AI User Suite: alerts, the system beep and cursors. Both versions the plug-ins
 * import (1006 and 1008) have this table. */
#ifndef VARDA_SDK_AI_USER_H
#define VARDA_SDK_AI_USER_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kAIUserSuite "AI User Suite"
#define kAIUserSuiteVersion 1006
#define kAIUserSuiteVersion8 1008

typedef struct AIUserSuite {
  /* Modal alerts; text is platform-encoded and copied. */
  void (*ErrorAlert)(const char* text);
  /* text is read during the call only. */
  void (*MessageAlert)(const char* text);
  void (*SysBeep)(void);
  /* *cursor receives the cursor resource resourceID of the plug-in, or null (with
   * kSPBadParameterError) when it has none. Owned by the caller: DisposeCursor. */
  ASErr (*LoadCursor)(SPPluginRef plugin, ASInt32 resourceID, AICursorHandle* cursor);
  ASErr (*DisposeCursor)(AICursorHandle cursor);
  /* Shows the cursor; null shows the host's arrow. */
  ASErr (*SetCursor)(AICursorHandle cursor);
  /* The host's clock in ticks of 1/60 second (virtual in scripted runs). */
  ASUInt32 (*TickCount)(void);
} AIUserSuite;

VARDA_EXTERN_C_END

#endif
