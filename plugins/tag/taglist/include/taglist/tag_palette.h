// The tag palette "AI-QUORIN_AIPLVARDATagPalette": its creation, items and
// layout, the refresh of enabled states, item and flyout events, the rebuilt
// list with its drawing and mouse handling, and the stored geometry.
#pragma once

#include "varda_palette/palette_procs.h"
#include "varda_sdk/adm_types.h"
#include "varda_sdk/messages.h"
#include "varda_sdk/types.h"

constexpr char kTagPaletteName[] = "AI-QUORIN_AIPLVARDATagPalette";

enum {
  kTagPaletteDialogID = 16052,
  kTagPaletteMenuID = 16055,
  kPaletteItemList = 1,
  kPaletteItemSeparator = 2,
  kPaletteItemFilePopup = 3,
  kPaletteItemListName = 4,
  kPaletteItemNewTag = 6,
  kPaletteItemEditTag = 7,
  kPaletteItemInsertTag = 8,
  kPaletteItemInsertImageTag = 9,
  kPaletteItemRemoveTag = 10,
  kPaletteItemSearch = 11,
  kPaletteItemTitle = 12,
  kPaletteMinWidth = 317,
  kPaletteMinHeight = 129,
  kPaletteMaxWidth = 640,
  kPaletteMaxHeight = 480,
  kDoublePressTime = 2000,
};

// Flyout entries by position (= number).
enum {
  kFlyNew = 0,
  kFlyOpen = 1,
  kFlySave = 2,
  kFlySaveAs = 3,
  kFlyImport = 4,
  kFlyNewTag = 6,
  kFlyEditTag = 7,
  kFlyInsertTag = 8,
  kFlyInsertImageTag = 9,
  kFlyInsertBarcodeTag = 10,
  kFlyRemoveTag = 11,
  kFlySort = 13,
  kFlySearch = 15,
  kFlyCount = 16,
};

void PrevMenuSetup(ADMDialogRef dialog);
void PrevFixEntryChanged(ADMDialogRef dialog);
void DoSort();

// The flyout entry's text in the current language.
const char* FlyoutText(int position);
