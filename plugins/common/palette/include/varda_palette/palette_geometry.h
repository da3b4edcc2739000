// A palette's place, size and docking in the host's preferences, under the
// palette's name: read when it is created, stored when it goes.
#pragma once

#include "varda_sdk/adm_types.h"
#include "varda_sdk/types.h"

// Sets the palette's bounds (and docking group) from the stored geometry. Only
// a stored write count other than 0 makes it read; a stored height of 29 or
// less gives the default size (minWidth by minHeight), at 200, 200 unless a
// place was stored.
void ReadPaletteGeometry(ADMDialogRef dialog, const char* paletteName, ASInt32 minWidth,
                         ASInt32 minHeight);
// Stores the palette's docking, place, size and visibility, and the write count
// again plus 1 (a count not stored reads as 0; 0 when the read fails).
void SavePaletteGeometry(ADMDialogRef dialog, const char* paletteName);
