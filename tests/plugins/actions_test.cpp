// The merge plug-in's actions, played and recorded through the host.
#include <vector>

#include "plugin_globals.h"
#include "plugin_host.h"

namespace {

// Boots a host with the plug-in modules, plays the merge plug-in's actions by name and checks what
// each play leaves behind. Parameters travel in a host::ActionParams, where the path sits under
// kPath. Results are read from three places: the plug-in's own globals, the host's list of
// recorded events and the log of the scripted dialog driver. Boot has to come first in every test,
// because the host, the globals and the data folder exist only after it.
constexpr uint32_t kPath = VARDA_FOURCC('p', 'a', 't', 'h');

class Actions : public PluginHostTest {
 protected:
  // Valid only between Boot and TearDown, and only if start-up succeeded: the host's globals slot
  // is empty until then, and shutdown clears it.
  PluginGlobals& merge() { return *static_cast<PluginGlobals*>(plugin("VARDA").globals); }
  // A small data file in the test's own folder.
  std::string DataFile(const char* name) {
    std::string path = documents_ + "/" + name;
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the path is returned. Binary mode keeps the \r\n endings exactly as written.
    std::ofstream(path, std::ios::binary) << "Name,Code\r\nAoki,A1\r\n";
    return path;
  }
};

TEST_F(Actions, BothActionsAreRegisteredWithTheirNamesAndKeys) {
  struct Case {
    int language;
    const char* auto_name;
    const char* open_name;
  } cases[] = {{0, "自動組版（キー指定）", "開く"}, {2, "Auto-pagination ( by keys )", "Open"}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    Boot([&](host::Host&) { SetLanguage(cases[i].language); });
    // The merge plug-in's own; the tag plug-in has none (the companion code
    // plug-ins, when built, register theirs beside).
    std::vector<host::RegisteredAction> list;
    // Keeps the registration order, which the fixed indexes 0 and 1 below rely on.
    for (const host::RegisteredAction& a : h().actions().registered())
      if (a.plugin == plugin("VARDA").ref()) list.push_back(a);
    ASSERT_EQ(list.size(), 2u) << "i:" << i;
    EXPECT_EQ(list[0].name, "KVX_VARDA_AutoFormByKey");
    EXPECT_EQ(list[0].localizedName, cases[i].auto_name) << "i:" << i;
    EXPECT_EQ(list[0].number, 1001);
    EXPECT_TRUE(list[0].params.keys.empty());
    EXPECT_EQ(list[1].name, "KVX_VARDA_Open");
    EXPECT_EQ(list[1].localizedName, cases[i].open_name) << "i:" << i;
    EXPECT_EQ(list[1].number, 1002);
    ASSERT_EQ(list[1].params.keys.size(), 1u);
    EXPECT_EQ(list[1].params.keys[0].key, kPath);
    EXPECT_EQ(list[1].params.keys[0].type, VARDA_FOURCC('s', 't', 'r', 'n'));
    EXPECT_EQ(list[1].params.keys[0].name, "KVX_VARDA_Open");
    EXPECT_TRUE(list[1].params.keys[0].show);
    EXPECT_EQ(list[0].plugin, plugin("VARDA").ref());
    // Shuts this host down before the next pass boots another. The fixture's own call after the
    // last pass finds no host and returns at once.
    TearDown();
  }
}

TEST_F(Actions, OpenPlaysWithItsPathAndIsRecordedOnlyWhileTheHostRecords) {
  Boot();
  const std::string members = DataFile("members.csv"), other = DataFile("other.csv");
  host::ActionParams params;
  params.values[kPath] = members;

  ASSERT_EQ(h().actions().play("KVX_VARDA_Open", 0, &params), kNoErr);
  EXPECT_STREQ(merge().aidbfname, members.c_str());
  ASSERT_NE(merge().palette.csvList, nullptr) << "the data file is the palette's";
  EXPECT_TRUE(h().actions().recorded().empty());

  h().actions().setRecording(true);
  params.values[kPath] = other;
  ASSERT_EQ(h().actions().play("KVX_VARDA_Open", 0, &params), kNoErr);
  EXPECT_STREQ(merge().aidbfname, other.c_str());
  ASSERT_EQ(h().actions().recorded().size(), 1u);
  const host::RecordedEvent& e = h().actions().recorded()[0];
  EXPECT_EQ(e.name, "KVX_VARDA_Open");
  EXPECT_EQ(e.dialogStatus, 3);
  EXPECT_EQ(std::get<std::string>(e.params.values.at(kPath)), other);

  // The recording plays back: with the first file open again, it opens the other.
  h().actions().setRecording(false);
  // Going back to members.csv matters: other.csv is still open from the recorded play, so without
  // this step the final check would pass even if the replay did nothing.
  params.values[kPath] = members;
  ASSERT_EQ(h().actions().play("KVX_VARDA_Open", 0, &params), kNoErr);
  ASSERT_STREQ(merge().aidbfname, members.c_str());
  ASSERT_EQ(h().actions().replay(h().actions().recorded()), kNoErr);
  EXPECT_STREQ(merge().aidbfname, other.c_str());
}

TEST_F(Actions, OpenWithoutAPathIsAnErrorTheUserSees) {
  Boot();
  // Queued before the play, since a dialog without an answer fails the test. TearDown in turn
  // fails if the answer was not used, so the error dialog must really appear.
  h().ui().driver().answer(16051).press(1);
  host::ActionParams none;
  EXPECT_EQ(h().actions().play("KVX_VARDA_Open", 0, &none), kSPBadParameterError);
  EXPECT_STREQ(merge().aidbfname, "") << "no file is open";
  EXPECT_EQ(merge().palette.csvList, nullptr);
  ASSERT_EQ(h().ui().driver().dialogs().size(), 1u);
  EXPECT_EQ(h().ui().driver().dialogs()[0].texts.at(3), "Parm");
}

// What it composes is the palette tests' (palette_pagination_test.cpp); without a
// document it is a quiet no-op.
TEST_F(Actions, AutoPaginationByKeysPlaysWithoutRecording) {
  Boot();
  // Recording is on so that the empty list at the end shows that the action itself adds no event.
  h().actions().setRecording(true);
  ASSERT_EQ(h().actions().play("KVX_VARDA_AutoFormByKey", 0, nullptr), kNoErr);
  EXPECT_TRUE(h().ui().driver().dialogs().empty());
  EXPECT_TRUE(h().actions().recorded().empty());
}

}  // namespace
