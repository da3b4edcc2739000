/* ADM Dialog Group Suite: the docking group of a palette. */
#ifndef VARDA_SDK_ADM_DIALOG_GROUP_H
#define VARDA_SDK_ADM_DIALOG_GROUP_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kADMDialogGroupSuite "ADM Dialog Group Suite"
#define kADMDialogGroupSuiteVersion 1

typedef struct ADMDialogGroupSuite {
  /* The palette's group name (host-kept, platform-encoded; "" when floating alone) and
   * its position code in the group. *groupName stays valid until the next call for this dialog or
   * the dialog is destroyed. kSPBadParameterError, and nothing set, when the name has a
   * character CP932 lacks. */
  ASErr (*GetDialogGroupInfo)(ADMDialogRef dialog, const char** groupName, ASInt32* positionCode);
  /* Puts the palette into the group groupName at positionCode. groupName is copied. */
  ASErr (*SetDialogGroupInfo)(ADMDialogRef dialog, const char* groupName, ASInt32 positionCode);
} ADMDialogGroupSuite;

VARDA_EXTERN_C_END

#endif
