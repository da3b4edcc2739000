// Loading a script: language, sets, modes, options, comments, command counting.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "koral_prot.h"
#include "test_volumes.h"

namespace {

class ScriptTest : public ::testing::Test {
 protected:
  // The order matters: the first volume, Boot, serves as the startup volume.
  TempVolumes vols{"Boot", "Apps"};
  void SetUp() override {
    ResetApplData();
    // InitSetup looks for the script in the folder this variable names, so it has to be set before
    // Load.
    setenv("VARDA_INSTALLER_BASE", vols.Dir("Boot/Inst").c_str(), 1);
    fs::create_directories(vols.Dir("Boot/Inst"));
  }
  void TearDown() override { unsetenv("VARDA_INSTALLER_BASE"); }
  // Does not reset ApplData: a test that loads a second script has to call ResetApplData itself,
  // or values of the first one would remain.
  void Load(const std::string& script, const char* name = "KORALSET.INI") {
    vols.Write(std::string("Boot/Inst/") + name, script);
    InitSetup();
  }
  // Set lines are stored from id 2001 on in the order of the script, whatever number their key
  // carries.
  std::string Set(int k) {
    char text[kTextLen];
    GetResString(static_cast<WORD>(2001 + k), text);
    return text;
  }
  // The buffer is emptied first so that a missing comment reads as "" and not as the one fetched
  // before. Kind 0 is a mode, 1 a set and 2 an option; modes and options are looked up by their
  // number, sets by their position.
  std::string Comment(int kind, int index) {
    ApplData.cmCmntBuff[0] = 0;
    CommentSetup(kind, index);
    return ApplData.cmCmntBuff;
  }
};

TEST_F(ScriptTest, SetsModesOptionsAndComments) {
  Load(
      "[GENERAL]\r\n"
      "LANGUAGE=ENGLISH\r\n"
      "INSTALLSET5=Full,CI,-1,-1\r\n"
      "INSTALLSET1=Minimal,SI,-2,0\r\n"
      "INSTALLSET2=\r\n"
      "SCOMMENT9=first set\r\n"
      "SCOMMENT0=second set\r\n"
      "INSTALLMODE1=Mode one,250\r\n"
      "INSTALLMODE0=Mode zero\r\n"
      "INSTALLMODE0=Again,99\r\n"
      "OPTION3=Option three, 1500\r\n"
      "OPTION7=" +
      std::string(100, 't') +
      ",12\r\n"
      "OPTION9=,5\r\n"
      "OCOMMENT3=about three\r\n"
      "OCOMMENT7=,\r\n"
      "MCOMMENT1=about mode one\r\n"
      "INSTALLDIR=\"Apps:My, App\"\r\n"
      "SEARCHKEY=ART5,APPL\r\n"
      "COVERPAGE=TRUE\r\n");
  APPLDATAREC& a = ApplData;
  EXPECT_EQ(a.fLanguage, 100);
  ASSERT_EQ(a.numofiset, 2);
  EXPECT_EQ(Set(0), "Full,CI,-1,-1");  // the line numbered 5 comes first
  EXPECT_EQ(Set(1), "Minimal,SI,-2,0");
  EXPECT_EQ(Comment(1, 0), "first set");  // SCOMMENT pairs by order
  EXPECT_EQ(Comment(1, 1), "second set");
  EXPECT_EQ(Comment(2, 3), "about three");
  EXPECT_EQ(Comment(2, 7), "");  // an empty comment is passed over
  EXPECT_EQ(Comment(0, 1), "about mode one");
  // Four of the seven mode and option lines survive as one entry each: the second INSTALLMODE0 is
  // a duplicate, OPTION9 has no title, and the remaining lines keep script order. A resid is 1300
  // plus the mode number or 1000 plus the option number.
  ASSERT_EQ(a.numofctrl, 4);
  EXPECT_EQ(a.ctrlitems[0].resid, 1301);
  EXPECT_EQ(a.ctrlitems[0].isize, 250);
  EXPECT_EQ(a.ctrlitems[1].resid, 1300);
  EXPECT_STREQ(a.ctrlitems[1].title, "Mode zero");  // the first definition stays
  EXPECT_EQ(a.ctrlitems[1].isize, 0);
  EXPECT_EQ(a.ctrlitems[2].isize, 1500);
  // The title of 100 characters is cut to 79, but the size behind its comma is still read and
  // counts as 12 in the total.
  EXPECT_EQ(strlen(a.ctrlitems[3].title), 79u);
  EXPECT_EQ(a.maxModeId, 1);
  EXPECT_EQ(a.maxOptnId, 7);
  EXPECT_EQ(a.lsCntItem, 1003);
  // The quotes protect the comma; without them the folder would end there, as "Apps:X,ignored"
  // does in FilesAndLimits.
  EXPECT_STREQ(a.edTextBuff, "Apps:My, App");
  EXPECT_STREQ(a.schKeys, "ART5,APPL");
  EXPECT_EQ(a.fCovrPage, 1);
  EXPECT_EQ(a.mainpage, 0);  // the cover page is wanted
  // The first set checks every mode and every option.
  EXPECT_EQ(a.fInstSetMd, 3);
  EXPECT_TRUE(IsCheckLsCntItem(1300) && IsCheckLsCntItem(1301) && IsCheckLsCntItem(1007));
  EXPECT_EQ(a.instSize, 250 + 1500 + 12);
}

TEST_F(ScriptTest, LanguageOnlyBeforeTheFirstEmptyLine) {
  struct Row {
    std::string script;
    int language;
  } rows[] = {
      {"[GENERAL]\nLANGUAGE=KOREAN\n", 500}, {"[GENERAL]\nSEARCHKEY=x\n\nLANGUAGE=ENGLISH\n", 0},
      {"LANGUAGE=ENGLISH\n[GENERAL]\n", 0},  {"[GENERAL]\nLANGUAGE=english\n", 0},
      {"[GENERAL]\nLANGUAGE=ENGLISH", 100},  // last line without LF
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    ResetApplData();
    Load(rows[i].script);
    EXPECT_EQ(ApplData.fLanguage, rows[i].language) << "i:" << i;
  }
}

TEST_F(ScriptTest, FilesAndLimits) {
  // SETUP.INI is read when KORALSET.INI is missing.
  Load("[GENERAL]\nLANGUAGE=ENGLISH\nINSTALLDIR=Apps:X,ignored\n", "SETUP.INI");
  EXPECT_EQ(ApplData.fLanguage, 100);
  EXPECT_STREQ(ApplData.edTextBuff, "Apps:X");
  // Without [GENERAL] nothing is read, not even the command sections.
  ResetApplData();
  // SETUP.INI from the step above is still in the folder. KORALSET.INI goes before it even when it
  // yields nothing, so the folder Apps:X must not come back.
  Load("LANGUAGE=ENGLISH\nINSTALLSET1=a,CI\n[INSTALL-SCRIPT]\nMKDIR x\n");
  EXPECT_EQ(ApplData.numofiset, 0);
  EXPECT_EQ(ApplData.cmScptOfst[0], -1);
  EXPECT_STREQ(ApplData.strOk2, "OK");  // Japanese "OK" is written the same
  EXPECT_STREQ(ApplData.edTextBuff, "");
  // Only the first 32000 bytes are read.
  ResetApplData();
  // The first two lines take 27 bytes, so SEARCHKEY starts at byte 32028, beyond the limit.
  std::string big = "[GENERAL]\nLANGUAGE=ENGLISH\n" + std::string(32000, '#') + "\nSEARCHKEY=X\n";
  Load(big);
  EXPECT_EQ(ApplData.iniFileLn, 32000);
  EXPECT_STREQ(ApplData.schKeys, "");
  // No script at all: no sets, and the default install folder is the startup volume.
  fs::remove(vols.Dir("Boot/Inst/KORALSET.INI"));
  // Both files have to go, or the fallback would still find a script.
  fs::remove(vols.Dir("Boot/Inst/SETUP.INI"));
  ResetApplData();
  InitSetup();
  EXPECT_EQ(ApplData.iniFileBf, nullptr);
  EXPECT_EQ(ApplData.numofiset, 0);
  EXPECT_STREQ(ApplData.sysPath, "Boot:Inst");
}

// The set checks option 1 alone, so the unnumbered section counts just "MKDIR a": one line is no
// command and the other needs option 2. DISK1 counts c and d, DISK2 counts e, and the empty line
// between does not end the section.
TEST_F(ScriptTest, CountsCommandsPerDiskSection) {
  Load(
      "[GENERAL]\nLANGUAGE=ENGLISH\nINSTALLSET1=s,SI,-2,1\nOPTION1=o\nOPTION2=p\n"
      "[INSTALL-SCRIPT]\n"
      "MKDIR a\n"
      "NOTACOMMAND x\n"
      "MKDIR b 2\n"  // option 2 is not checked
      ":DISK1 first disk\n"
      "MKDIR c 1\n"
      ":DISK1 same label again\n"
      "MKDIR d\n"
      ":DISK2\n"
      "\n"
      "MKDIR e\n"
      "[DELETE-SCRIPT]\n"
      "RMDIR a\n");
  APPLDATAREC& a = ApplData;
  EXPECT_EQ(a.fInstSetMd, 1);
  EXPECT_EQ(GetCommandNum(), 4);
  EXPECT_EQ(a.maxDiskID, 2);
  EXPECT_EQ(a.cmdInDisk[0], 1);
  EXPECT_EQ(a.cmdInDisk[1], 2);  // the two DISK1 lines make one section
  EXPECT_EQ(a.cmdInDisk[2], 1);
  // Command numbers start at 1 and run through the sections: with counts of 1, 2 and 1, command 1
  // is on disk 0, commands 2 and 3 on disk 1 and command 4 on disk 2. A number past the last gives
  // 0.
  EXPECT_EQ(GetNowDisk(1), 0);
  EXPECT_EQ(GetNowDisk(2), 1);
  EXPECT_EQ(GetNowDisk(3), 1);
  EXPECT_EQ(GetNowDisk(4), 2);
  EXPECT_EQ(GetNowDisk(9), 0);
  // Value 4 switches the count to the [DELETE-SCRIPT] section, which holds one command.
  a.fInstSetMd = 4;
  EXPECT_EQ(GetCommandNum(), 1);
}

// A command runs only if both its mode and its option allow it. A side of -2 sets no condition, so
// {1, -2} runs on mode 1 alone, while {1, 0} is skipped because option 0 is unchecked. Numbers the
// script never defined, such as mode 5 or option 9, lead to a skip.
TEST_F(ScriptTest, IsSkipFollowsTheCheckStates) {
  Load("[GENERAL]\nINSTALLMODE0=m0\nINSTALLMODE1=m1\nOPTION0=o0\nOPTION4=o4\n");
  SetCheckLsCntItem(1300, 0);
  SetCheckLsCntItem(1301, 1);
  SetCheckLsCntItem(1000, 0);
  SetCheckLsCntItem(1004, 1);
  struct Row {
    int16_t mode, option;
    int skip;
  } rows[] = {{-2, -2, 0}, {0, -2, 1}, {1, -2, 0}, {1, 0, 1}, {1, 4, 0},
              {-2, 4, 0},  {-2, 0, 1}, {5, -1, 1}, {-1, 9, 1}};
  for (size_t i = 0; i < std::size(rows); ++i)
    EXPECT_EQ(IsSkip(rows[i].mode, rows[i].option), rows[i].skip) << "i:" << i;
}

}  // namespace
