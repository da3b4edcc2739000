// A front-end for unit tests: message boxes answered from a queue of button
// texts, every box recorded.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "front_end.h"
#include "koral_msg.h"
#include "text_codec.h"

class QueueFrontEnd : public FrontEnd {
 public:
  std::deque<std::string> answers;  // button texts, or "" for Escape
  std::vector<std::string> shown;   // the texts of the boxes, in order
  std::string folder;

  QueueFrontEnd() { SetFrontEnd(this); }
  ~QueueFrontEnd() override { SetFrontEnd(nullptr); }

  MesgBoxEvent MessageBox(const MesgBoxLayout& desc, const char* text, const char*,
                          int language) override {
    shown.push_back(ToDisplayUtf8(text, language));
    if (answers.empty()) return {MesgBoxEvent::kClosed, 0};
    std::string a = answers.front();
    answers.pop_front();
    for (int i = 0; i < desc.numButtons; ++i)
      if (a == desc.buttons[i]) return {MesgBoxEvent::kButton, i + 1};
    return {MesgBoxEvent::kKey, a == "Return" ? 13 : 27};
  }
  bool ChooseFolder(const char*, std::string* chosen) override {
    *chosen = folder;
    return !folder.empty();
  }
  bool NextEvent(int, UiEvent*) override { return false; }
  void Refresh(const WindowModel&) override {}
  uint64_t NowMs() override { return 0; }
};

// The English button texts and messages, as the start-up loads them.
void LoadEnglishTexts();
