/*
 * Stands in for a user at the window. LoadText sorts a script into a queue of commands and a queue
 * of answers; NextEvent turns commands into the events that clicks and keys would cause, and
 * MessageBox takes the answers. Clicks on controls first change the shared window model, then send
 * their command. The clock moves when NextEvent idles, not with real time. The script must be
 * loaded before the first NextEvent, because an empty queue counts as its end.
 */
#include "script_front_end.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "appl_data.h"
#include "koral_dlg.h"
#include "platform/platform.h"
#include "text_codec.h"

namespace {

std::string OneLine(const std::string& utf8) {
  std::string s = utf8;
  for (char& c : s)
    if (c == '\r' || c == '\n') c = '|';
  return s;
}

}  // namespace

ScriptFrontEnd::ScriptFrontEnd() {
  const char* t = getenv("VARDA_INSTALLER_TRANSCRIPT");
  if (t != nullptr && *t != 0) {
    // If the file cannot be opened, out_ stays stdout, which the destructor leaves open.
    FILE* f = fopen(t, "w");
    if (f != nullptr) out_ = f;
  }
}

ScriptFrontEnd::~ScriptFrontEnd() {
  if (out_ != stdout) fclose(out_);
}

bool ScriptFrontEnd::Load(const std::string& file) {
  std::ifstream in(file);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  return LoadText(ss.str());
}

// Adds to the queues, so a second load continues the first script. Verbs are not checked here;
// NextEvent logs an unknown one when it gets there.
bool ScriptFrontEnd::LoadText(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // Cuts at a '#' anywhere, so paths and labels in a script cannot contain one.
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    size_t b = line.find_first_not_of(' ');
    if (b == std::string::npos) continue;
    line = line.substr(b);
    size_t sp = line.find(' ');
    // The verb ends at the first blank and the rest is kept whole: "answer Install Now" has the
    // argument "Install Now".
    Step s{line.substr(0, sp), sp == std::string::npos ? "" : line.substr(sp + 1)};
    if (s.verb == "answer")
      answers_.push_back(s.arg);
    else
      steps_.push_back(s);
  }
  return true;
}

void ScriptFrontEnd::Log(const std::string& line) {
  fprintf(out_, "%s\n", line.c_str());
  // Flushed line by line because std::_Exit in MessageBox does not promise to write out buffered
  // text.
  fflush(out_);
}

MesgBoxEvent ScriptFrontEnd::MessageBox(const MesgBoxLayout& desc, const char* text,
                                        const char* title, int language) {
  std::string buttons;
  for (int i = 0; i < desc.numButtons; ++i) {
    if (i) buttons += ",";
    buttons += ToDisplayUtf8(desc.buttons[i] ? desc.buttons[i] : "", language);
    // Marks the default button, which counts from 1: "OK*,Cancel".
    if (i + 1 == desc.defaultButton) buttons += "*";
  }
  std::string shown = "BOX [" + ToDisplayUtf8(title, language) + "] " +
                      OneLine(ToDisplayUtf8(text, language)) + " {" + buttons + "}";
  if (answers_.empty()) {
    Log(shown + " => UNANSWERED");
    fflush(out_);
    std::_Exit(4);
  }
  std::string a = answers_.front();
  answers_.pop_front();
  Log(shown + " => " + a);
  // "key 13" and "button 2" are passed on as numbers, without a check against the box. Other
  // answers must equal a button's label as displayed; if none fits, the box gets 27, the Escape
  // key.
  if (a.rfind("key ", 0) == 0) return {MesgBoxEvent::kKey, atoi(a.c_str() + 4)};
  if (a.rfind("button ", 0) == 0) return {MesgBoxEvent::kButton, atoi(a.c_str() + 7)};
  for (int i = 0; i < desc.numButtons; ++i)
    if (desc.buttons[i] != nullptr && ToDisplayUtf8(desc.buttons[i], language) == a)
      return {MesgBoxEvent::kButton, i + 1};
  Log("NO BUTTON " + a);
  return {MesgBoxEvent::kKey, 27};
}

bool ScriptFrontEnd::ChooseFolder(const char* /*start*/, std::string* chosen) {
  if (folder_.empty()) return false;
  // A leading slash marks a POSIX path, which must lie on a known volume; other text is taken as a
  // colon path. The folder stays set for later calls until the next "setf".
  if (folder_[0] == '/') {
    if (!plat::PosixToColon(folder_, chosen)) return false;
  } else {
    *chosen = folder_;
  }
  Log("CHOSE " + *chosen);
  return true;
}

bool ScriptFrontEnd::NextEvent(int waitMs, UiEvent* ev) {
  // A "key" command makes two events: the press, then the release on the next call, before another
  // command is read.
  if (pendingKeyUp_ >= 0) {
    *ev = UiEvent{UiEvent::kKeyUp, 0, pendingKeyUp_, false};
    pendingKeyUp_ = -1;
    return true;
  }
  // After "wait 3" with more commands behind it, three calls return false and count idle_ down to
  // 0, and the fourth takes the next command.
  if (idle_ > 0 || steps_.empty()) {
    if (idle_ > 0) --idle_;
    // With nothing left to do, only a run in progress goes on.
    if (idle_ == 0 && steps_.empty() && ApplData.mainpage != 3) {
      Log("END no more commands");
      *ev = UiEvent{UiEvent::kQuit, 0, 0, false};
      return true;
    }
    // Adds at least 1 so that time passes even when the caller does not wait.
    now_ += static_cast<uint64_t>(waitMs > 0 ? waitMs : 1);
    return false;
  }
  Step s = steps_.front();
  steps_.pop_front();
  Log("> " + s.verb + (s.arg.empty() ? "" : " " + s.arg));
  WindowModel& w = MainWindow();
  auto command = [ev](uint32_t c) {
    *ev = UiEvent{UiEvent::kCommand, c, 0, false};
    return true;
  };
  // A missing or unreadable number is 0, so a bare "radio" means row 0.
  int n = atoi(s.arg.c_str());
  if (s.verb == "ok") return command(FourCC("ok  "));
  if (s.verb == "not") return command(FourCC("not!"));
  if (s.verb == "abrt") return command(FourCC("abrt"));
  if (s.verb == "fldr") return command(FourCC("fldr"));
  if (s.verb == "disk") return command(FourCC("disk"));
  if (s.verb == "cset") {
    // The event carries no number, so the choice is left in the menu control before the command
    // goes out.
    w.at("dpg1", 10).value = n;
    return command(FourCC("cset"));
  }
  if (s.verb == "setf") {
    folder_ = s.arg;
    return command(FourCC("setf"));
  }
  if (s.verb == "radio" && n >= 0 && n < 9) {
    // A row's controls are numbered from 10 + 4 * row: check box, radio button, title, size. Row 2
    // has its radio button at 19 and sends 2103.
    w.at("dpg2", 11 + 4 * n).value = 1;  // a radio button sets itself on a click
    return command(static_cast<uint32_t>(2101 + n));
  }
  if (s.verb == "check" && n >= 0 && n < 9) {
    Control& box = w.at("dpg2", 10 + 4 * n);
    box.value = box.value ? 0 : 1;
    return command(static_cast<uint32_t>(2201 + n));
  }
  if (s.verb == "title" && n >= 0 && n < 9) return command(static_cast<uint32_t>(2301 + n));
  if (s.verb == "key") {
    pendingKeyUp_ = n;
    *ev = UiEvent{UiEvent::kKeyDown, 0, n, false};
    return true;
  }
  if (s.verb == "wait") {
    idle_ = n > 0 ? n : 1;
    return false;
  }
  Log("UNKNOWN " + s.verb);
  return false;
}

void ScriptFrontEnd::Refresh(const WindowModel& model) {
  int page = ApplData.mainpage;
  // lastPage_ starts at -2 so that the first page is logged. A page outside 0 to 3 is neither
  // logged nor remembered.
  if (page != lastPage_ && page >= 0 && page <= 3) {
    lastPage_ = page;
    std::string line = "PAGE " + std::to_string(page);
    if (page == 1) {
      const Control* dir = model.find("dpg1", 14);
      if (dir != nullptr) line += " dir=" + ToDisplayUtf8(dir->text, ApplData.fLanguage);
    }
    Log(line);
  }
  const Control* status = model.find("dpg3", 9);
  if (page == 3 && status != nullptr && status->text != lastStatus_) {
    // An emptied status is remembered but not logged, so the same text coming back after it is
    // logged again.
    lastStatus_ = status->text;
    if (!lastStatus_.empty())
      Log("STATUS " + OneLine(ToDisplayUtf8(lastStatus_, ApplData.fLanguage)));
  }
}
