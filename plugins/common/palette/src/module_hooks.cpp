// The frame's hooks that are the same in both plug-ins: the preference fields
// and the palette. Compiled into each module against its own plugin_globals.h.
#include "frame/frame.h"
#include "plugin_globals.h"
#include "varda_palette/palette_procs.h"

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
