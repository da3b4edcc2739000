// The frame's hooks for the merge plug-in. The palette, the preferences file and
// the data file fill the empty ones.
#include <cstdio>

#include "frame/frame.h"
#include "plugin_globals.h"

const SuiteImportTable& PluginImportTable() {
  return kMergeImports;
}

void InitPluginFields() {
  g->language = 0;
  std::snprintf(g->product, sizeof g->product, "%s", "VARDA");
  g->aidbfname[0] = '\0';
  g->aidbfpath[0] = '\0';
}

// Until the preferences file is read here, the host's preference "VARDA" /
// "language" stands in for its language key, so that a run can start in English.
ASErr ReadPreferences() {
  if (sPreference != nullptr)
    sPreference->GetIntegerPreference(g->product, "language", &g->language);
  return kNoErr;
}

ASErr SavePreferences() {
  return kNoErr;
}

// The palette does not exist yet: paletteDialog stays null.
ASErr CreatePalette(AINotifierMessage* /*message*/) {
  return kNoErr;
}
void RefreshPalette() {}
void ClosePalette() {}

void ShutdownDataFile() {}
void ShutdownDataFolder() {}
