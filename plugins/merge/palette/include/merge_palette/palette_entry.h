// The palette's entry points for the module's frame hooks.
#pragma once

#include "varda_palette/palette_procs.h"
#include "varda_sdk/types.h"

// CreateADMDialog (palette_procs.h) also reopens aidbfname.
// Shutdown: an edited data file is offered for saving (Save, Save As, Discard);
// then the data file is freed.
void AskToSaveDataFile();
