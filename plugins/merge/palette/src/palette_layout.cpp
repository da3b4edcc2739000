/*
 * Computes the palette's item rectangles from the window's width and height alone, with no host
 * calls or stored state. FolderListWidth fixes the boundary between the two lists, and
 * PaletteLayout places everything else against it or the window's edges.
 */
#include "merge_palette/palette_layout.h"

#include <algorithm>
#include <cmath>

namespace {

// The table's (top, left, bottom, right) as our rectangle.
ASRect TLBR(ASInt32 top, ASInt32 left, ASInt32 bottom, ASInt32 right) {
  return ASRect{left, top, right, bottom};
}
ASRect Grown(ASRect r) {
  return ASRect{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
}

}  // namespace

ASInt32 FolderListWidth(ASInt32 width, bool folderListShown) {
  // Half the window up to 200: width 300 gives 150, width 500 gives 200.
  return folderListShown ? std::min<ASInt32>(width / 2, 200) : 0;
}

std::array<LaidOutItem, 13> PaletteLayout(ASInt32 w, ASInt32 h, bool shown) {
  const ASInt32 f = FolderListWidth(w, shown);
  // A fifth of the folder pane for each button: f = 200 gives lround(39.8) = 40, so the scrollbar
  // starts at 121.
  const auto b = static_cast<ASInt32>(std::lround((f - 1) / 5.0));
  std::array<LaidOutItem, 13> items{};
  size_t n = 0;
  // n is not checked against the array, so the number of put calls must stay 13.
  auto put = [&](ASInt32 item, ASRect r, bool exists) { items[n++] = {item, r, exists}; };
  put(kItemFolderList, Grown(TLBR(0, 0, h - 30, f - 1)), shown);
  for (ASInt32 k = 0; k < 3; ++k)
    put(kItemAddFolder + k, Grown(TLBR(h - 29, k * b, h - 16, (k + 1) * b)), shown);
  put(kItemFolderScroll, TLBR(h - 29, 3 * b + 1, h - 15, f - 1), shown);
  put(kItemRecordList, Grown(TLBR(12, f, h - 30, w)), true);
  put(kItemSeparator, TLBR(h - 15, 0, h - 14, w), true);
  put(kItemBrowseToggle, TLBR(h - 13, w - 91, h - 1, w - 77), true);
  put(kItemUpdate, TLBR(h - 15, w - 76, h + 1, w - 44), true);
  put(kItemSearchFile, TLBR(h - 15, w - 45, h + 1, w - 14), true);
  put(kItemFilePopup, TLBR(h - 15, -1, h + 1, 15), true);
  put(kItemFileName, TLBR(h - 12, 18, h + 4, w - 95), true);
  put(kItemColumnScroll, TLBR(h - 29, f - 1, h - 15, w - 16), true);
  return items;
}
