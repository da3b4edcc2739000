// The folder list of the palette (item 4) and its scrollbar 13.
#pragma once

#include "varda_sdk/types.h"

// After the tree changed: rebuild the folder list when shown, refill the file
// pop-up, and with records the record list too.
void FolderListChanged(bool records);
