// Undo of what commands changed, over the AI Undo Suite. An undo point is the
// whole document written as SVG, taken before a command runs; undoing reads
// it back in the document's place.
#pragma once

#include <vector>

#include "host/document/document_store.h"
#include "host/suite_entry.h"

namespace host::svg {

// The runtime calls this before it hands a command (menu, action, tracker
// release) to a plug-in. At most kUndoDepth points are kept per store.
inline constexpr size_t kUndoDepth = 20;
void markUndoPoint(DocumentStore& store);

// The AI Undo Suite over the store (binds it, as documentSuites does).
std::vector<SuiteEntry> undoSuites(DocumentStore& store);

}  // namespace host::svg
