// Menus of both plug-ins: the palette item, the shared About sub-menu, the About box.
#include "plugin_host.h"

namespace {

// Checks the menus that the two plug-ins build together in one host, by reading the host's groups
// and items and by choosing items as a user would. Both plug-ins add to the same two groups, with
// the merge plug-in's item at index 0 and the tag plug-in's at index 1. The language is read at
// start-up, so tests that vary it write the preferences from Boot's callback and boot again for
// each case. Dialogs opened by a chosen item are answered and logged by the scripted driver.
class Menus : public PluginHostTest {};

TEST_F(Menus, AboutSubMenuIsCreatedOnceWithBothAboutItems) {
  Boot();
  int groups = 0;
  // Adds 1 for each match, so a second plug-in creating the group again would give 2.
  for (const host::MenuGroup& g : h().menus().groups()) groups += g.name == "VX_PLUGINS_ABOUT";
  EXPECT_EQ(groups, 1);
  int parents = 0;
  for (const host::MenuItem& i : h().menus().items()) parents += i.name == "VX_PLUGINS_ABOUT";
  EXPECT_EQ(parents, 1);

  host::MenuGroup* about = h().menus().group("VX_PLUGINS_ABOUT");
  ASSERT_NE(about, nullptr);
  ASSERT_NE(about->parent, nullptr);
  // The sub-menu hangs from a menu item, and it is that item which belongs to the host's "About"
  // group.
  EXPECT_EQ(about->parent->group, "About");
  ASSERT_EQ(about->items.size(), 2u);
  EXPECT_EQ(about->items[0]->name, "VX_PLUGINS_ABOUT_VARDA");
  EXPECT_EQ(about->items[0]->text, "VARDA...");
  EXPECT_EQ(about->items[1]->name, "VX_PLUGINS_ABOUT_VARDA Tag");
  EXPECT_EQ(about->items[1]->text, "VARDA Tag...");

  // Both palette items share one name, in the host's "Tool Palettes" group.
  host::MenuGroup* palettes = h().menus().group("Tool Palettes");
  ASSERT_EQ(palettes->items.size(), 2u);
  for (host::MenuItem* i : palettes->items) {
    // With one name for both, a lookup by name cannot tell them apart, so the tests reach these
    // items by their index in the group.
    EXPECT_EQ(i->name, "KVXAIP-QVTag Info Group");
    EXPECT_EQ(i->options, 1);
  }
}

TEST_F(Menus, TextsFollowTheLanguage) {
  struct Case {
    int language;
    const char* palette_item;
    const char* tag_palette_item;
    const char* about_parent;
  } cases[] = {
      {0, "VARDA を表示", "VARDA Tag を表示", "プラグインについて (TALMORE INC.)"},
      {1, "Show VARDA", "Show VARDA Tag", "About Plug-ins (TALMORE INC.)"},
      // Korean: English wherever a text has two forms, except the sub-menu, which is
      // English only for 1.
      {2, "Show VARDA", "Show VARDA Tag", "プラグインについて (TALMORE INC.)"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    Boot([&](host::Host&) { SetLanguage(cases[i].language); });
    host::MenuGroup* palettes = h().menus().group("Tool Palettes");
    ASSERT_EQ(palettes->items.size(), 2u) << "i:" << i;
    EXPECT_EQ(palettes->items[0]->text, cases[i].palette_item) << "i:" << i;
    EXPECT_EQ(palettes->items[1]->text, cases[i].tag_palette_item) << "i:" << i;
    EXPECT_EQ(item("VX_PLUGINS_ABOUT")->text, cases[i].about_parent) << "i:" << i;
    TearDown();
  }
}

TEST_F(Menus, AboutItemsShowTheirPluginsAboutBox) {
  // Language 0 picks dialog 16050, while 1 and 2 pick 17050. Both plug-ins use the same two
  // numbers, so the product text in item 2 is what shows whose box opened.
  struct Case {
    int language;
    const char* item;
    int dialog;
    const char* product_text;
  } cases[] = {
      {0, "VX_PLUGINS_ABOUT_VARDA", 16050, "VARDA"},
      {1, "VX_PLUGINS_ABOUT_VARDA", 17050, "VARDA"},
      {0, "VX_PLUGINS_ABOUT_VARDA Tag", 16050, "VARDA Tag"},
      {2, "VX_PLUGINS_ABOUT_VARDA Tag", 17050, "VARDA Tag"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    Boot([&](host::Host&) { SetLanguage(cases[i].language); });
    h().ui().driver().answer(cases[i].dialog).press(1);
    EXPECT_EQ(h().chooseMenuItem(*item(cases[i].item)), kNoErr) << "i:" << i;
    const auto& log = h().ui().driver().dialogs();
    ASSERT_EQ(log.size(), 1u) << "i:" << i;
    EXPECT_EQ(log[0].id, cases[i].dialog) << "i:" << i;
    EXPECT_EQ(log[0].texts.at(2), cases[i].product_text) << "i:" << i;
    // The result is the number of the item that ended the dialog, here the scripted press of 1.
    EXPECT_EQ(log[0].result, 1) << "i:" << i;
    TearDown();
  }
}

TEST_F(Menus, AnUnansweredAboutBoxFailsTheTestWithItsNumberAndTexts) {
  Boot();
  // The driver's failure handler reports an ordinary test failure. This macro catches it and
  // passes only if there is exactly one, containing the given text.
  EXPECT_NONFATAL_FAILURE(h().chooseMenuItem(*item("VX_PLUGINS_ABOUT_VARDA")),
                          "dialog 16050 \"About\" [1] \"OK\" [2] \"VARDA\"");
}

TEST_F(Menus, ThePaletteItemDoesNothingBeforeThePaletteExists) {
  // Without its resource the merge palette is never made.
  std::vector<std::string> problems;
  Boot([&](host::Host& hh) {
    hh.ui().resources().add("VARDA", {});
    // Boot installs the failing handler before it runs this callback, so this one replaces it and
    // the missing palette is collected as a message instead of failing the test.
    hh.ui().driver().setFailureHandler([&](const std::string& m) { problems.push_back(m); });
  });
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "palette 16052 is not among the resources of VARDA");
  host::MenuItem* palette = h().menus().group("Tool Palettes")->items[0];
  // A copy, so that the comparison below still sees the old text if the update rewrites the item.
  std::string before = palette->text;
  h().updateMenus();
  EXPECT_EQ(h().chooseMenuItem(*palette), kNoErr);
  EXPECT_EQ(palette->text, before);
  EXPECT_EQ(frame("VARDA").paletteDialog, nullptr);
  EXPECT_TRUE(h().ui().driver().dialogs().empty());
}

}  // namespace
