// The scripted driver: the front-end of tests and batch runs. It answers modal
// dialogs from a queue ("in dialog 16051 press item 1", "set item 4 text to 120
// then press 1") and keeps a log of every dialog and alert the user would have
// seen. A dialog that opens with no answer for it is closed at once (Modal returns
// -1) and reported to the failure handler with its number and texts, so that a
// scripted run never waits for a person.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/ui/dialog.h"

namespace host::ui {

struct DialogStep {
  enum class Kind { kPress, kPressText, kSetText, kSetValue };
  Kind kind = Kind::kPress;
  int item = 0;
  std::string text;  // UTF-8: the new text, or the text of the item to press
  int value = 0;
};

class DialogAnswer {
 public:
  explicit DialogAnswer(int dialog) : dialogId(dialog) {}
  DialogAnswer& press(int item);
  // Presses the first item whose text is text (UTF-8), as a person reads the dialog.
  DialogAnswer& pressText(std::string text);
  DialogAnswer& setText(int item, std::string utf8);
  DialogAnswer& setValue(int item, int value);

  int dialogId;
  std::vector<DialogStep> steps;
};

// One dialog as the user saw it: its texts after the init procedure, and at the end.
struct ShownDialog {
  int id = 0;
  std::string name;
  std::string title;
  std::map<int, std::string> texts;
  std::map<int, std::string> finalTexts;
  int result = -1;
  bool answered = false;
};

class ScriptedDriver {
 public:
  using FailureHandler = std::function<void(const std::string&)>;

  ScriptedDriver();

  // Queues the answer to the next dialog; it must be dialogId.
  DialogAnswer& answer(int dialogId);
  size_t pending() const { return queue_.size(); }

  const std::vector<ShownDialog>& dialogs() const { return dialogs_; }
  const std::vector<std::string>& alerts() const { return alerts_; }
  int beeps() const { return beeps_; }
  const std::vector<std::string>& failures() const { return failures_; }
  void clearLog();

  // Replaces the handler (by default each failure goes to standard error). Tests
  // make it a test failure.
  void setFailureHandler(FailureHandler handler) { onFailure_ = std::move(handler); }
  void fail(const std::string& message);

  // Called by the UI model. press acts on an item as a click does.
  void runModal(Dialog& dialog, const std::function<void(Item&)>& press);
  void noteAlert(std::string text) { alerts_.push_back(std::move(text)); }
  void noteBeep() { ++beeps_; }

 private:
  std::deque<DialogAnswer> queue_;
  std::vector<ShownDialog> dialogs_;
  std::vector<std::string> alerts_;
  std::vector<std::string> failures_;
  int beeps_ = 0;
  FailureHandler onFailure_;
};

}  // namespace host::ui
