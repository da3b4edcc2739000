// What composition keeps in the merge plug-in's globals: the custom colours
// met since start-up, made on first use and freed at shutdown
// (ReleaseComposeState).
#pragma once

namespace varda {
class CustomColorTable;
}  // namespace varda

struct ComposeState {
  varda::CustomColorTable* colors = nullptr;
};

void ReleaseComposeState(ComposeState& state);
