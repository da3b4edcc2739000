// Insertion at the document's text selection. Until the host has documents
// there is no selection, so nothing is inserted.
#include "taglist/tag_insert.h"

bool HasTextSelectionRange() {
  return false;
}
void InsertAtTextSelection(const std::string& /*text*/) {}
bool HasTextCaret() {
  return false;
}
