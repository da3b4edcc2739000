// The merge palette's item numbers and the rectangles of its layout table.
#pragma once

#include <array>

#include "varda_sdk/types.h"

enum PaletteItem : ASInt32 {
  kItemFlyout = -5,
  kItemRecordList = 1,
  kItemSeparator = 2,
  kItemBrowseToggle = 3,
  kItemFolderList = 4,
  kItemUpdate = 5,
  kItemFilePopup = 6,
  kItemFileName = 7,
  kItemAddFolder = 8,
  kItemDeleteFolder = 9,
  kItemSearchFolder = 10,
  kItemSearchFile = 11,
  kItemColumnScroll = 12,
  kItemFolderScroll = 13,
  kItemFirstTitle = 14,  // 14 + column
};

constexpr ASInt32 kPaletteMinWidth = 317;
constexpr ASInt32 kPaletteMinHeight = 129;
constexpr ASInt32 kPaletteMaxWidth = 640;
constexpr ASInt32 kPaletteMaxHeight = 480;

// One item's rectangle and whether it exists at this layout.
struct LaidOutItem {
  ASInt32 item;
  ASRect rect;  // local, left/top/right/bottom
  bool shown;
};

// Folder-list width for a palette width: half the width, at most 200; 0 when hidden.
ASInt32 FolderListWidth(ASInt32 width, bool folderListShown);

// The rectangles of items 1 to 13 for a palette of width w and height h. Items that
// the table grows by one pixel are given grown; picture buttons take the rectangle as
// it is (they are created one pixel smaller, see CreateUserPbtn).
std::array<LaidOutItem, 13> PaletteLayout(ASInt32 w, ASInt32 h, bool folderListShown);
