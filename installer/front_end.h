// What a front-end (terminal, scripted) does for the installer: answer message
// boxes, choose folders, deliver the window's events and show its controls.
#pragma once

#include <cstdint>
#include <string>

struct WindowModel;

struct MesgBoxLayout {
  int windowId = 1010;  // "1010" to "1013"
  int numButtons = 1;   // buttons shown, left to right
  const char* buttons[4] = {nullptr, nullptr, nullptr, nullptr};
  int results[4] = {0, 0, 0, 0};
  int defaultButton = 1;  // 1 to 4
  int cancelButton = 0;   // 0: none
  int icon = 1;           // 0 stop icon, 1 note icon
};

// What ended a message box's wait: a button (1 to 4) or a key (13, 3, 27...).
struct MesgBoxEvent {
  enum Kind { kButton, kKey, kClosed } kind = kClosed;
  int value = 0;
};

// A four-character code as the installer's commands use them ('ok  ').
constexpr uint32_t FourCC(const char (&s)[5]) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(s[0])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(s[1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(s[2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(s[3]));
}

struct UiEvent {
  enum Kind { kNone, kCommand, kKeyDown, kKeyUp, kQuit } kind = kNone;
  uint32_t command = 0;  // four-character code or a list command 2101 to 2309
  int key = 0;           // character code
  bool commandKey = false;
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Shows a modal box; returns what ended it. Called again after a key the box ignores.
  virtual MesgBoxEvent MessageBox(const MesgBoxLayout& desc, const char* text, const char* title,
                                  int language) = 0;
  // The platform's choose-folder dialog; the result is a colon path.
  virtual bool ChooseFolder(const char* start, std::string* chosen) = 0;
  // Waits at most waitMs for an event of the main window.
  virtual bool NextEvent(int waitMs, UiEvent* ev) = 0;
  // The window's controls changed; show them.
  virtual void Refresh(const WindowModel& model) = 0;
  // Milliseconds of the clock the step timer runs on.
  virtual uint64_t NowMs() = 0;
};

// The front-end in use; null means message boxes answer 0 (no window).
FrontEnd* CurrentFrontEnd();
void SetFrontEnd(FrontEnd* fe);
