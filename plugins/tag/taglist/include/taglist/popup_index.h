// Pop-up positions and millimetre lengths of dialog items.
#pragma once

#include "varda_sdk/types.h"

ASInt32 GetPopupIndex(ADMItemRef item);
void SetPopupIndex(ADMItemRef item, ASInt32 index);

// A length item shown in millimetres (at most maxMM); the value read back in
// millimetres, or old when the item holds no number.
void SetLengthMillimetres(ADMItemRef item, float mm, double maxMM);
float GetLengthMillimetres(ADMItemRef item, float old, double maxMM);
