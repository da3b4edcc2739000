// The procedures each plug-in's palette defines under the same names: the
// frame's hooks (module_hooks.cpp) and the host call them.
#pragma once

#include "varda_sdk/adm_types.h"
#include "varda_sdk/messages.h"
#include "varda_sdk/types.h"

// "AI Application Started Notifier": creates the palette.
ASErr CreateADMDialog(AINotifierMessage* message);
// The palette was created: its flyout, limits, stored geometry and first layout.
ASErr SegInfoDlgInit(ADMDialogRef dialog);
// The items laid out again when the palette's size changed since the last call.
void PrevFixBoundsChanged(ADMDialogRef dialog);
// Each timer tick while the palette is visible.
void SegInfoDlgTimerProc();
// Stores the palette's geometry in the host's preferences.
void SegInfoDlgDestroyProc(ADMDialogRef dialog);
// A user change of one of the palette's items.
void SegInfoItemNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
// The list's rows and the separator line.
void ListItemDrawProc(ADMEntryRef entry, ADMDrawerRef drawer);
ASBoolean ListItemTrackProc(ADMEntryRef entry, ADMTrackerRef tracker);
void SepItemDrawProc(ADMItemRef item, ADMDrawerRef drawer);
