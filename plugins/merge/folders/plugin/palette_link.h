// What the folder list asks of the palette: its rebuilds and the open command.
#pragma once

#include "varda_sdk/adm_dialog.h"

namespace varda {
class CCSVList;
}

// The loaded data file, or null.
varda::CCSVList* LoadedCSVList();
// Refills the file pop-up (item 6) and shows the current file in item 7.
void PrevMenuSetup(ADMDialogRef dialog);
// Rebuilds the record list from the loaded file.
void PrevFixEntryChanged(ADMDialogRef dialog);
// Opens the data file at path (platform-encoded) without the folder list's rebuild.
ASErr DoOpen(const char* path);
