/* AI Preference Suite: the host's own preferences, values under a prefix and a key. */
#ifndef VARDA_SDK_AI_PREFERENCE_H
#define VARDA_SDK_AI_PREFERENCE_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kAIPreferenceSuite "AI Preference Suite"
#define kAIPreferenceSuiteVersion 1004

typedef struct AIPreferenceSuite {
  /* A getter leaves *value unchanged when nothing is stored under prefix and suffix
   * (or a value of another type is) and returns 0, so callers preset the default. */
  ASErr (*GetIntegerPreference)(const char* prefix, const char* suffix, ASInt32* value);
  ASErr (*PutIntegerPreference)(const char* prefix, const char* suffix, ASInt32 value);
  ASErr (*GetBooleanPreference)(const char* prefix, const char* suffix, ASBoolean* value);
  ASErr (*PutBooleanPreference)(const char* prefix, const char* suffix, ASBoolean value);
  /* Strings are platform-encoded; the copy is NUL-terminated and cut to fit maxLength.
   * A stored string with a character CP932 lacks leaves value as it was and gives
   * kSPBadParameterError. */
  ASErr (*GetStringPreference)(const char* prefix, const char* suffix, char* value,
                               size_t maxLength);
  ASErr (*PutStringPreference)(const char* prefix, const char* suffix, const char* value);
  ASErr (*GetPointPreference)(const char* prefix, const char* suffix, ASPoint* value);
  ASErr (*PutPointPreference)(const char* prefix, const char* suffix, const ASPoint* value);
} AIPreferenceSuite;

VARDA_EXTERN_C_END

#endif
