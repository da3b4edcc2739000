// Commands of the merge plug-in that the frame's action handlers run (the
// palette's: plugins/merge/palette).
#pragma once

#include "varda_sdk/types.h"

// Auto-pagination by keys of the whole document.
ASErr AutoFormByKey();
// Opens the CSV file at path (platform-encoded) and makes it the current file.
ASErr DoOpenFile(const char* path);
// Records action 1001 or 1002 while the host records (after the command ran).
void RecordAction(ASInt32 number);
