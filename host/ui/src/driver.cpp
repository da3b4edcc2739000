/*
 * Plays queued answers into modal dialogs and logs what was shown; the Dialog lookups it relies on
 * are here too. A test queues answers, in the order the dialogs will open, before the plug-in
 * runs. runModal then logs each dialog, takes the front answer if its number matches, applies the
 * steps and leaves the dialog ended.
 */
#include "host/ui/driver.h"

#include <iostream>

namespace host::ui {

// The first match wins; null when there is none.
Item* Dialog::item(int itemId) const {
  for (const auto& i : items)
    if (i->id == itemId) return i.get();
  return nullptr;
}

// When items share a number, the last one's text is kept.
std::map<int, std::string> Dialog::texts() const {
  std::map<int, std::string> t;
  for (const auto& i : items) t[i->id] = i->text;
  return t;
}

// Gives, for example: dialog 16051 "Size" [1] "OK" [2] "Cancel".
std::string Dialog::describe() const {
  std::string s = "dialog " + std::to_string(id) + " \"" + name + "\"";
  for (const auto& i : items) s += " [" + std::to_string(i->id) + "] \"" + i->text + "\"";
  return s;
}

DialogAnswer& DialogAnswer::press(int item) {
  steps.push_back({DialogStep::Kind::kPress, item, {}, 0});
  return *this;
}
DialogAnswer& DialogAnswer::pressText(std::string text) {
  steps.push_back({DialogStep::Kind::kPressText, 0, std::move(text), 0});
  return *this;
}
DialogAnswer& DialogAnswer::setText(int item, std::string utf8) {
  steps.push_back({DialogStep::Kind::kSetText, item, std::move(utf8), 0});
  return *this;
}
DialogAnswer& DialogAnswer::setValue(int item, int value) {
  steps.push_back({DialogStep::Kind::kSetValue, item, {}, value});
  return *this;
}

ScriptedDriver::ScriptedDriver()
    : onFailure_([](const std::string& m) { std::cerr << "varda-host: " << m << "\n"; }) {}

// The reference stays good while more answers are queued, since a deque does not move its elements
// when it grows at the end; it ends when runModal takes the answer.
DialogAnswer& ScriptedDriver::answer(int dialogId) {
  return queue_.emplace_back(dialogId);
}

// Answers still queued are kept.
void ScriptedDriver::clearLog() {
  dialogs_.clear();
  alerts_.clear();
  failures_.clear();
  beeps_ = 0;
}

// Recorded before the handler runs, so a handler that throws does not lose the message.
void ScriptedDriver::fail(const std::string& message) {
  failures_.push_back(message);
  if (onFailure_) onFailure_(message);
}

void ScriptedDriver::runModal(Dialog& dialog, const std::function<void(Item&)>& press) {
  ShownDialog shown{dialog.id, dialog.name, dialog.title, dialog.texts(), {}, -1, false};
  // An index, because nested dialogs may reallocate the vector.
  size_t logIndex = dialogs_.size();
  dialogs_.push_back(shown);
  // On a mismatch the queued answer stays at the front for a later dialog.
  if (queue_.empty() || queue_.front().dialogId != dialog.id) {
    std::string expected =
        queue_.empty() ? "no scripted answer"
                       : "the next answer is for dialog " + std::to_string(queue_.front().dialogId);
    fail(dialog.describe() + " opened with " + expected);
    dialog.ended = true;
    dialog.result = -1;
  } else {
    // Removed before the steps run, so that a dialog opened by a press finds its own answer at the
    // front.
    DialogAnswer a = std::move(queue_.front());
    queue_.pop_front();
    dialogs_[logIndex].answered = true;
    for (const DialogStep& s : a.steps) {
      if (dialog.ended) break;
      Item* it = nullptr;
      if (s.kind == DialogStep::Kind::kPressText) {
        for (const auto& candidate : dialog.items)
          if (candidate->text == s.text && it == nullptr) it = candidate.get();
      } else {
        it = dialog.item(s.item);
      }
      if (it == nullptr) {
        fail(dialog.describe() + ": the script acts on item " +
             (s.kind == DialogStep::Kind::kPressText ? "\"" + s.text + "\""
                                                     : std::to_string(s.item)) +
             ", which it does not have");
        // The remaining steps still run.
        continue;
      }
      switch (s.kind) {
        case DialogStep::Kind::kSetText:
          it->text = s.text;
          break;
        case DialogStep::Kind::kSetValue:
          it->value = s.value;
          break;
        case DialogStep::Kind::kPress:
        case DialogStep::Kind::kPressText:
          press(*it);
          break;
      }
    }
    if (!dialog.ended) {
      fail(dialog.describe() + " was still open after its scripted answer");
      dialog.ended = true;
      dialog.result = -1;
    }
  }
  // The log may have grown with dialogs opened from inside this one.
  dialogs_[logIndex].finalTexts = dialog.texts();
  dialogs_[logIndex].result = dialog.result;
}

}  // namespace host::ui
