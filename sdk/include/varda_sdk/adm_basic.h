/* ADM Basic Suite: alerts, the beep, and indexed strings of the plug-in's string lists. */
#ifndef VARDA_SDK_ADM_BASIC_H
#define VARDA_SDK_ADM_BASIC_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kADMBasicSuite "ADM Basic Suite"
#define kADMBasicSuiteVersion 2

typedef struct ADMBasicSuite {
  void (*Beep)(void);
  /* Modal alerts with one OK button; text is platform-encoded and copied. */
  void (*ErrorAlert)(const char* text);
  /* text is read during the call only. */
  void (*MessageAlert)(const char* text);
  /* Copies string stringIndex (from 1) of the plug-in's string list stringID, in the
   * platform encoding, NUL-terminated and cut to fit maxLength. An index past the end
   * gives the empty string and 0; a list the plug-in does not have, or a string
   * with a character CP932 lacks, gives the empty string and kSPBadParameterError. */
  ASErr (*GetIndexString)(SPPluginRef plugin, ASInt32 stringID, ASInt32 stringIndex, char* text,
                          ASInt32 maxLength);
} ADMBasicSuite;

VARDA_EXTERN_C_END

#endif
