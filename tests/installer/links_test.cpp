// What is not the installer's stays as it was: every destructive command run
// against a symbolic link to a folder outside the volume, paths with "." and
// ".." names, a move that replaces a file, and folders that were there before.
#include <gtest/gtest.h>

#include <functional>

#include "koral_cmd.h"
#include "koral_dlg.h"
#include "koral_prot.h"
#include "queue_front_end.h"
#include "test_volumes.h"

namespace {

class LinkTest : public ::testing::Test {
 public:
  TempVolumes vols{"V"};
  QueueFrontEnd fe;
  fs::path outside = vols.Dir("outside");  // a folder on no volume
  void SetUp() override {
    ResetApplData();
    LoadEnglishTexts();
    strcpy(ApplData.sysPath, "V:base");
    vols.Write("outside/keep.txt", "mine");
    vols.Write("outside/sub/deep.txt", "mine too");
    vols.Write("outside/Tool.so", "my build");
    fs::create_directories(vols.Dir("V/base"));
    fs::create_directories(vols.Dir("V/dest"));
  }
  void Link(const std::string& rel) {
    fs::create_directories(vols.Dir(rel).parent_path());
    fs::create_directory_symlink(outside, vols.Dir(rel));
  }
};

TEST_F(LinkTest, DestructiveCommandsNeverReachThroughALink) {
  struct Row {
    const char* name;
    std::function<void(LinkTest&)> arrange;
    std::function<void()> act;
    const char* link;       // the link, relative to the volumes' root
    bool linkStays;         // false: removed or replaced as a link
    const char* installed;  // a file the command writes, "" none
  } rows[] = {
      {"XREMOVE of a link", [](LinkTest& t) { t.Link("V/dest/Tool.aip"); },
       [] { INDirDelete("V:dest:Tool.aip"); }, "V/dest/Tool.aip", false, ""},
      {"XREMOVE of a folder holding a link", [](LinkTest& t) { t.Link("V/dest/pkg/inner"); },
       [] { INDirDelete("V:dest:pkg"); }, "V/dest/pkg", false, ""},
      {"REMOVE by pattern", [](LinkTest& t) { t.Link("V/dest/Tool.aip"); },
       [] { INFileDelete("V:dest:*.aip", 0); }, "V/dest/Tool.aip", false, ""},
      {"REMOVE naming the link", [](LinkTest& t) { t.Link("V/dest/Tool.aip"); },
       [] { INFileDelete("V:dest:Tool.aip", 0); }, "V/dest/Tool.aip", false, ""},
      {"RMDIR of a link", [](LinkTest& t) { t.Link("V/dest/Tool.aip"); },
       [] { INRemoveDir("V:dest:Tool.aip"); }, "V/dest/Tool.aip", false, ""},
      {"FLCOPY of a package over a link",
       [](LinkTest& t) {
         t.Link("V/dest/Tool.aip");
         t.vols.Write("V/base/Tool.aip/Tool.so", "new");
         t.fe.answers = {"OK"};
       },
       [] { INFileCopy("V:dest:", "Tool.aip", 0, 0); }, "V/dest/Tool.aip", false,
       "V/dest/Tool.aip/Tool.so"},
      {"FLCOPY of a file over a link",
       [](LinkTest& t) {
         t.Link("V/dest/Tool.so");
         t.vols.Write("V/base/Tool.so", "new");
         t.fe.answers = {"OK"};
       },
       [] { INFileCopy("V:dest:", "Tool.so", 0, 0); }, "V/dest/Tool.so", false, "V/dest/Tool.so"},
      {"XFLCOPY into a link where a folder belongs",
       [](LinkTest& t) {
         t.Link("V/dest/tree/sub");
         t.vols.Write("V/base/tree/sub/deep.txt", "new");
         t.fe.answers = {"Ignore"};
       },
       [] { INDirCopy("V:dest:tree", "tree", 0); }, "V/dest/tree/sub", true, ""},
      {"XFLCOPY with a link as the destination folder",
       [](LinkTest& t) {
         t.Link("V/dest/tree");
         t.vols.Write("V/base/tree/deep.txt", "new");
         t.fe.answers = {"Ignore"};
       },
       [] { INDirCopy("V:dest:tree", "tree", 0); }, "V/dest/tree", true, ""},
      {"FLMOVE of a package onto a link",
       [](LinkTest& t) {
         t.Link("V/dest/Tool.aip");
         t.vols.Write("V/base/Tool.aip/Tool.so", "new");
         t.fe.answers = {"OK"};
       },
       [] { INFileMove("V:dest:", "Tool.aip"); }, "V/dest/Tool.aip", false,
       "V/dest/Tool.aip/Tool.so"},
  };
  const std::string before = Snapshot(outside);
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    fs::remove_all(vols.Dir("V/dest"));
    fs::remove_all(vols.Dir("V/base"));
    fs::create_directories(vols.Dir("V/dest"));
    fs::create_directories(vols.Dir("V/base"));
    rows[i].arrange(*this);
    rows[i].act();
    EXPECT_EQ(Snapshot(outside), before) << "i:" << i;
    fs::path link = vols.Dir(rows[i].link);
    EXPECT_EQ(fs::is_symlink(link), rows[i].linkStays) << "i:" << i;
    if (*rows[i].installed != 0) {
      EXPECT_EQ(ReadWhole(vols.Dir(rows[i].installed)), "new") << "i:" << i;
      EXPECT_FALSE(fs::is_symlink(vols.Dir(rows[i].installed).parent_path())) << "i:" << i;
    }
    EXPECT_TRUE(fe.answers.empty()) << "i:" << i;
  }
}

TEST_F(LinkTest, DotNamesNeverLeaveTheVolume) {
  vols.Write("V/base/a.txt", "A");
  const std::string before = Snapshot(vols.Root());
  FSSpec s;
  EXPECT_EQ(INMakeFSSpec("V:dest:..:..:outside:keep.txt", &s), plat::kNsvErr);
  EXPECT_EQ(INMakeFSSpec("V:.:dest", &s), plat::kNsvErr);
  INFileCopy("V:dest:..:..:outside:", "a.txt", 0, 0);
  INFileDelete("V:dest:..:..:outside:*.*", 1);
  INDirDelete("V:dest:..:..:outside");
  INMakeDir("V:dest:..:..:made");
  EXPECT_EQ(Snapshot(vols.Root()), before);
}

// The engine refuses a run whose script names a "." or ".." folder before it
// touches anything, and names the line.
TEST_F(LinkTest, ScriptWithDotNamesIsRefusedNamingTheLine) {
  setenv("VARDA_INSTALLER_BASE", vols.Dir("V/base").c_str(), 1);
  vols.Write("V/base/a.txt", "A");
  vols.Write("V/base/KORALSET.INI",
             "[GENERAL]\nLANGUAGE=ENGLISH\nINSTALLSET1=All,SI\nINSTALLDIR=V:dest\n"
             "[INSTALL-SCRIPT]\nMKDIR $A:ok\nFLCOPY a.txt $A:..:..:outside:\n");
  HandleNew();
  InitSetup();
  WEPageSetup(1);
  const std::string before = Snapshot(vols.Root());
  EXPECT_EQ(StartInstall(), 0);
  ASSERT_EQ(fe.shown.size(), 1u);
  EXPECT_EQ(fe.shown[0], ">7: FLCOPY a.txt $A:..:..:outside: is Failed. \rERRCODE = -37");
  EXPECT_EQ(ApplData.instCounta, -1);
  EXPECT_EQ(Snapshot(vols.Root()), before);
  unsetenv("VARDA_INSTALLER_BASE");
}

// FLMOVE with a renaming pattern into another folder: the older file there is
// replaced by the moved one, under the pattern's name.
TEST_F(LinkTest, MoveReplacesOnlyOnceTheItemIsIn) {
  vols.Write("V/base/a.txt", "new");
  vols.Write("V/dest/a.bak", "old");
  ASSERT_TRUE(plat::SetCreationDate("V:base:a.txt", 200));
  ASSERT_TRUE(plat::SetCreationDate("V:dest:a.bak", 100));
  fe.answers = {"OK"};
  EXPECT_EQ(INFileMove("V:dest:*.bak", "a.txt"), kCmdDone);
  EXPECT_EQ(vols.Read("V/dest/a.bak"), "new");
  EXPECT_FALSE(fs::exists(vols.Dir("V/base/a.txt")));
  EXPECT_FALSE(fs::exists(vols.Dir("V/dest/a.txt")));
  EXPECT_EQ(plat::CreationDate("V:dest:a.bak"), 200);

  // A move to another volume is not made: reported, both files stay.
  vols.Write("V/base/b.txt", "B");
  fe.shown.clear();
  fe.answers = {"OK"};
  EXPECT_EQ(INFileMove("Other:", "b.txt"), kCmdDone);
  ASSERT_EQ(fe.shown.size(), 1u);
  EXPECT_EQ(fe.shown[0], ">V:base:b.txt -> Other:b.txt is Failed. \rERRCODE = -35");
  EXPECT_EQ(vols.Read("V/base/b.txt"), "B");
}

// A rename that fails after what it replaces stepped aside (here: across file
// systems) puts that back; nothing is lost and nothing is left over.
TEST_F(LinkTest, FailedMovePutsTheReplacedItemBack) {
  std::string tmpl = "/dev/shm/varda-inst-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  std::ofstream(vols.Dir("volumes.txt"), std::ios::app) << "W = " << tmpl << "\n";
  plat::ReloadVolumes();
  vols.Write("V/base/b.txt", "B");
  std::ofstream(tmpl + "/b.txt") << "old";
  EXPECT_NE(plat::MoveItemTo("V:base:b.txt", "W:b.txt"), plat::kNoErr);
  EXPECT_EQ(vols.Read("V/base/b.txt"), "B");
  EXPECT_EQ(ReadWhole(tmpl + "/b.txt"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(tmpl), fs::directory_iterator()), 1);
  fs::remove_all(tmpl);
}

}  // namespace
