/* Transparency of art: blending mode, opacity and the group options. */
#ifndef VARDA_SDK_AI_BLEND_STYLE_H
#define VARDA_SDK_AI_BLEND_STYLE_H

#include "types.h"

/* Gives a plug-in paired getters and setters for how one art object mixes with the art behind it.
   Calls name the art by handle and report failure through ASErr, so a getter's result comes back
   through its pointer. */
VARDA_EXTERN_C_BEGIN

#define kAIBlendStyleSuite "AI Blend Style Suite"
#define kAIBlendStyleSuiteVersion 1003

typedef ASInt32 AIBlendingMode;
/* Modes travel as ASInt32, not as an enum type, so their width does not depend on the compiler. */
enum {
  kAINormalBlendingMode = 0,
  kAIMultiplyBlendingMode = 1,
  kAIScreenBlendingMode = 2,
  kAIOverlayBlendingMode = 3,
  kAISoftLightBlendingMode = 4,
  kAIHardLightBlendingMode = 5,
  kAIColorDodgeBlendingMode = 6,
  kAIColorBurnBlendingMode = 7,
  kAIDarkenBlendingMode = 8,
  kAILightenBlendingMode = 9,
  kAIDifferenceBlendingMode = 10,
  kAIExclusionBlendingMode = 11,
  kAIHueBlendingMode = 12,
  kAISaturationBlendingMode = 13,
  kAIColorBlendingMode = 14,
  kAILuminosityBlendingMode = 15
};

/* Not a yes/no value: unknown (-1) and inherit (2) are also non-zero, so compare with the named
   constants instead of testing for truth. */
typedef ASInt32 AIKnockout;
enum { kKnockoutUnknown = -1, kKnockoutOff = 0, kKnockoutOn = 1, kKnockoutInherit = 2 };

/* Callers reach members by position; reordering them breaks plug-ins already built. */
typedef struct AIBlendStyleSuite {
  ASErr (*GetBlendingMode)(AIArtHandle art, AIBlendingMode* mode);
  ASErr (*SetBlendingMode)(AIArtHandle art, AIBlendingMode mode);
  /* 0 (transparent) to 1 (opaque); values outside are clamped. */
  ASErr (*GetOpacity)(AIArtHandle art, AIReal* opacity);
  ASErr (*SetOpacity)(AIArtHandle art, AIReal opacity);
  ASErr (*GetIsolated)(AIArtHandle art, ASBoolean* isolated);
  ASErr (*SetIsolated)(AIArtHandle art, ASBoolean isolated);
  ASErr (*GetKnockout)(AIArtHandle art, AIKnockout* knockout);
  ASErr (*SetKnockout)(AIArtHandle art, AIKnockout knockout);
  ASErr (*GetAlphaIsShape)(AIArtHandle art, ASBoolean* alphaIsShape);
  ASErr (*SetAlphaIsShape)(AIArtHandle art, ASBoolean alphaIsShape);
} AIBlendStyleSuite;

VARDA_EXTERN_C_END

#endif
