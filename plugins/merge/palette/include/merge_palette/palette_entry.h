// The palette's entry points for the module's frame hooks.
#pragma once

#include "varda_sdk/messages.h"
#include "varda_sdk/types.h"

// "AI Application Started Notifier": creates the palette and reopens aidbfname.
ASErr CreateADMDialog(AINotifierMessage* message);
// Each timer tick while the palette is visible.
void SegInfoDlgTimerProc();
// Stores the palette's geometry in the host's preferences.
void SegInfoDlgDestroyProc(ADMDialogRef dialog);
// Shutdown: an edited data file is offered for saving (Save, Save As, Discard);
// then the data file is freed.
void AskToSaveDataFile();
