// The frame's hooks for the merge plug-in. The palette and the data file fill
// the empty ones.
#include "frame/frame.h"
#include "plugin_globals.h"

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

// The palette does not exist yet: paletteDialog stays null.
ASErr CreatePalette(AINotifierMessage* /*message*/) {
  return kNoErr;
}
void RefreshPalette() {}
void ClosePalette() {}

void ShutdownDataFile() {
  ReleaseComposeState(g->compose);
}
void ShutdownDataFolder() {}
