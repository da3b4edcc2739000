// The palette's layout table at its narrowest and widest, with the folder list
// shown and hidden.
#include "merge_palette/palette_layout.h"

#include <gtest/gtest.h>

namespace {

// One expected rectangle for one item at a given palette size. The item is matched by its number,
// so a size can be covered by just the items that show its rules. Neighbours overlap or meet at
// the edges: at 317 wide the folder list ends at 158 and item 1 starts at 157.
struct Row {
  ASInt32 w, h;
  bool shown;
  ASInt32 item;
  ASRect want;  // left, top, right, bottom
};

// The expected numbers follow from f and b. At 317, f is 317 / 2 = 158 and b is 158 / 5 = 31, so
// item 10 spans 2b - 1 = 61 to 3b + 1 = 94. With the folder list hidden f counts as 0, which moves
// item 1's left edge from f - 1 = 157 to -1.
TEST(PaletteLayout, TableForWidths317And640) {
  const Row rows[] = {
      // 317 wide, folder list shown: f = 158, buttons b = 31.
      {317, 129, true, 4, {-1, -1, 158, 100}},
      {317, 129, true, 8, {-1, 99, 32, 114}},
      {317, 129, true, 10, {61, 99, 94, 114}},
      {317, 129, true, 13, {94, 100, 157, 114}},
      {317, 129, true, 1, {157, 11, 318, 100}},
      {317, 129, true, 12, {157, 100, 301, 114}},
      {317, 129, true, 3, {226, 116, 240, 128}},
      {317, 129, true, 7, {18, 117, 222, 133}},
      // 640 wide: f = 200 (not 320), b = 40.
      {640, 300, true, 4, {-1, -1, 200, 271}},
      {640, 300, true, 9, {39, 270, 81, 285}},
      {640, 300, true, 13, {121, 271, 199, 285}},
      {640, 300, true, 1, {199, 11, 641, 271}},
      // Hidden: the record list takes the whole width.
      {317, 129, false, 1, {-1, 11, 318, 100}},
      {317, 129, false, 12, {-1, 100, 301, 114}},
      {640, 300, false, 2, {0, 285, 640, 286}},
      {640, 300, false, 5, {564, 285, 596, 301}},
      {640, 300, false, 11, {595, 285, 626, 301}},
      {640, 300, false, 6, {-1, 285, 15, 301}},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    // Without this flag an item absent from the layout would skip the checks below and its row
    // would pass.
    bool seen = false;
    for (const LaidOutItem& it : PaletteLayout(r.w, r.h, r.shown)) {
      if (it.item != r.item) continue;
      seen = true;
      EXPECT_TRUE(it.shown) << "i:" << i;
      EXPECT_EQ(it.rect.left, r.want.left) << "i:" << i;
      EXPECT_EQ(it.rect.top, r.want.top) << "i:" << i;
      EXPECT_EQ(it.rect.right, r.want.right) << "i:" << i;
      EXPECT_EQ(it.rect.bottom, r.want.bottom) << "i:" << i;
    }
    EXPECT_TRUE(seen) << "i:" << i;
  }
}

TEST(PaletteLayout, FolderItemsExistOnlyWhileShown) {
  for (bool shown : {true, false})
    for (const LaidOutItem& it : PaletteLayout(400, 200, shown)) {
      const bool folderItem = it.item == 4 || (it.item >= 8 && it.item <= 10) || it.item == 13;
      EXPECT_EQ(it.shown, folderItem ? shown : true) << "item " << it.item;
    }
  // Half the palette's width, rounded down and capped at 200; a hidden list takes no width.
  EXPECT_EQ(FolderListWidth(317, true), 158);
  EXPECT_EQ(FolderListWidth(640, true), 200);
  EXPECT_EQ(FolderListWidth(640, false), 0);
}

}  // namespace
