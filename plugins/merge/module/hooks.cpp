// The frame's hooks for the merge plug-in: its imports and its data file (the
// palette's and the preferences' hooks are plugins/common/palette/src/module_hooks.cpp).
#include "frame/frame.h"
#include "merge_engine/csv_list.h"
#include "merge_palette/palette_entry.h"
#include "plugin_globals.h"
#include "varda_units/common_dialogs.h"

namespace {
ASInt32 CurrentLanguage() {
  return g != nullptr ? g->language : 0;
}
// Set again by every load of the module.
const bool kDialogEnv =
    (SetCommonDialogEnv({&sADMDialog, &sADMItem, &sSPBasic, CurrentLanguage, PluginKind::kMerge}),
     true);
}  // namespace

const SuiteImportTable& PluginImportTable() {
  return kMergeImports;
}

void ShutdownDataFile() {
  AskToSaveDataFile();
  ReleaseComposeState(g->compose);
}
