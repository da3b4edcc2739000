/* ADM Icon Suite: pictures of the plug-in's resources, for drawers. */
#ifndef VARDA_SDK_ADM_ICON_H
#define VARDA_SDK_ADM_ICON_H

#include "adm_types.h"
#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kADMIconSuite "ADM Icon Suite"
#define kADMIconSuiteVersion 1

typedef struct ADMIconSuite {
  /* Picture iconID of plugin's resources; null when it has none. Destroy frees it. */
  ADMIconRef (*GetFromResource)(SPPluginRef plugin, const char* iconName, ASInt32 iconID,
                                ASInt32 iconIndex);
  void (*Destroy)(ADMIconRef icon);
  ASInt32 (*GetWidth)(ADMIconRef icon);
  ASInt32 (*GetHeight)(ADMIconRef icon);
  ASInt32 (*GetID)(ADMIconRef icon);
} ADMIconSuite;

VARDA_EXTERN_C_END

#endif
