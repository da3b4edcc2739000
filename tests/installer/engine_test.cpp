// The engine and the window's option list, driven directly.
#include <gtest/gtest.h>

#include <cstring>

#include "koral_dlg.h"
#include "koral_prot.h"
#include "queue_front_end.h"
#include "test_volumes.h"

namespace {

// Each test writes a setup script to a temporary volume, loads it, picks an install set and then
// drives the engine through the same calls the window would make. State lives in the global
// ApplData and gRunAborted, so both are reset before a test, while replies to message boxes are
// queued in fe.answers and the texts shown are read back from fe.shown. Load has to come before
// UseSet or StartInstall, and a run needs a successful StartInstall and then page 3 before RunAll
// or WindowTimerStep advances it.
class EngineTest : public ::testing::Test {
 protected:
  TempVolumes vols{"Boot", "Data"};
  QueueFrontEnd fe;
  void SetUp() override {
    ResetApplData();
    gRunAborted = false;
    // The environment belongs to the process and outlives the fixture, so TearDown removes the
    // variable again. Otherwise it would name a folder of volumes that are gone.
    setenv("VARDA_INSTALLER_BASE", vols.Dir("Boot/Inst").c_str(), 1);
    fs::create_directories(vols.Dir("Boot/Inst"));
  }
  void TearDown() override { unsetenv("VARDA_INSTALLER_BASE"); }
  // The script is written first because the calls after it work from that file. Loading ends on
  // page 1, so tests of the option list or of a run switch pages themselves.
  void Load(const std::string& script) {
    vols.Write("Boot/Inst/KORALSET.INI", script);
    HandleNew();
    InitSetup();
    WEPageSetup(1);
  }
  // The index counts from 0 while the script counts from 1: UseSet(0) selects INSTALLSET1.
  void UseSet(int k) {
    ApplData.fInstSet = k;
    SetupOption();
  }
  // Runs steps until the run is over; returns how many steps executed a command.
  int RunAll() {
    int steps = 0;
    // The bound turns a run that never finishes into a test failure instead of a hang.
    for (int guard = 0; guard < 1000; ++guard) {
      int before = ApplData.instCounta;
      // The end is tested before the counter is compared, so the finishing call is not counted as
      // a command. That call can raise instCounta too: in the timer test two commands leave it at
      // 3.
      if (DoInstall() != 0) return steps;
      if (ApplData.instCounta > before) ++steps;
    }
    ADD_FAILURE() << "the run did not end";
    return steps;
  }
};

// After the kind (CI or SI), a set lists its mode and then its options. Mode -1 checks all modes,
// -2 none, and -3 takes the mode from the found application; leaving the field out works like -2.
// An option field of -1 checks all options, so set 5 means mode 1 with everything, and set 6 means
// mode 0 with options 2 and 3. For modes and options, the number after the comma is the size in
// KB, and the text after a colon is a version key.
const char* kModes =
    "[GENERAL]\nLANGUAGE=ENGLISH\n"
    "INSTALLSET1=All modes,CI,-1\n"
    "INSTALLSET2=No mode,CI,-2\n"
    "INSTALLSET3=From the application,CI,-3\n"
    "INSTALLSET4=Options,CI\n"
    "INSTALLSET5=All options,CI,1,-1,3\n"
    "INSTALLSET6=Some,SI,0,2,3\n"
    "INSTALLMODE0=Mode zero:19E,10\n"
    "INSTALLMODE1=Mode one:19J,20\n"
    "INSTALLMODE2=Mode two,30\n"
    "OPTION0=Opt 0,1000\nOPTION1=Opt 1\nOPTION2=Opt 2,2\nOPTION3=Opt 3,3\n"
    "OPTION4=Opt 4\nOPTION5=Opt 5\nOPTION6=Opt 6\nOPTION7=Opt 7\nOPTION8=Opt 8\nOPTION9=Opt 9\n";

TEST_F(EngineTest, InstallSetsCheckModesAndOptions) {
  Load(kModes);
  struct Row {
    int set;
    int kind;
    int mode;
    const char* checkedModes;  // '1' checked, per mode 0..2
    const char* checkedOptions;
  } rows[] = {
      {0, 3, -1, "111", "0000000000"}, {1, 3, -2, "000", "0000000000"},
      {2, 3, 0, "100", "0000000000"},  // -3 without a found application: mode 0
      {3, 3, -2, "000", "0000000000"}, {4, 3, 1, "010", "1111111111"},
      {5, 1, 0, "100", "0011000000"},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    UseSet(rows[i].set);
    EXPECT_EQ(ApplData.fInstSetMd, rows[i].kind) << "i:" << i;
    EXPECT_EQ(ApplData.fInstMode, rows[i].mode) << "i:" << i;
    // Checked states are collected into strings of 0 and 1, so a mismatch shows the whole pattern
    // at once. Modes have ids from 1300 and options from 1000.
    std::string modes, options;
    for (int m = 0; m < 3; ++m) modes += IsCheckLsCntItem(1300 + m) ? '1' : '0';
    for (int o = 0; o < 10; ++o) options += IsCheckLsCntItem(1000 + o) ? '1' : '0';
    EXPECT_EQ(modes, rows[i].checkedModes) << "i:" << i;
    EXPECT_EQ(options, rows[i].checkedOptions) << "i:" << i;
  }
  // Set 0 checks the three modes and no options: 10 + 20 + 30 = 60.
  UseSet(0);
  EXPECT_EQ(ApplData.instSize, 60);
}

TEST_F(EngineTest, ModeFromTheFoundApplication) {
  Load(kModes);
  APPLDATAREC& a = ApplData;
  a.maxdir = 1;
  a.diridx = 0;
  strcpy(a.schPath[0].p, "Data:App");
  // 0x13 is 19 in decimal, the number in the version keys 19E and 19J.
  a.schPath[0].version[3] = 0x13;
  // 14 is the region the finder reports for Japanese, which selects the J key.
  a.schPath[0].country = 14;
  // The found application counts for the mode when its folder is the one currently chosen, so both
  // paths must match.
  strcpy(a.edTextBuff, "Data:App");
  UseSet(2);
  EXPECT_EQ(a.fInstMode, 1);  // "Mode one:19J"
  a.schPath[0].country = 51;  // no Korean mode: mode 0
  UseSet(2);
  EXPECT_EQ(a.fInstMode, 0);
  strcpy(a.edTextBuff, "Data:Elsewhere");  // not the found folder
  a.schPath[0].country = 0;
  UseSet(2);
  EXPECT_EQ(a.fInstMode, 0);
}

TEST_F(EngineTest, OptionListRowsSizesAndClicks) {
  Load(kModes);
  UseSet(0);
  WEPageSetup(2);
  WindowModel& w = MainWindow();
  // Three modes, one blank row and ten options.
  EXPECT_EQ(ListRowCount(), 14);
  // The list shows 9 rows at a time, so 14 rows leave 5 positions to scroll.
  EXPECT_EQ(w.at("dpg2", 7).maximum, 5);
  EXPECT_EQ(LnIdx2CtrlIdx(3), -1);  // the blank row between modes and options
  EXPECT_EQ(ApplData.ctrlitems[LnIdx2CtrlIdx(4)].resid, 1000);
  EXPECT_EQ(w.at("dpg2", 12).text, "Mode zero");  // the version key stays hidden
  EXPECT_TRUE(w.at("dpg2", 11).visible);          // a mode shows its radio button
  EXPECT_FALSE(w.at("dpg2", 10).visible);
  EXPECT_TRUE(w.at("dpg2", 49).visible);
  // Item 49 is placed on the blank row 3: rows are 18 high and the first starts at 33, giving 87.
  EXPECT_EQ(w.at("dpg2", 49).top, 33 + 18 * 3);
  // A row owns four consecutive items from 10 on: check box, radio button, text and size. Row r
  // therefore has its size in item 4 * r + 13, and row 4 is option 0 with 1000 KB.
  EXPECT_EQ(w.at("dpg2", 4 * 4 + 13).text, "1.0MB");
  // Modes are radio buttons: a click on a checked one leaves it checked.
  UseSet(1);
  w.at("dpg2", 11 + 4).value = 1;
  // Commands carry the row in their last digits, counted from 1: 2102 is the radio button of row
  // 1, 2206 the check box of row 5, and 2304 falls on row 3.
  HandleCommand(2102);
  EXPECT_EQ(IsCheckLsCntItem(1301), 1);
  // The control has already flipped to 0 when the command arrives, so the handler must not copy
  // its value for a mode.
  w.at("dpg2", 11 + 4).value = 0;
  HandleCommand(2102);
  EXPECT_EQ(IsCheckLsCntItem(1301), 1);
  w.at("dpg2", 11).value = 1;
  HandleCommand(2101);
  EXPECT_EQ(IsCheckLsCntItem(1300), 1);
  EXPECT_EQ(IsCheckLsCntItem(1301), 0);
  EXPECT_EQ(ApplData.lsCntItem, 1300);
  EXPECT_TRUE(w.at("dpg2", 12).inverse);
  // A check box takes the value it was clicked to.
  w.at("dpg2", 10 + 4 * 5).value = 1;
  HandleCommand(2206);
  EXPECT_EQ(IsCheckLsCntItem(1001), 1);
  // Mode 0 contributes 10 and option 1 has no size. The 20 of mode 1 went away when mode 0
  // replaced it.
  EXPECT_EQ(ApplData.instSize, 10);
  HandleCommand(2304);  // the blank row: nothing
  EXPECT_EQ(ApplData.lsCntItem, 1001);
}

TEST_F(EngineTest, SizeTexts) {
  struct Row {
    int32_t size;
    const char* text;
  } rows[] = {{0, ""},         {1, "1KB"},          {999, "999KB"},    {1000, "1.0MB"},
              {1500, "1.5MB"}, {102399, "100.0MB"}, {102400, "100MB"}, {2097152, "2048MB"}};
  // Sizes are in KB and divided by 1024, but the switch to MB comes at 1000, so 1000 reads 1.0MB
  // (0.98 rounded). From 102400, exactly 100 MB, the decimal is dropped; 102399 still rounds to
  // 100.0MB.
  for (size_t i = 0; i < std::size(rows); ++i)
    EXPECT_EQ(SizeText(rows[i].size), rows[i].text) << "i:" << i;
}

TEST_F(EngineTest, ArrowKeysWalkTheItemsAndScroll) {
  Load(kModes);
  WEPageSetup(2);
  WindowModel& w = MainWindow();
  // Row 2 is followed by the blank row 3, so one key down (31) must land on row 4, option 0.
  ApplData.lsCntItem = 1302;  // the last mode
  HandleKey(true, 31, false);
  EXPECT_EQ(ApplData.lsCntItem, 1000);
  EXPECT_EQ(w.at("dpg2", 7).value, 0);
  for (int i = 0; i < 5; ++i) HandleKey(true, 31, false);
  EXPECT_EQ(ApplData.lsCntItem, 1005);  // list row 9: scrolled by one
  EXPECT_EQ(w.at("dpg2", 7).value, 1);
  // Four presses go from 1005 to 1009; the other five must change nothing.
  for (int i = 0; i < 9; ++i) HandleKey(true, 31, false);
  EXPECT_EQ(ApplData.lsCntItem, 1009);  // the end: no further
  // Paging moves the scroll position but leaves the selected item, as the last check shows.
  HandleKey(true, 11, false);           // page up
  EXPECT_EQ(w.at("dpg2", 7).value, 0);
  HandleKey(true, 30, true);  // with the command key: not handled
  EXPECT_EQ(ApplData.lsCntItem, 1009);
}

TEST_F(EngineTest, StartIsRefusedWhenTheNeedReachesTheFreeSpace) {
  Load(kModes);
  UseSet(0);
  // Equality is already too little: 60 needed with 60 free is refused, and 61 free passes.
  ApplData.availSize = ApplData.instSize;  // the volume stays the same: not refreshed
  EXPECT_EQ(StartInstall(), 0);
  ASSERT_EQ(fe.shown.size(), 1u);
  EXPECT_EQ(fe.shown[0], "60KB of disk space required.\r(Free Space=60KB)\rCan't install.");
  ApplData.availSize = 61;
  // With enough space the outcome depends on the confirmation: Cancel leaves the run unstarted, so
  // the next call can still start it.
  fe.answers = {"Cancel"};
  EXPECT_EQ(StartInstall(), 0);
  fe.answers = {"OK"};
  EXPECT_EQ(StartInstall(), 1);
  EXPECT_EQ(StartInstall(), 0);  // a run cannot start twice
}

TEST_F(EngineTest, RunStepsDiskPromptsAndFinalMessage) {
  // Disk folders are looked up beside the base folder Boot/Inst. DISK2 exists there, so switching
  // to it shows no prompt.
  fs::create_directories(vols.Dir("Boot/DISK2"));
  Load(
      "[GENERAL]\nLANGUAGE=ENGLISH\nINSTALLSET1=s,SI,-2\n"
      "INSTALLDIR=Data:Target\n"
      "[INSTALL-SCRIPT]\n"
      ":# First disk comment\n"
      "MKDIR $A\n"
      "UNKNOWN a b\n"
      "MKDIR $A:one\n"
      ":DISK2 Second disk comment\n"
      "MKDIR $A:two\n"
      ":DISK3\n"
      "MKDIR $A:three\n"
      "MKDIR $A:skipped 5\n"  // option 5 does not exist: skipped
      "[DELETE-SCRIPT]\n");
  fe.answers = {"OK"};
  ASSERT_EQ(StartInstall(), 1);
  // The four are $A, one, two and three. The unknown command and the line tied to option 5 are
  // left out of the total.
  EXPECT_EQ(ApplData.maxCounta, 4);
  WEPageSetup(3);
  // DISK3 is missing beside the base folder: asked once, at its first command.
  fe.answers = {"OK", "OK"};
  fe.shown.clear();
  EXPECT_EQ(RunAll(), 4);
  ASSERT_EQ(fe.shown.size(), 2u) << fe.shown.back();
  EXPECT_EQ(fe.shown[0], "Please change disk 'DISK3' disk...\rand Press Enter.");
  EXPECT_EQ(fe.shown[1],
            "Installation was successful.\rIt is not necessary to restart the computer.");
  EXPECT_TRUE(fs::is_directory(vols.Dir("Data/Target/one")));
  EXPECT_TRUE(fs::is_directory(vols.Dir("Data/Target/two")));
  // OK lets the run continue although DISK3 is still missing.
  EXPECT_TRUE(fs::is_directory(vols.Dir("Data/Target/three")));
  EXPECT_FALSE(fs::exists(vols.Dir("Data/Target/skipped")));
  EXPECT_EQ(MainWindow().at("dpg3", 10).value, 100);
  EXPECT_FALSE(gRunAborted);
}

TEST_F(EngineTest, MergeOfMissingSourcesKeepsTheDestination) {
  // The destination exists beforehand, so a merge that opened it for writing without any source
  // would visibly empty it.
  vols.Write("Data/T/settings.txt", "the user's own");
  vols.Write("Boot/Inst/part2", "two");
  Load(
      "[GENERAL]\nLANGUAGE=ENGLISH\nINSTALLSET1=s,SI\nINSTALLDIR=Data:T\n"
      "[INSTALL-SCRIPT]\nMERGE $A:settings.txt part1\nMERGE $A:joined part1 part2\n");
  fe.answers = {"OK"};
  ASSERT_EQ(StartInstall(), 1);
  WEPageSetup(3);
  fe.answers = {"OK"};
  RunAll();
  EXPECT_EQ(vols.Read("Data/T/settings.txt"), "the user's own");
  // The missing part1 is skipped and the remaining part still makes the file.
  EXPECT_EQ(vols.Read("Data/T/joined"), "two");
  // A merged source part is removed afterwards.
  EXPECT_FALSE(fs::exists(vols.Dir("Boot/Inst/part2")));
}

TEST_F(EngineTest, SystemFolderVariableAsksForARestart) {
  // $N resolves to .config below HOME, so HOME is pointed at a temporary volume before the script
  // is loaded.
  setenv("HOME", vols.Dir("Data").c_str(), 1);
  Load(
      "[GENERAL]\nLANGUAGE=ENGLISH\nINSTALLSET1=s,SI\nINSTALLDIR=Data:T\n"
      "[INSTALL-SCRIPT]\nMKDIR $N:varda-test\n");
  fe.answers = {"OK"};
  ASSERT_EQ(StartInstall(), 1);
  WEPageSetup(3);
  fe.answers = {"OK"};
  RunAll();
  EXPECT_TRUE(fs::is_directory(vols.Dir("Data/.config/varda-test")));
  EXPECT_EQ(fe.shown.back(), "Windows files was changed.\rIt is necessary to restart the windows.");
}

TEST_F(EngineTest, CancelOnADiskPromptThenYesEndsTheRun) {
  Load(
      "[GENERAL]\nLANGUAGE=ENGLISH\nINSTALLSET1=s,SI\nINSTALLDIR=Data:T\n"
      "[INSTALL-SCRIPT]\nMKDIR $A\n:GONE\nMKDIR $A:x\n");
  fe.answers = {"OK"};
  ASSERT_EQ(StartInstall(), 1);
  WEPageSetup(3);
  // Cancel on the prompt asks whether to stop; No returns to the prompt, and the second Cancel
  // with Yes ends the run.
  fe.answers = {"Cancel", "No", "Cancel", "Yes"};
  RunAll();
  EXPECT_TRUE(gRunAborted);
  // The start confirmation plus four boxes during the run. An aborted run shows no final message.
  EXPECT_EQ(fe.shown.size(), 5u);
  EXPECT_FALSE(fs::exists(vols.Dir("Data/T/x")));
}

TEST_F(EngineTest, TimerStepsAtMostOncePer31Ticks) {
  Load(
      "[GENERAL]\nLANGUAGE=ENGLISH\nINSTALLSET1=s,SI\nINSTALLDIR=Data:T\n"
      "[INSTALL-SCRIPT]\nMKDIR $A\nMKDIR $A:x\n");
  fe.answers = {"OK"};
  ASSERT_EQ(StartInstall(), 1);
  WEPageSetup(3);
  struct Row {
    uint32_t ticks;
    // The interval counts from the last step taken: after the step at 31, tick 61 is 30 later and
    // does nothing, while 62 steps. A repeated tick does not step again.
    int counta;
  } rows[] = {{0, 0}, {30, 0}, {31, 1}, {61, 1}, {62, 2}, {62, 2}, {120, 3}};
  fe.answers = {"OK"};
  for (size_t i = 0; i < std::size(rows); ++i) {
    WindowTimerStep(rows[i].ticks);
    EXPECT_EQ(ApplData.instCounta, rows[i].counta) << "i:" << i;
  }
  ApplData.cmfPose = 1;  // held while a confirmation is open
  WindowTimerStep(500);
  EXPECT_EQ(ApplData.instCounta, 3);
}

TEST_F(EngineTest, CheckAppDirAndPages) {
  Load("[GENERAL]\nLANGUAGE=ENGLISH\nINSTALLSET1=i,CI\nINSTALLSET2=u,SD\nINSTALLDIR=Data:New\n");
  // Data:New does not exist, but its parent, the volume Data, does.
  EXPECT_EQ(CheckAppDir(), 1);  // an install needs the parent only
  UseSet(1);
  EXPECT_EQ(CheckAppDir(), 0);  // an uninstall needs the folder itself
  // The box names the folder looked for with its real folder, and how to choose another.
  EXPECT_EQ(fe.shown.back(), "Directory name is invalid or 'Data:New (" +
                                 vols.Dir("Data/New").string() +
                                 ")' directory not exists.\rPlease check Disk.\rChoose the "
                                 "application's folder with \"Choose folder\", or go to the next "
                                 "disk.");
  // The asterisk makes the name invalid, so even an install set is refused.
  strcpy(ApplData.edTextBuff, "Data:a*b");
  UseSet(0);
  EXPECT_EQ(CheckAppDir(), 0);
  // Cancel on the install-set page quits; on the options page it goes back.
  WEPageSetup(2);
  HandleCommand(FourCC("not!"));
  EXPECT_EQ(ApplData.mainpage, 1);
  EXPECT_FALSE(MainWindow().quit);
  // Key down on Escape only highlights the button; the cancel happens on key up.
  HandleKey(true, 27, false);
  EXPECT_TRUE(MainWindow().at("dlog", 2).hilite);
  HandleKey(false, 27, false);
  EXPECT_TRUE(MainWindow().quit);
}

TEST_F(EngineTest, NextDiskAndChosenFolder) {
  Load("[GENERAL]\nLANGUAGE=ENGLISH\nINSTALLSET1=i,CI\nINSTALLDIR=Boot:Apps:X\n");
  HandleCommand(FourCC("disk"));
  // Only the volume part changes; the folder path after it is kept.
  EXPECT_STREQ(ApplData.edTextBuff, "Data:Apps:X");
  EXPECT_EQ(MainWindow().at("dpg1", 13).text, "Data");
  HandleCommand(FourCC("disk"));
  EXPECT_STREQ(ApplData.edTextBuff, "Boot:Apps:X");  // past the last volume: volume 1
  // With a search run, 'fldr' steps through the found folders.
  ApplData.fFindDisk = 1;
  ApplData.maxdir = 2;
  strcpy(ApplData.schPath[0].p, "Data:A");
  strcpy(ApplData.schPath[1].p, "Data:B");
  HandleCommand(FourCC("fldr"));
  EXPECT_STREQ(ApplData.edTextBuff, "Data:B");
  HandleCommand(FourCC("fldr"));
  EXPECT_STREQ(ApplData.edTextBuff, "Data:A");
  // The trailing colon is dropped before comparing, so Data:B: matches the found Data:B.
  fe.folder = "Data:B:";  // a found folder on the same volume becomes the one in use
  HandleCommand(FourCC("setf"));
  EXPECT_EQ(ApplData.diridx, 1);
  EXPECT_EQ(ApplData.fFindDisk, 1);
  fe.folder = "Boot:Elsewhere";  // another volume: the next 'fldr' searches again
  HandleCommand(FourCC("setf"));
  EXPECT_EQ(ApplData.fFindDisk, 0);
  fe.folder = "Data:Chosen:";
  HandleCommand(FourCC("setf"));
  EXPECT_STREQ(ApplData.edTextBuff, "Data:Chosen");
  EXPECT_EQ(MainWindow().at("dpg1", 14).text,
            "Data:Chosen (" + vols.Dir("Data/Chosen").string() + ")");
}

}  // namespace
