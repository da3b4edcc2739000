// The installer's one state record and its append-only string store.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

using BOOL = int16_t;
using WORD = uint16_t;

struct KoralISET {
  WORD resid;  // string-store id of the set's definition, 2000 + k
};

struct KoralCTRL {
  WORD resid;     // 1000 + n for OPTION n, 1300 + n for INSTALLMODE n
  int16_t value;  // 1 checked
  int16_t ctype;  // 1 option, 2 mode
  int32_t isize;  // kilobytes from the script
  void* hctrl;    // no operation binds a control; stays null
  char title[80];
};

struct KoralPATH {
  // non-release revision, stage, minor-and-bug revision, major revision
  uint8_t version[4];
  int16_t country;  // 0 English, 14 Japanese, 51 Korean
  char p[512];
};

constexpr int kMaxIset = 100;
constexpr int kMaxCtrl = 100;
constexpr int kMaxPath = 20;
constexpr int kMaxDisk = 100;
constexpr int kTextLen = 512;

struct APPLDATAREC {
  void* hWndMain;
  uint32_t lastTicks;
  int16_t mainpage;
  int16_t numofiset;
  KoralISET isetitems[kMaxIset];
  int16_t numofctrl;
  KoralCTRL ctrlitems[kMaxCtrl];
  char sysPath[kTextLen];
  char schKeys[kTextLen];
  KoralPATH schPath[kMaxPath];
  std::vector<unsigned char> hStrList;
  int32_t hStrSize;
  int fInstSet;
  int fInstSetMd;
  int fInstMode;
  int fLanguage;
  int fonosx;
  int fQuitting;
  BOOL fCovrPage;
  BOOL fFindDisk;
  char edTextBuff[kTextLen];
  std::unique_ptr<char[]> iniFileBf;
  int32_t iniFileLn;
  int instCounta;
  int maxCounta;
  BOOL fInstallAll;
  BOOL fEditCONF, fEditAUTO, fEditWINI, fEditWSYS;
  char cmCmntBuff[kTextLen];
  char cmLineMesg[kTextLen];
  BOOL cmfPose;
  BOOL cmfProcess;
  int cmCmntOfst[3];
  int cmScptOfst[2];
  int cmLineOfst;
  int cmdInDisk[kMaxDisk];
  int maxDiskID;
  int nowDiskID;
  int diridx;
  int maxdir;
  int lsCntItem;
  int lsNumOfOp;
  int maxModeId;
  int maxOptnId;
  int maxDiskId;
  int32_t instSize;
  int availSize;
  int availDisk;
  char strOk1[17], strCancel1[17], strAbort1[17], strMessage[17], strAbort[17], strBreak[17],
      strRetry[17], strIgnore[17], strYes[17], strNo[17], strOk2[17], strCancel2[17], strAllOk[17],
      strOk3[17], strChdir[17];
  char strFail[65];
  int16_t simMsgItem;
  char simMsgText[kTextLen];
  char simMsgTitle[kTextLen];
  int16_t simMsgStyle;
};

extern APPLDATAREC ApplData;

// Puts the record back into its program-start state (all zero, empty store).
void ResetApplData();

void AddSetString(WORD id, const char* text);
void AddResString(WORD id);
void GetResString(WORD id, char text[kTextLen]);
