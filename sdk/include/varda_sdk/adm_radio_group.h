/* ADM Radio Group Suite: radio buttons of which at most one is on. */
#ifndef VARDA_SDK_ADM_RADIO_GROUP_H
#define VARDA_SDK_ADM_RADIO_GROUP_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kADMRadioGroupSuite "ADM Radio Group Suite"
#define kADMRadioGroupSuiteVersion 1

typedef struct _t_ADMRadioGroup* ADMRadioGroupRef;

typedef struct ADMRadioGroupSuite {
  /* A group of the dialog; it lives as long as the dialog. */
  ADMRadioGroupRef (*Create)(ADMDialogRef dialog);
  /* Adds a radio button; turning one on (a press or SetIntValue 1) turns the others off. */
  void (*AddItem)(ADMRadioGroupRef group, ADMItemRef item);
  /* The button that is on, or null. The host's item, valid until it or its dialog is destroyed. */
  ADMItemRef (*GetSelectedItem)(ADMRadioGroupRef group);
} ADMRadioGroupSuite;

VARDA_EXTERN_C_END

#endif
