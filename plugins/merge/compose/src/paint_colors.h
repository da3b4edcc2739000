// Host colours and the snapshot's colours (reals) in both directions.
#pragma once

#include "merge_engine/snapshot_color.h"
#include "varda_sdk/ai_color.h"

namespace compose {

// A custom colour becomes its process equivalent with the tint applied, its
// handle kept in custom.
varda::DBColor ColorFromHost(const AIColor& colour);
// A custom colour that still exists comes back as itself with its tint.
AIColor ColorToHost(const varda::DBColor& colour);

}  // namespace compose
