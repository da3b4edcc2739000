// The window's pages, commands, keys, option list and progress display.
//
// The cover picture "COVERPAGE.PCT" is a QuickDraw picture; nothing on Linux
// reads that format, so the cover area stays empty whether the file is there
// or not (a missing cover draws nothing, as it always did). The front-ends
// show the file's name when it is present.
#include "koral_dlg.h"

#include <cstring>

#include "appl_data.h"
#include "koral_cmd.h"
#include "koral_find.h"
#include "koral_format.h"
#include "koral_msg.h"
#include "koral_prot.h"
#include "platform/platform.h"

namespace {

// The one model of the window: handlers change controls here, addressed by a four-letter page
// signature and a number, and nothing reaches the screen until RefreshWindow hands the model to
// the front-end.
WindowModel gWindow;
constexpr int kRows = 9;

std::string Res(int id) {
  char text[kTextLen];
  GetResString(static_cast<WORD>(id), text);
  return text;
}

void ShowRange(const char (&sig)[5], int from, int to, bool on) {
  for (int i = from; i <= to; ++i) gWindow.at(sig, i).visible = on;
}

void SetText(const char (&sig)[5], int num, const std::string& text) {
  gWindow.at(sig, num).text = text;
}

// The list row (from the top of the whole list) of an item.
int ListRowOf(const KoralCTRL& c) {
  // Must agree with LnIdx2CtrlIdx, which goes the other way. Modes come first, then one separator
  // row, then options: with maxModeId 2, mode 1302 is row 2, the separator row 3 and option 1000
  // row 4.
  if (c.ctype == 2) return c.resid - 1300;
  return (ApplData.maxModeId != -1 ? ApplData.maxModeId + 2 : 0) + (c.resid - 1000);
}

int ScrollValue() {
  return gWindow.at("dpg2", 7).value;
}

void ShowTotals() {
  SetText("dpg2", 9,
          KoralFormat(Res(105).c_str(), {ApplData.instSize / 1024.0, ApplData.availSize / 1024.0}));
}

void ShowListComment() {
  // Cleared first, so an item outside both number ranges shows an empty comment instead of the
  // previous one.
  ApplData.cmCmntBuff[0] = 0;
  int cur = ApplData.lsCntItem;
  if (cur >= 1000 && cur <= 1255)
    CommentSetup(2, cur - 1000);
  else if (cur >= 1300 && cur <= 1555)
    CommentSetup(0, cur - 1300);
  SetText("dpg2", 8, ApplData.cmCmntBuff);
}

// The visible row (0 to 8) of an item, -1 when it is scrolled out.
int VisibleRowOf(int resid) {
  KoralCTRL* c = FindLsCntItem(resid);
  if (c == nullptr) return -1;
  int row = ListRowOf(*c) - ScrollValue();
  return row >= 0 && row < kRows ? row : -1;
}

void ShowDiskFields() {
  APPLDATAREC& a = ApplData;
  SetText("dpg1", 14, ShownPath(a.edTextBuff));
  // The disk name is what stands before the first colon, looked for in the first 64 bytes:
  // "Apps:Design App" gives "Apps".
  std::string disk(a.edTextBuff, strnlen(a.edTextBuff, 64));
  SetText("dpg1", 13, disk.substr(0, disk.find(':')));
  SetText("dpg1", 12, KoralFormat(Res(106).c_str(), {a.availSize / 1024.0}));
  bool locked = plat::VolumeLocked(VolumeOfPath(a.edTextBuff));
  gWindow.at("dpg1", 17).visible = !locked;
  gWindow.at("dpg1", 18).visible = locked;
}

void ChooseFolderCommand() {
  APPLDATAREC& a = ApplData;
  FrontEnd* fe = CurrentFrontEnd();
  std::string chosen;
  size_t len = strlen(a.edTextBuff);
  // The current folder is offered as the starting point only if it exists and its path has 1 to
  // 255 bytes.
  const char* start =
      (len >= 1 && len <= 255 && KoralAccess(a.edTextBuff) == 0) ? a.edTextBuff : "";
  if (fe == nullptr || !fe->ChooseFolder(start, &chosen)) return;
  while (chosen.size() > 1 && chosen.back() == ':') chosen.pop_back();
  a.diridx = 0;
  std::string vol = chosen.substr(0, chosen.find(':') + 1);
  std::string curVol(a.edTextBuff,
                     strcspn(a.edTextBuff, ":") + (strchr(a.edTextBuff, ':') ? 1 : 0));
  // If the search results still apply, diridx moves to the chosen folder so that "fldr" steps on
  // from there; a folder not among them leaves it at 0. Another volume clears fFindDisk, which
  // makes the next "fldr" search afresh.
  if (a.fFindDisk && vol == curVol) {
    for (int i = 0; i < a.maxdir; ++i)
      if (chosen == a.schPath[i].p) a.diridx = i;
  } else if (vol != curVol) {
    a.fFindDisk = 0;
  }
  size_t n = chosen.size() < kTextLen - 1 ? chosen.size() : kTextLen - 1;
  memcpy(a.edTextBuff, chosen.data(), n);
  a.edTextBuff[n] = 0;
  SetupOption();
  SetText("dpg1", 14, ShownPath(a.edTextBuff));
}

// Moves to the next page. A failed CheckAppDir or StartInstall leaves the user on the current
// page, and on page 3 OK does nothing.
void OkAction() {
  APPLDATAREC& a = ApplData;
  switch (a.mainpage) {
    case 0:
      InitSetup();
      WEPageSetup(1);
      break;
    case 1:
      if (!CheckAppDir()) break;
      // Only set modes 3 and 5 pass through the option list on page 2; the others start installing
      // straight from page 1.
      if (a.fInstSetMd == 3 || a.fInstSetMd == 5)
        WEPageSetup(2);
      else if (StartInstall())
        WEPageSetup(3);
      break;
    case 2:
      if (StartInstall()) WEPageSetup(3);
      break;
    default:
      break;
  }
}

void CancelAction() {
  if (ApplData.mainpage == 2)
    WEPageSetup(1);
  else
    QuitApplication();
}

}  // namespace

WindowModel& MainWindow() {
  return gWindow;
}

void RefreshWindow() {
  if (FrontEnd* fe = CurrentFrontEnd()) fe->Refresh(gWindow);
}

// Only raises a flag: the handler that called it still runs to its end, including its refresh.
void QuitApplication() {
  gWindow.quit = true;
}

void HandleNew() {
  // A fresh model also drops an earlier quit flag. gWindow itself stays in place, so the pointer
  // kept in hWndMain remains valid.
  gWindow = WindowModel{};
  ApplData.hWndMain = &gWindow;
  ApplData.fCovrPage = 1;
  WEPageSetup(0);
}

bool CGDrawPICTFile(const char* name) {
  std::string posix = plat::BaseFolderPosix() + "/" + name;
  std::string bytes;
  // A PICT file begins with a 512-byte header, so a file counts as a picture only with at least
  // one byte after it; reading 513 bytes is enough to tell.
  return plat::ReadFileBytes(posix, 513, &bytes) && bytes.size() > 512;
}

void WEPageSetup(int page) {
  APPLDATAREC& a = ApplData;
  PageSetup(page);
  // PageSetup has the last word on the page: the controls follow mainpage, not the argument.
  page = a.mainpage;
  gWindow.at("dlog", 1).visible = page <= 2;
  gWindow.at("dlog", 2).visible = page <= 2;
  gWindow.at("dlog", 3).visible = page == 3;
  gWindow.at("dlog", 4).visible = false;
  gWindow.at("dlog", 5).visible = false;
  ShowRange("dpg0", 4, 9, page == 0);
  ShowRange("dpg1", 4, 19, page == 1);
  // This turns on every row control, the highlight and the separator together; UpdateInstList
  // below then hides those the list does not use.
  ShowRange("dpg2", 4, 49, page == 2);
  ShowRange("dpg3", 4, 14, page == 3);
  if (page == 0) {
    SetText("dpg0", 7, CGDrawPICTFile("COVERPAGE.PCT") ? "COVERPAGE.PCT" : "");
  } else if (page == 1) {
    Control& menu = gWindow.at("dpg1", 10);
    // Page 1 can be entered again from page 2, so the old entries must go before the menu is
    // rebuilt.
    menu.menu.clear();
    for (int k = 0; k < a.numofiset; ++k) {
      std::string v = Res(2001 + k);
      char title[kTextLen];
      int pos = 0;
      GetOpecode(',', &pos, v.c_str(), title);
      menu.menu.emplace_back(title);
    }
    // The menu counts from 1 and fInstSet from 0: set 2 is shown as value 3, and "cset" subtracts
    // the 1 again.
    menu.value = a.fInstSet + 1;
    menu.maximum = a.numofiset;
    SetText("dpg1", 11, a.cmCmntBuff);
    ShowDiskFields();
  } else if (page == 2) {
    ShowTotals();
    SetText("dpg2", 8, a.cmCmntBuff);
    Control& bar = gWindow.at("dpg2", 7);
    int rows = ListRowCount();
    // The scroll value is the list row shown at the top, so it must be reset before the rows are
    // drawn. Its maximum leaves the last page full: 12 rows give 3, and 9 or fewer give 0.
    bar.value = 0;
    bar.minimum = 0;
    bar.maximum = rows > kRows ? rows - kRows : 0;
    UpdateInstList();
  } else if (page == 3) {
    SetCmCmntBuff();
    SetCmLineMesg();
    DrawPercent();
  }
  RefreshWindow();
}

// False means the command is unknown. A known command sent on the wrong page returns true and has
// no effect.
bool HandleCommand(uint32_t cmd) {
  APPLDATAREC& a = ApplData;
  int page = a.mainpage;
  if (cmd == FourCC("ok  ")) {
    OkAction();
  } else if (cmd == FourCC("not!")) {
    CancelAction();
  } else if (cmd == FourCC("abrt")) {
    if (page == 3) {
      // cmfPose is set only while the question is open and is cleared whatever the answer.
      a.cmfPose = 1;
      if (ConfirmAbort()) QuitApplication();
      a.cmfPose = 0;
    }
  } else if (cmd == FourCC("cset")) {
    if (page != 1) return true;
    int v = gWindow.at("dpg1", 10).value - 1;
    if (v != a.fInstSet && v >= 0 && v < a.numofiset) {
      a.fInstSet = v;
      SetupOption();
      a.cmCmntBuff[0] = 0;
      CommentSetup(1, a.fInstSet);
      SetText("dpg1", 11, a.cmCmntBuff);
      ShowDiskFields();
    }
  } else if (cmd == FourCC("fldr")) {
    if (page != 1) return true;
    // The first "fldr" searches; once fFindDisk is set, later ones step through the paths found
    // and wrap around: with three paths, index 2 is followed by 0.
    if (a.fFindDisk) {
      if (a.maxdir > 1) {
        a.diridx = (a.diridx + 1) % a.maxdir;
        memcpy(a.edTextBuff, a.schPath[a.diridx].p, kTextLen);
        SetupOption();
      }
    } else {
      FindFile();
      a.diridx = 0;
      if (a.maxdir > 0) {
        memcpy(a.edTextBuff, a.schPath[0].p, kTextLen);
        SetupOption();
      }
    }
    SetText("dpg1", 14, ShownPath(a.edTextBuff));
  } else if (cmd == FourCC("disk")) {
    if (page != 1) return true;
    ChangeDisk(-1);
    ShowDiskFields();
  } else if (cmd == FourCC("setf")) {
    if (page == 1) ChooseFolderCommand();
  } else if (cmd >= 2101 && cmd <= 2109) {
    // Commands 21xx are the radio buttons and 22xx the check boxes; 2103 means row 2, whose radio
    // button is control 19. The value is read from the model, so the front-end must store the new
    // state there before it sends the command.
    if (page == 2)
      ClickInstList(static_cast<int>(cmd - 2101),
                    gWindow.at("dpg2", 11 + 4 * static_cast<int>(cmd - 2101)).value);
  } else if (cmd >= 2201 && cmd <= 2209) {
    if (page == 2)
      ClickInstList(static_cast<int>(cmd - 2201),
                    gWindow.at("dpg2", 10 + 4 * static_cast<int>(cmd - 2201)).value);
  } else if (cmd >= 2301 && cmd <= 2309) {
    // A click on the row's text passes -1, which selects the item without changing its value.
    if (page == 2) ClickInstList(static_cast<int>(cmd - 2301), -1);
  } else {
    return false;
  }
  RefreshWindow();
  return true;
}

void HandleKey(bool down, int key, bool commandKey) {
  bool ok = key == 13 || key == 3;
  bool cancel = key == 27;
  if (ok || cancel) {
    Control& button = gWindow.at("dlog", ok ? 1 : 2);
    // Return, Enter and Escape highlight their button on key down and act only on key up; the list
    // keys below act on key down.
    button.hilite = down;
    RefreshWindow();
    if (!down) {
      if (ok)
        OkAction();
      else
        CancelAction();
      RefreshWindow();
    }
    return;
  }
  if (!down || ApplData.mainpage != 2 || commandKey) return;
  switch (key) {
    case 11:
      ScrlActionProc(22);
      break;
    case 12:
      ScrlActionProc(23);
      break;
    case 30:
      SelectNextItem(0);
      break;
    case 31:
      SelectNextItem(1);
      break;
    default:
      return;
  }
  RefreshWindow();
}

// With maxModeId 2 and maxOptnId 5 this gives 3 modes, 1 separator and 6 options, 10 rows; -1
// means the group is absent.
int ListRowCount() {
  int rows = 0;
  if (ApplData.maxModeId != -1) rows += ApplData.maxModeId + 2;
  if (ApplData.maxOptnId != -1) rows += ApplData.maxOptnId + 1;
  return rows;
}

// Turns a visible row into an index in ctrlitems. -1 stands for the separator row, or a number
// that no control has, and -2 for a row past the end. With maxModeId 2 and no scrolling, row 4
// becomes 4 - 3 - 1 = 0, option 1000.
int LnIdx2CtrlIdx(int row) {
  APPLDATAREC& a = ApplData;
  int r = row + ScrollValue();
  auto indexOf = [](int resid) {
    for (int i = 0; i < ApplData.numofctrl; ++i)
      if (ApplData.ctrlitems[i].resid == resid) return i;
    return -1;
  };
  if (a.maxModeId != -1) {
    if (r <= a.maxModeId) return indexOf(1300 + r);
    r -= a.maxModeId + 1;
    if (r == 0) return -1;
    r -= 1;
  }
  if (a.maxOptnId != -1 && r <= a.maxOptnId) return indexOf(1000 + r);
  return -2;
}

// Takes kilobytes: 999 gives "999KB", 1000 already "1.0MB", 1536 "1.5MB", and from 102400 on whole
// megabytes, rounded down ("100MB"). Zero or less gives no text.
std::string SizeText(int32_t isize) {
  if (isize <= 0) return "";
  if (isize < 1000) return KoralFormat("%dKB", {static_cast<int>(isize)});
  if (isize < 102400) return KoralFormat("%.1fMB", {isize / 1024.0});
  return KoralFormat("%dMB", {static_cast<int>(isize / 1024)});
}

void DrawInstList(int row, int /*flag*/) {
  int idx = LnIdx2CtrlIdx(row);
  // Each row owns four controls, in the order check box, radio button, title, size: row 2 has 18
  // to 21.
  int base = 10 + 4 * row;
  if (idx < 0) {
    for (int i = 0; i < 4; ++i) gWindow.at("dpg2", base + i).visible = false;
    if (idx == -1) {
      Control& sep = gWindow.at("dpg2", 49);
      sep.visible = true;
      sep.top = 33 + 18 * row;
    }
    return;
  }
  const KoralCTRL& c = ApplData.ctrlitems[idx];
  bool current = c.resid == ApplData.lsCntItem;
  if (current) {
    // The highlight and the separator are shared by all rows, and this function only ever shows
    // them. A caller that moves the selection or scrolls must hide them first, or they stay at the
    // old place.
    Control& hl = gWindow.at("dpg2", 48);
    hl.visible = true;
    hl.top = 24 + 18 * row;
  }
  Control& check = gWindow.at("dpg2", base);
  Control& radio = gWindow.at("dpg2", base + 1);
  check.visible = c.ctype == 1;
  radio.visible = c.ctype == 2;
  check.value = radio.value = c.value;
  Control& title = gWindow.at("dpg2", base + 2);
  std::string t = c.title;
  title.text = t.substr(0, t.find(':'));  // a version key such as ":19J" stays hidden
  title.visible = true;
  Control& size = gWindow.at("dpg2", base + 3);
  size.text = SizeText(c.isize);
  size.visible = true;
  title.inverse = size.inverse = current;
}

void ClickInstList(int row, int value) {
  APPLDATAREC& a = ApplData;
  int idx = LnIdx2CtrlIdx(row);
  if (idx < 0) return;
  KoralCTRL& item = a.ctrlitems[idx];
  if (value != -1) {
    // Modes exclude each other: a click turns this one on whatever value came in, and turns the
    // others off. Those scrolled out are not redrawn now; they take their new value when they next
    // come into view.
    if (item.ctype == 2) {
      item.value = 1;
      for (int i = 0; i < a.numofctrl; ++i) {
        KoralCTRL& other = a.ctrlitems[i];
        if (i == idx || other.ctype != 2 || !other.value) continue;
        other.value = 0;
        int r = VisibleRowOf(other.resid);
        if (r >= 0) DrawInstList(r, 0);
      }
    } else {
      item.value = static_cast<int16_t>(value != 0);
    }
    CalcInstSize();
    ShowTotals();
  }
  if (item.resid != a.lsCntItem) {
    // The old row is looked up before lsCntItem changes but drawn after, so it loses its inverse
    // look; the last DrawInstList shows the highlight again at the new row.
    int old = VisibleRowOf(a.lsCntItem);
    a.lsCntItem = item.resid;
    gWindow.at("dpg2", 48).visible = false;
    if (old >= 0) DrawInstList(old, 0);
    ShowListComment();
  }
  DrawInstList(row, 0);
}

void UpdateInstList() {
  gWindow.at("dpg2", 48).visible = false;
  gWindow.at("dpg2", 49).visible = false;
  for (int r = 0; r < kRows; ++r) DrawInstList(r, 0);
}

void ScrlActionProc(int part) {
  Control& bar = gWindow.at("dpg2", 7);
  // Parts 20 and 21 move one row up or down, 22 and 23 nine rows. The result is held within the
  // bar: from 0 with a maximum of 3, a page down lands on 3.
  int delta = part == 20 ? -1 : part == 21 ? 1 : part == 22 ? -kRows : part == 23 ? kRows : 0;
  int v = bar.value + delta;
  if (v > bar.maximum) v = bar.maximum;
  if (v < 0) v = 0;
  bar.value = v;
  UpdateInstList();
}

// direction must be 0 (up) or 1 (down). The selection stops at either end, and numbers without a
// control are passed over.
void SelectNextItem(int direction) {
  APPLDATAREC& a = ApplData;
  if (FindLsCntItem(a.lsCntItem) == nullptr) return;
  // Items in list order: modes by number, then options by number.
  std::vector<int> order;
  for (int n = 0; n <= a.maxModeId; ++n)
    if (FindLsCntItem(1300 + n)) order.push_back(1300 + n);
  for (int n = 0; n <= a.maxOptnId; ++n)
    if (FindLsCntItem(1000 + n)) order.push_back(1000 + n);
  size_t at = 0;
  while (at < order.size() && order[at] != a.lsCntItem) ++at;
  if (at == order.size()) return;
  if (direction == 1 && at + 1 >= order.size()) return;
  if (direction == 0 && at == 0) return;
  int next = order[direction == 1 ? at + 1 : at - 1];
  a.lsCntItem = next;
  int listRow = ListRowOf(*FindLsCntItem(next));
  Control& bar = gWindow.at("dpg2", 7);
  // Scrolls only as far as needed: list row 12 with the bar at 0 sets it to 4, which puts the item
  // in the last visible row.
  if (listRow < bar.value)
    bar.value = listRow;
  else if (listRow >= bar.value + kRows)
    bar.value = listRow - kRows + 1;
  UpdateInstList();
  ShowListComment();
}

// Refreshes at once, so file names appear while a copy or removal is still running.
void SetCmLineMesg() {
  SetText("dpg3", 9, ApplData.cmLineMesg);
  RefreshWindow();
}

void SetCmCmntBuff() {
  SetText("dpg3", 7, ApplData.cmCmntBuff);
  RefreshWindow();
}

void DrawPercent() {
  const APPLDATAREC& a = ApplData;
  int pct = 0;
  // With no total yet the bar stays at 0, which also avoids dividing by zero. Adding 0.5 rounds to
  // the nearest percent: 2 of 3 gives 67.
  if (a.maxCounta > 0) {
    pct = static_cast<int>(a.instCounta * 100.0 / a.maxCounta + 0.5);
    if (pct > 100) pct = 100;
    if (pct < 0) pct = 0;
  }
  Control& bar = gWindow.at("dpg3", 10);
  bar.value = pct;
  bar.maximum = 100;
  RefreshWindow();
}

void ShowProgress(int on) {
  gWindow.at("dlog", 4).visible = on != 0;
  gWindow.at("dlog", 5).visible = on != 0;
  if (on) {
    gWindow.at("dlog", 5).value = 0;
    gFindProgressCounter = 0;
  }
  RefreshWindow();
}

void UpdateProgress() {
  ++gFindProgressCounter;
  // Redraws only on every 500th call to keep the search fast. The total is not known, so the bar
  // runs round: 49,500 calls show 99 and 50,000 show 0 again.
  if (gFindProgressCounter % 500 == 0) {
    gWindow.at("dlog", 5).value = static_cast<int>((gFindProgressCounter / 500) % 100);
    RefreshWindow();
  }
}
