// The installer's modal message box, Windows-style: the style word chooses the
// buttons, the icon and the default button; the result is the button's number.
#pragma once

#include <cstdint>

#include "front_end.h"

enum : int {
  kIdOk = 1,
  kIdCancel = 2,
  kIdAbort = 3,
  kIdRetry = 4,
  kIdIgnore = 5,
  kIdYes = 6,
  kIdNo = 7,
  kIdYesAll = 1702,
};

// Buttons, results, default and cancel button and icon of a style word, with
// the button texts of ApplData.
MesgBoxLayout MesgBoxLayoutFromStyle(uint32_t style);

int KoralMesgBox(const char* text, const char* title, uint32_t style);
