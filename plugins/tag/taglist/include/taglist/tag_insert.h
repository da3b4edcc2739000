// Writing a tag into the text that the user edits in the document.
#pragma once

#include <string>

// The document has a text selection with at least one range.
bool HasTextSelectionRange();
// Inserts text (platform-encoded) before the first range of the document's
// text selection, in that range's own style, and puts the insertion point at
// the range's end. Failures of the host end it silently.
void InsertAtTextSelection(const std::string& text);
// Whether the document has an active text caret.
bool HasTextCaret();
