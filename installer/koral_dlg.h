// The installer's window as a model of controls (addressed by signature and
// number, as the window's layout names them) and the operations of its pages,
// option list and progress display. Front-ends draw the model and send the
// commands and keys.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "front_end.h"

struct ControlId {
  uint32_t sig;
  int num;
  bool operator<(const ControlId& o) const { return sig != o.sig ? sig < o.sig : num < o.num; }
};

struct Control {
  bool visible = false;
  bool hilite = false;   // pressed look
  bool inverse = false;  // drawn in white on the highlight
  std::string text;      // in the installer's encoding
  int value = 0, minimum = 0, maximum = 0;
  int top = 0;                    // vertical position of a row's highlight or separator
  std::vector<std::string> menu;  // items of a pop-up menu
};

struct WindowModel {
  std::map<ControlId, Control> controls;
  bool quit = false;
  Control& at(const char (&sig)[5], int num) { return controls[{FourCC(sig), num}]; }
  const Control* find(const char (&sig)[5], int num) const {
    auto it = controls.find({FourCC(sig), num});
    return it == controls.end() ? nullptr : &it->second;
  }
};

WindowModel& MainWindow();
void RefreshWindow();

// Pages and commands.
void HandleNew();
void WEPageSetup(int page);
// Command events; false when the command was not handled (passed on).
bool HandleCommand(uint32_t command);
void HandleKey(bool down, int key, bool commandKey);
void QuitApplication();

// The option list.
int LnIdx2CtrlIdx(int row);
void DrawInstList(int row, int flag);
void ClickInstList(int row, int value);
void UpdateInstList();
void ScrlActionProc(int part);
void SelectNextItem(int direction);
int ListRowCount();
std::string SizeText(int32_t isize);

// Progress and status.
void SetCmLineMesg();
void SetCmCmntBuff();
void DrawPercent();
void ShowProgress(int on);
void UpdateProgress();

// Cover picture: QuickDraw pictures cannot be drawn here (see the note in
// koral_dlg.cpp); true when a cover file is present.
bool CGDrawPICTFile(const char* name);
