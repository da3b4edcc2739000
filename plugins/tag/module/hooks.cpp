// The frame's hooks for the tag plug-in. The tag palette and the preferences file
// fill the empty ones.
#include <cstdio>

#include "frame/frame.h"
#include "plugin_globals.h"

const SuiteImportTable& PluginImportTable() {
  return kTagImports;
}

void InitPluginFields() {
  g->language = 0;
  std::snprintf(g->product, sizeof g->product, "%s", "VARDA Tag");
  g->aidbfname[0] = '\0';
  g->aidbfpath[0] = '\0';
}

// Until the preferences file is read here, the host's preference "VARDA Tag" /
// "language" stands in for its language key.
ASErr ReadPreferences() {
  if (sPreference != nullptr)
    sPreference->GetIntegerPreference(g->product, "language", &g->language);
  return kNoErr;
}

ASErr SavePreferences() {
  return kNoErr;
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

ASErr CreatePalette(AINotifierMessage* /*message*/) {
  return kNoErr;
}
void RefreshPalette() {}
void ClosePalette() {}

void ShutdownDataFile() {}
void ShutdownDataFolder() {}
