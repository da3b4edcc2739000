// The frame's hooks for the tag plug-in. The tag palette fills the empty ones.
#include "frame/frame.h"
#include "plugin_globals.h"

const SuiteImportTable& PluginImportTable() {
  return kTagImports;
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
