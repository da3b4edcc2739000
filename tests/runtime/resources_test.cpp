/*
 * Checks how resources are parsed from JSON into a set, how a store looks them up by plug-in name
 * and id with a fallback to the set named "common", and that the resource folder in the source
 * tree loads without errors. parseInto reports through a string that is empty on success.
 */
#include "host/ui/resources.h"

#include <gtest/gtest.h>

TEST(Resources, ParsesEverySectionAndReportsBadFiles) {
  host::ui::ResourceSet set;
  std::string err = host::ui::ResourceStore::parseInto(R"({
    "stringLists": {"16050": ["-43", "見つかりません"]},
    "dialogs": {"16051": {"name": "Error Dialog", "default": 1,
      "items": [{"id": 1, "type": "button", "text": "OK", "bounds": [1, 2, 3, 4]},
                {"id": 2, "text": "x", "enabled": false}]}},
    "menus": {"16055": ["開く...", "-"]},
    "pictures": {"16258": {"file": "p.png", "width": 16, "height": 15}},
    "cursors": {"16110": {"name": "busy-0", "hotspot": [8, 7]}}
  })",
                                                       set);
  ASSERT_EQ(err, "");
  EXPECT_EQ(set.stringLists.at(16050).at(1), "見つかりません");
  const host::ui::DialogLayout& d = set.dialogs.at(16051);
  EXPECT_EQ(d.name, "Error Dialog");
  ASSERT_EQ(d.items.size(), 2u);
  // The third number of bounds is the right edge itself: [1, 2, 3, 4] gives 3, where a width of 3
  // from 1 would give 4.
  EXPECT_EQ(d.items[0].bounds.right, 3);
  // The second item leaves out its type, which then defaults to "static".
  EXPECT_EQ(d.items[1].type, "static");
  EXPECT_FALSE(d.items[1].enabled);
  EXPECT_EQ(set.menus.at(16055).size(), 2u);
  EXPECT_EQ(set.pictures.at(16258).height, 15);
  EXPECT_EQ(set.cursors.at(16110).hotspot.v, 7);

  // In turn: JSON that is cut off, a dialog key that is not a number, and a string list holding a
  // number.
  const char* bad[] = {"{", R"({"dialogs": {"x": {}}})", R"({"stringLists": {"1": [1]}})"};
  for (size_t i = 0; i < std::size(bad); ++i) {
    host::ui::ResourceSet s;
    EXPECT_NE(host::ui::ResourceStore::parseInto(bad[i], s), "") << "i:" << i;
  }
}

TEST(Resources, APluginSeesItsOwnSetBeforeTheCommonOne) {
  host::ui::ResourceStore store;
  host::ui::ResourceSet common, own;
  common.stringLists[1] = {"common"};
  common.stringLists[2] = {"common two"};
  own.stringLists[1] = {"own"};
  store.add("common", common);
  store.add("VARDA", own);
  EXPECT_EQ(*store.stringAt("VARDA", 1, 1), "own");
  EXPECT_EQ(*store.stringAt("VARDA", 2, 1), "common two");
  // No set was added under this name, so the lookup falls through to the common one.
  EXPECT_EQ(*store.stringAt("VARDATag", 1, 1), "common");
  // Indexes count from 1, so in a list of one string both 2 and 0 are out of range and give null.
  EXPECT_EQ(store.stringAt("VARDA", 1, 2), nullptr);
  EXPECT_EQ(store.stringAt("VARDA", 1, 0), nullptr);
  EXPECT_FALSE(store.hasStringList("VARDA", 3));
}

TEST(Resources, TheShippedFilesParse) {
  host::ui::ResourceStore store;
  store.load(VARDA_SOURCE_DIR "/plugins/resources");
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(store.errors().empty()) << store.errors().front();
  for (const char* plugin : {"VARDA", "VARDATag"}) {
    for (int id : {16050, 17050, 16051}) EXPECT_NE(store.dialog(plugin, id), nullptr) << id;
    for (int id : {16050, 16051, 17051}) EXPECT_TRUE(store.hasStringList(plugin, id)) << id;
    for (int id = 16100; id <= 16114; ++id) EXPECT_NE(store.cursor(plugin, id), nullptr) << id;
    EXPECT_NE(store.stringAt(plugin, 16051, 11), nullptr);
  }
}
