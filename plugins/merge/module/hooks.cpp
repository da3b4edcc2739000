// The frame's hooks for the merge plug-in: the palette and its data file.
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

void InitPluginFields() {
  static_cast<PluginPreferences&>(*g) = PluginPreferences{};
}

ASErr ReadPreferences() {
  GetBpStRes(*g);
  return kNoErr;
}

ASErr SavePreferences() {
  SetBpStRes(*g);
  return kNoErr;
}

ASErr CreatePalette(AINotifierMessage* message) {
  return CreateADMDialog(message);
}
void RefreshPalette() {
  SegInfoDlgTimerProc();
}
// The palette itself stays: the host destroys it.
void ClosePalette() {
  SegInfoDlgDestroyProc(g->paletteDialog);
}

void ShutdownDataFile() {
  AskToSaveDataFile();
  ReleaseComposeState(g->compose);
}
