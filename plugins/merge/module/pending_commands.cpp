/*
 * Counts each command in g->pending; opening also stores the path in aidbfname before RecordAction
 * reads it there.
 */
#include "pending_commands.h"

#include <cstdio>

#include "frame/frame.h"
#include "plugin_globals.h"

ASErr AutoFormByKey() {
  ++g->pending.autoFormByKeyCalls;
  return kNoErr;
}

ASErr DoOpenFile(const char* path) {
  ++g->pending.openFileCalls;
  std::snprintf(g->aidbfname, sizeof g->aidbfname, "%s", path != nullptr ? path : "");
  RecordAction(1002);
  return kNoErr;
}
