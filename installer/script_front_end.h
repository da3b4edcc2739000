// The scripted front-end: reads window commands and message-box answers from a
// file, runs on a virtual clock, and writes a transcript of what the window
// showed to standard output (or the file VARDA_INSTALLER_TRANSCRIPT names).
//
// One command a line ('#' starts a comment):
//   ok | not | abrt | cset N | fldr | disk | setf PATH   window commands
//   radio ROW | check ROW | title ROW                     option list clicks
//   key CODE                                              a key pressed and let go
//   wait N                                                N idle timer periods
//   answer LABEL | answer key CODE | answer button N      next message-box answer
// Answers are taken in order by the message boxes, whatever commands stand
// between them. A box with no answer left ends the program with code 4.
#pragma once

#include <cstdio>
#include <deque>
#include <string>

#include "front_end.h"

class ScriptFrontEnd : public FrontEnd {
 public:
  ScriptFrontEnd();
  ~ScriptFrontEnd() override;
  bool Load(const std::string& file);
  bool LoadText(const std::string& text);

  MesgBoxEvent MessageBox(const MesgBoxLayout& desc, const char* text, const char* title,
                          int language) override;
  bool ChooseFolder(const char* start, std::string* chosen) override;
  bool NextEvent(int waitMs, UiEvent* ev) override;
  void Refresh(const WindowModel& model) override;
  uint64_t NowMs() override { return now_; }

 private:
  struct Step {
    std::string verb, arg;
  };
  void Log(const std::string& line);
  std::deque<Step> steps_;
  std::deque<std::string> answers_;
  std::string folder_;
  int idle_ = 0;
  int pendingKeyUp_ = -1;
  uint64_t now_ = 0;
  int lastPage_ = -2;
  std::string lastStatus_;
  FILE* out_ = stdout;
};
