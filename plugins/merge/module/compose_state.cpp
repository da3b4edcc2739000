// The merge module's side of composition: the settings composition reads from
// the globals.
#include "compose_state.h"

#include "frame/frame.h"
#include "merge_compose/compose.h"
#include "plugin_globals.h"

ComposeSettings ComposeSettingsNow() {
  ComposeSettings s;
  if (g == nullptr) return s;
  // The data file loaded in the palette.
  s.list = g->palette.csvList;
  s.textOnly = g->textOnly != 0;
  s.overflowProcess = g->overflowProcess != 0;
  if (g->compose.colors == nullptr) g->compose.colors = new varda::CustomColorTable();
  s.colors = g->compose.colors;
  return s;
}

void ReleaseComposeState(ComposeState& state) {
  delete state.colors;
  state.colors = nullptr;
}
