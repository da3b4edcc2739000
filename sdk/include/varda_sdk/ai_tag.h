/* Named tags on art: a name, a type ("string") and a value. They are saved
 * with the document and come back when it is opened again. */
#ifndef VARDA_SDK_AI_TAG_H
#define VARDA_SDK_AI_TAG_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kAITagSuite "AI Tag Suite"
#define kAITagSuiteVersion 1002

#define kTagString "string"

enum { kNoSuchTagErr = VARDA_FOURCC('!', 'T', 'A', 'G') };

typedef struct AITagSuite {
  /* Adds or replaces the tag. Names and values are NUL-terminated bytes. The strings are copied. */
  ASErr (*SetTag)(AIArtHandle art, const char* name, const char* type, const char* value);
  /* kNoSuchTagErr when the art has no tag of the name. The strings stay valid
   * until the tag is changed or removed or the art is disposed of. */
  ASErr (*GetTag)(AIArtHandle art, const char* name, const char** type, const char** value);
  ASErr (*CountTags)(AIArtHandle art, ASInt32* count);
  /* *name stays valid until the tag is changed or removed or the art is disposed of. */
  ASErr (*GetNthTag)(AIArtHandle art, ASInt32 n, const char** name);
  /* name is read during the call only. */
  ASErr (*RemoveTag)(AIArtHandle art, const char* name);
} AITagSuite;

VARDA_EXTERN_C_END

#endif
