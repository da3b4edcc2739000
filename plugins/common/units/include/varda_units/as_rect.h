// Dialog rectangles (y grows downwards).
#pragma once

#include "varda_sdk/types.h"

void SetASRect(ASRect* r, ASInt16 top, ASInt16 left, ASInt16 bottom, ASInt16 right);

// Moves left and right inwards by dh, top and bottom by dv.
void InsetASRect(ASRect* r, ASInt16 dh, ASInt16 dv);
