/* Custom (spot) colours of the current document. */
#ifndef VARDA_SDK_AI_CUSTOM_COLOR_H
#define VARDA_SDK_AI_CUSTOM_COLOR_H

#include "ai_color.h"

VARDA_EXTERN_C_BEGIN

#define kAICustomColorSuite "AI Custom Color Suite"
#define kAICustomColorSuiteVersion 1005

typedef enum AICustomColorTag {
  kCustomFourColor = 0, /* defined by CMYK */
  kCustomThreeColor = 1 /* defined by RGB */
} AICustomColorTag;

enum { kCustomSpotColor = 0x1 }; /* flags: a spot colour (not a global process one) */

typedef struct AICustomColor {
  AICustomColorTag kind;
  union {
    AIFourColorStyle f;
    AIThreeColorStyle rgb;
  } c;
  ASInt32 flag;
} AICustomColor;

enum { kNameInUseErr = VARDA_FOURCC('N', 'U', 'S', 'E') };

typedef struct AICustomColorSuite {
  /* name is UTF-8 and unique in the document. *handle: the document's colour, valid while the
   * document is open; name is copied. */
  ASErr (*NewCustomColor)(const AICustomColor* color, const char* name,
                          AICustomColorHandle* handle);
  ASErr (*GetCustomColor)(AICustomColorHandle handle, AICustomColor* color);
  ASErr (*SetCustomColor)(AICustomColorHandle handle, const AICustomColor* color);
  /* Copies the name into the caller's buffer, NUL-terminated and cut to size - 1 bytes. */
  ASErr (*GetCustomColorName)(AICustomColorHandle handle, char* name, ASInt32 size);
  ASErr (*CountCustomColors)(ASInt32* count);
  /* *handle: the document's colour, valid while the document is open. */
  ASErr (*GetNthCustomColor)(ASInt32 n, AICustomColorHandle* handle);
  /* *handle is null when no colour has the name. Its handle is the document's, valid while the
   * document is open. */
  ASErr (*FindCustomColor)(const char* name, AICustomColorHandle* handle);
} AICustomColorSuite;

VARDA_EXTERN_C_END

#endif
