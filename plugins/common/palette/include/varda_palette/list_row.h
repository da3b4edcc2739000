// The drawing both palettes' lists share: a row's background and the separator
// line under the list, and a text shortened with "..." to fit a width.
#pragma once

#include <string>

#include "varda_sdk/adm_types.h"
#include "varda_sdk/types.h"

// Paints a row: white, grey inside when selected, a white line at its foot, and
// leaves the drawer's colour at the row's text colour. Returns the row's bounds.
ASRect DrawListRowBackground(ADMEntryRef entry, ADMDrawerRef drawer);
// A black line along the top of the drawer's bounds.
void DrawSeparatorLine(ADMDrawerRef drawer);
// text (Shift-JIS) as it fits width: whole characters come off the end until the
// rest and "..." fit. Empty text, text over 255 bytes or a negative width stay.
std::string ShortenToWidth(ADMDrawerRef drawer, std::string text, ASInt32 width);
