// The reading orders of auto-pagination by order: selection orderings of the
// units by their bounds (artwork coordinates, y up). At each position the best of
// the candidates is swapped in; on ties the earlier unit stays.
#pragma once

#include <vector>

#include "varda_sdk/types.h"

struct Unit {
  AIArtHandle art;
  AIRealRect bounds;
};

// Greatest top first.
void SortVartical(std::vector<Unit>& units);
// Smallest left first; greatest left first.
void SortVL2R(std::vector<Unit>& units);
void SortVR2L(std::vector<Unit>& units);
// Within each row (the units after i whose vertical span strictly holds unit i's
// vertical centre), smallest left first; greatest left first.
void SortL2R(std::vector<Unit>& units);
void SortR2L(std::vector<Unit>& units);
// Within each column (the same with horizontal spans), greatest top first.
void SortTD(std::vector<Unit>& units);
