// The terminal front-end: draws the window's pages with ANSI sequences and
// reads keys in raw mode. Return and Enter are OK, Escape is Cancel, the
// arrows and page keys move in the option list, Space clicks the current row;
// on the install-set page "n" picks the next set, "f" the next found folder,
// "d" the next disk and "s" asks for a folder; "a" aborts a run.
// Japanese and Korean texts are converted to UTF-8 for display.
#pragma once

#include <termios.h>

#include <string>

#include "front_end.h"

class TermFrontEnd : public FrontEnd {
 public:
  bool Open();
  void Close();

  MesgBoxEvent MessageBox(const MesgBoxLayout& desc, const char* text, const char* title,
                          int language) override;
  bool ChooseFolder(const char* start, std::string* chosen) override;
  bool NextEvent(int waitMs, UiEvent* ev) override;
  void Refresh(const WindowModel& model) override;
  uint64_t NowMs() override;

 private:
  // A key: a character code, or one of the installer's codes for special keys.
  int ReadKey(int waitMs);
  void Draw(const WindowModel& model);
  std::string Disp(const std::string& bytes) const;
  bool open_ = false;
  termios saved_{};
  int pendingKeyUp_ = -1;
  std::string box_;  // the message box on display, drawn under the window
};
