/* AI Plugin Suite: options and names the host keeps for each plug-in. */
#ifndef VARDA_SDK_AI_PLUGIN_H
#define VARDA_SDK_AI_PLUGIN_H

#include "types.h"

VARDA_EXTERN_C_BEGIN

#define kAIPluginSuite "AI Plugin Suite"
#define kAIPluginSuiteVersion 1003

/* Option bit that start-up sets in its own options. */
#define kPluginWantsResultsAutoSelectedOption 2

typedef struct AIPluginSuite {
  /* *options receives the plug-in's option bits (0 at load). */
  ASErr (*GetPluginOptions)(SPPluginRef plugin, ASInt32* options);
  ASErr (*SetPluginOptions)(SPPluginRef plugin, ASInt32 options);
  /* *name receives the plug-in's name; the host keeps the string. */
  ASErr (*GetPluginName)(SPPluginRef plugin, const char** name);
} AIPluginSuite;

VARDA_EXTERN_C_END

#endif
