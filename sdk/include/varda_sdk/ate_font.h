/* Fonts: the text engine's font handles and the host's font list (the font
 * suite), with the font information used to find a similar font. */
#ifndef VARDA_SDK_ATE_FONT_H
#define VARDA_SDK_ATE_FONT_H

#include "ate_types.h"

VARDA_EXTERN_C_BEGIN

#define kFontSuite "ATE Font Suite"
#define kFontSuiteVersion 1

typedef struct FontSuite {
  ASErr (*AddRef)(FontRef font);
  ASErr (*Release)(FontRef font);
  ASErr (*IsEqual)(FontRef font, FontRef other, ATEBool8* equal);
} FontSuite;

/* A font of the host's list; valid while the host runs, never released. */
typedef struct _AIFontKey* AIFontKey;

/* The host's font information. The first three values are what a snapshot
 * keeps: weight class (100 to 900, 400 regular), width class (1 to 9, 5
 * normal), script (1 Japanese, 0 other). */
typedef struct AIFontInfo {
  ASInt32 weightClass;
  ASInt32 widthClass;
  ASInt32 script;
  ASInt32 unitsPerEm;
  ASInt32 reserved[2];
} AIFontInfo;

#define kAIFontSuite "AI Font Suite"
#define kAIFontSuiteVersion 1003

typedef struct AIFontSuite {
  ASErr (*CountFonts)(ASInt32* count);
  /* The index-th font of the list (sorted by PostScript name). */
  ASErr (*IndexFontList)(ASInt32 index, AIFontKey* font);
  /* The PostScript name, family and style into the caller's buffer: at
   * most maxLength - 1 bytes and a 0. */
  ASErr (*GetPostScriptFontName)(AIFontKey font, char* name, ASInt16 maxLength);
  ASErr (*GetFontFamilyName)(AIFontKey font, char* name, ASInt16 maxLength);
  ASErr (*GetFontStyleName)(AIFontKey font, char* name, ASInt16 maxLength);
  ASErr (*GetFontInfo)(AIFontKey font, AIFontInfo* info);
  /* Exactly this PostScript name (0-terminated); none: kSPBadParameterError. The key is the host's
   * and stays valid while the host runs. */
  ASErr (*FindFont)(const char* postScriptName, AIFontKey* font);
  /* Text-engine font of a key (*font: new Ref, caller's) and back. A font
   * that a document names but that is not installed gets a key of its own
   * (not counted in the list): its names read back, its text is set in the
   * default font, and its font information is 400, 5, 0. */
  ASErr (*FontFromFontKey)(AIFontKey key, FontRef* font);
  ASErr (*FontKeyFromFont)(FontRef font, AIFontKey* key);
  /* Advance of the character per unit of font size: its width, or its
   * height when vertical is non-zero. For a character the font has no glyph
   * for, that of the fallback font the layout sets it in; 0 when none has. */
  ASErr (*GetCharAdvance)(AIFontKey font, ASUnicode character, ATEBool8 vertical, ASReal* advance);
} AIFontSuite;

VARDA_EXTERN_C_END

#endif
