/* The host's Unicode strings: text in the platform encoding, UTF-8 or UTF-16
 * turned into a string held by the host, and read back in any of the three.
 * The platform encoding is Shift-JIS with its Windows and Mac extensions
 * (CP932). */
#ifndef VARDA_SDK_AI_UNICODE_STRING_H
#define VARDA_SDK_AI_UNICODE_STRING_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kAIUnicodeStringSuite "AI Unicode String Suite"
#define kAIUnicodeStringSuiteVersion 1006

typedef ASInt32 AICharacterEncoding;
enum {
  kAIPlatformCharacterEncoding = 0, /* Shift-JIS (CP932) */
  kAIUTF8CharacterEncoding = 1
};

typedef uint16_t ASUnicode;

/* A string owned by the host until Destroy. */
typedef struct AIUnicodeStringOpaque* AIUnicodeStringRef;

typedef struct AIUnicodeStringSuite {
  /* A new string from byteLength bytes of text in encoding (platform or
   * UTF-8); a byteLength of -1 reads up to the first NUL. Bytes that are not
   * valid in the encoding become U+FFFD. *str receives the string, which the
   * caller destroys. */
  ASErr (*Initialize)(AIUnicodeStringRef* str, const char* text, ASInt32 byteLength,
                      AICharacterEncoding encoding);
  /* The same from unitCount UTF-16 units (-1: up to the first zero unit); a
   * lone surrogate becomes U+FFFD. *str receives a new string, which the caller destroys. */
  ASErr (*InitializeUTF16)(AIUnicodeStringRef* str, const ASUnicode* units, ASInt32 unitCount);
  ASErr (*Destroy)(AIUnicodeStringRef str);

  /* Length of the string in UTF-16 units (a surrogate pair counts two). */
  ASInt32 (*UTF16Length)(AIUnicodeStringRef str);

  /* The string in encoding (platform or UTF-8): at most capacity - 1 bytes and
   * a NUL go into buffer, never a character cut in half; *length, when not
   * null, receives the byte count of the whole text without the NUL, so that a
   * caller can ask with a capacity of 0 first. Characters that have no form in
   * the platform encoding are left out. */
  ASErr (*GetAs)(AIUnicodeStringRef str, AICharacterEncoding encoding, char* buffer,
                 ASInt32 capacity, ASInt32* length);
  /* The string as UTF-16: at most capacity - 1 units and a zero unit, never a
   * surrogate pair cut in half; *length as for GetAs, in units. */
  ASErr (*GetUTF16)(AIUnicodeStringRef str, ASUnicode* buffer, ASInt32 capacity, ASInt32* length);
} AIUnicodeStringSuite;

VARDA_EXTERN_C_END

#endif
