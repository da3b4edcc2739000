// The frame's hooks for the tag plug-in (the palette's and the preferences' hooks
// are plugins/common/palette/src/module_hooks.cpp).
#include <unistd.h>

#include <string>

#include "frame/frame.h"
#include "plugin_globals.h"
#include "taglist/file_commands.h"
#include "taglist/tag_list.h"
#include "taglist/tag_palette.h"
#include "varda_units/folders.h"

const SuiteImportTable& PluginImportTable() {
  return kTagImports;
}

// The tag plug-in registers no actions: start-up stops after the timer.
bool PluginHasActions() {
  return false;
}
ASErr addAction(SPInterfaceMessage* /*message*/) {
  return kNoErr;
}
ASErr doAction(DoActionMessage* /*message*/) {
  return kNoErr;
}

void ShutdownDataFile() {}
// The tag list goes with the plug-in; its unsaved changes are not asked about.
// The temporary search-result file in the data folder goes too, under both
// names: one left by a run in the other language as well.
void ShutdownDataFolder() {
  delete g->tagList;
  g->tagList = nullptr;
  std::string folder;
  if (GetAidbFileSpecification(g->aidbfpath, PluginKind::kTag, folder) != kNoErr || folder.empty())
    return;
  for (const char* name : {"Search Result", "検索結果"}) ::unlink((folder + "/" + name).c_str());
}
