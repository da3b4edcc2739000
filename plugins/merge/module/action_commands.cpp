/*
 * Wraps the palette's by-key pagination, which returns nothing, as a command returning kNoErr.
 */
#include "action_commands.h"

#include "merge_palette/palette_hooks.h"

ASErr AutoFormByKey() {
  DoAutoFormByKey();
  return kNoErr;
}
