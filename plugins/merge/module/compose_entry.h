// What composition keeps in the merge plug-in's globals: the custom colours
// met since start-up, and the data file loaded through the test entry. Both
// are made on first use and freed at shutdown (ReleaseComposeState).
#pragma once

namespace varda {
class CCSVList;
class CustomColorTable;
}  // namespace varda

struct ComposeState {
  varda::CustomColorTable* colors = nullptr;
  // Loaded by VARDATestEntry("open"); the palette's list takes precedence.
  varda::CCSVList* testList = nullptr;
};

void ReleaseComposeState(ComposeState& state);
