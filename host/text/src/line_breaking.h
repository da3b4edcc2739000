// Where a line may end: break opportunities of Latin text (a light form of
// the Unicode line breaking rules) and of Japanese text (between
// characters, restrained by the paragraph's kinsoku set).
#pragma once

#include <cstddef>
#include <vector>

#include "host/text/features.h"
#include "host/text/kinsoku.h"
#include "shaping.h"

namespace host::text {

struct BreakRules {
  const KinsokuSet* kinsoku = nullptr;  // null: no kinsoku
  bool bunriKinshi = false;             // keep doubled dashes and leaders whole
  BurasagariType burasagari = BurasagariType::kNone;
};

bool isCjk(char16_t c);
// May a line end between a and b (b would begin the next line)?
bool canBreakBetween(char16_t a, char16_t b, const BreakRules& rules);

// The end (exclusive index into m.chars) of the line that begins at `first`
// and may be `width` long. A paragraph separator or line break ends the line
// and belongs to it; spaces at the end may stand past the width. Always at
// least one character, so that a too narrow frame still makes progress.
size_t breakLine(const Measured& m, size_t first, float width, const BreakRules& rules);

}  // namespace host::text
