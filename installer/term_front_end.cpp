/*
 * Shows the installer's window in a text terminal. Open saves the terminal settings and turns on
 * raw mode, Refresh repaints the screen from the window model, NextEvent turns a key into an event
 * that depends on the current page, and Close puts the settings back. MessageBox runs its own key
 * loop and leaves its frame in box_ for Draw to paint below the page. Open must succeed first,
 * since ChooseFolder goes back to the saved settings while a path is typed.
 */
#include "term_front_end.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "appl_data.h"
#include "koral_dlg.h"
#include "text_codec.h"

namespace {

// ReadKey returns these in the same int as plain characters, so a control byte of the same value
// counts as that key.
constexpr int kKeyUp = 30, kKeyDown = 31, kPageUp = 11, kPageDown = 12, kEnter = 3;

// write may take just part of the text, so it is repeated for the rest; on an error the remainder
// is dropped.
void Put(const std::string& s) {
  size_t done = 0;
  while (done < s.size()) {
    ssize_t n = write(STDOUT_FILENO, s.data() + done, s.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

// The texts break lines with '\r'; each becomes a new terminal line with the two-blank indent of
// the pages.
std::string Lines(const std::string& s) {
  std::string out;
  for (char c : s) out += (c == '\r') ? std::string("\r\n  ") : std::string(1, c);
  return out;
}

}  // namespace

bool TermFrontEnd::Open() {
  if (!isatty(STDIN_FILENO)) return false;
  if (tcgetattr(STDIN_FILENO, &saved_) != 0) return false;
  termios raw = saved_;
  // Without ICANON keys arrive before Return is pressed, and without ECHO they do not spoil the
  // drawing. ISIG is left alone, so Ctrl-C still interrupts.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  // Return must arrive as '\r' rather than be turned into '\n', and Ctrl-S and Ctrl-Q must not
  // stop the output.
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
  // With both at 0 a read returns at once even when no byte is there; the waiting is left to poll
  // in ReadKey.
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return false;
  open_ = true;
  Put("\x1b[?25l");
  return true;
}

void TermFrontEnd::Close() {
  // Does nothing unless Open succeeded, because saved_ would hold no settings to restore; a second
  // call has no effect either.
  if (!open_) return;
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  Put("\x1b[?25h\r\n");
  open_ = false;
}

uint64_t TermFrontEnd::NowMs() {
  using namespace std::chrono;
  // A steady clock, so setting the system time does not disturb measured intervals.
  return static_cast<uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::string TermFrontEnd::Disp(const std::string& bytes) const {
  return ToDisplayUtf8(bytes, ApplData.fLanguage);
}

// Gives -1 when no key comes within waitMs, when reading fails, or when an escape sequence is not
// one it knows. Callers treat all three as no key.
int TermFrontEnd::ReadKey(int waitMs) {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  if (poll(&p, 1, waitMs) <= 0) return -1;
  unsigned char c;
  if (read(STDIN_FILENO, &c, 1) != 1) return -1;
  if (c == '\r' || c == '\n') return 13;
  if (c != 27) return c;
  // An escape sequence follows at once; a lone Escape does not.
  unsigned char seq[4] = {0, 0, 0, 0};
  pollfd q{STDIN_FILENO, POLLIN, 0};
  // Up arrives as the bytes Escape, '[', 'A'. If nothing follows within 40 ms, the key was Escape
  // itself.
  if (poll(&q, 1, 40) <= 0 || read(STDIN_FILENO, &seq[0], 1) != 1) return 27;
  // Another character after Escape is used up and the pair counts as Escape.
  if (seq[0] != '[' && seq[0] != 'O') return 27;
  if (read(STDIN_FILENO, &seq[1], 1) != 1) return 27;
  switch (seq[1]) {
    case 'A':
      return kKeyUp;
    case 'B':
      return kKeyDown;
    case 'M':
      return kEnter;  // keypad Enter
    case '5':
    case '6':
      // Page Up is Escape, '[', '5', '~'; the closing '~' is read here so that it does not turn up
      // as the next key.
      if (read(STDIN_FILENO, &seq[2], 1) == 1 && seq[2] == '~')
        return seq[1] == '5' ? kPageUp : kPageDown;
      return -1;
    default:
      return -1;
  }
}

void TermFrontEnd::Draw(const WindowModel& m) {
  std::string s = "\x1b[H\x1b[2J";
  // A control that is missing or hidden reads as empty text, so the pages can be built without
  // checking for it.
  auto text = [&m](const char(&sig)[5], int num) -> std::string {
    const Control* c = m.find(sig, num);
    return c != nullptr && c->visible ? c->text : std::string();
  };
  int page = ApplData.mainpage;
  s += "=== VARDA Installer ===\r\n\r\n";
  if (page == 0) {
    std::string cover = text("dpg0", 7);
    s += cover.empty() ? "  (cover)\r\n" : "  [" + cover + "]\r\n";
  } else if (page == 1) {
    const Control* menu = m.find("dpg1", 10);
    s += "  Install set:\r\n";
    if (menu != nullptr)
      for (size_t i = 0; i < menu->menu.size(); ++i)
        s += std::string(static_cast<int>(i) + 1 == menu->value ? "   > " : "     ") +
             Disp(menu->menu[i]) + "\r\n";
    s += "\r\n  " + Lines(Disp(text("dpg1", 11))) + "\r\n\r\n";
    s += "  Install Disk: " + Disp(text("dpg1", 13)) + "\r\n";
    s += "  Install Directory: " + Disp(text("dpg1", 14)) + "\r\n";
    s += "  " + text("dpg1", 12) +
         (m.find("dpg1", 18) && m.find("dpg1", 18)->visible ? "  (locked)" : "") + "\r\n";
    s += "\r\n  [n] next set  [f] next folder  [d] next disk  [s] choose folder\r\n";
  } else if (page == 2) {
    for (int r = 0; r < 9; ++r) {
      // Four controls a row: row 3 has its check box at 22, radio button at 23, title at 24 and
      // size at 25.
      int base = 10 + 4 * r;
      const Control* check = m.find("dpg2", base);
      const Control* radio = m.find("dpg2", base + 1);
      const Control* title = m.find("dpg2", base + 2);
      if (title == nullptr || !title->visible) {
        // An unused row still takes a line, so what stands below the list does not move.
        s += "\r\n";
        continue;
      }
      // A visible check box goes before a radio button; a row with neither gets blanks of the same
      // width.
      std::string mark = (check && check->visible)   ? (check->value ? "[x]" : "[ ]")
                         : (radio && radio->visible) ? (radio->value ? "(*)" : "( )")
                                                     : "   ";
      std::string line = "  " + mark + " " + Disp(title->text);
      const Control* size = m.find("dpg2", base + 3);
      if (size != nullptr && !size->text.empty()) line += "  " + size->text;
      s += title->inverse ? "\x1b[7m" + line + "\x1b[0m\r\n" : line + "\r\n";
    }
    s += "\r\n  " + Lines(Disp(text("dpg2", 8))) + "\r\n";
    s += "  " + text("dpg2", 9) + "\r\n";
    s += "\r\n  [Space] check  [Up/Down] select  [PgUp/PgDn] scroll\r\n";
  } else if (page == 3) {
    s += "  " + Lines(Disp(text("dpg3", 7))) + "\r\n\r\n";
    s += "  " + Disp(text("dpg3", 9)) + "\r\n";
    const Control* bar = m.find("dpg3", 10);
    int pct = bar != nullptr ? bar->value : 0;
    // Twenty cells of 5 percent each: 47 gives 9 '#' and 11 '.'. The value has to stay within 0 to
    // 100, since both counts are cast to an unsigned type.
    s += "  [" + std::string(static_cast<size_t>(pct / 5), '#') +
         std::string(static_cast<size_t>(20 - pct / 5), '.') + "] " + std::to_string(pct) +
         "%\r\n\r\n  [a] Abort\r\n";
  }
  const Control* progress = m.find("dlog", 4);
  if (progress != nullptr && progress->visible) s += "\r\n  Searching...\r\n";
  if (page <= 2) s += "\r\n  [Return] OK   [Esc] Cancel\r\n";
  s += box_;
  Put(s);
}

void TermFrontEnd::Refresh(const WindowModel& model) {
  Draw(model);
}

// Blocks until a key comes. With three buttons, '1' to '3' choose a button by its number; any
// other key is handed back as a key, leaving its meaning to the caller.
MesgBoxEvent TermFrontEnd::MessageBox(const MesgBoxLayout& desc, const char* text,
                                      const char* title, int language) {
  std::string b = "\r\n+-- " + ToDisplayUtf8(title, language) + " --\r\n| " +
                  Lines(ToDisplayUtf8(text, language)) + "\r\n|\r\n| ";
  for (int i = 0; i < desc.numButtons; ++i) {
    std::string label = ToDisplayUtf8(desc.buttons[i] ? desc.buttons[i] : "", language);
    b += std::to_string(i + 1) + ":" + (i + 1 == desc.defaultButton ? "<" + label + ">" : label) +
         "  ";
  }
  b += "\r\n+--\r\n";
  // Stored before Draw, which appends it to the page, and cleared once a key is in so that the
  // next repaint shows the page alone.
  box_ = b;
  Draw(MainWindow());
  int key;
  do {
    key = ReadKey(1000);
  } while (key < 0);
  box_.clear();
  if (key >= '1' && key < '1' + desc.numButtons) return {MesgBoxEvent::kButton, key - '0'};
  return {MesgBoxEvent::kKey, key};
}

bool TermFrontEnd::ChooseFolder(const char* start, std::string* chosen) {
  // Line mode with echo comes back here so that the user can see and edit the path.
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  Put("\x1b[?25h\r\nFolder (colon path) [" + Disp(start) + "]: ");
  char buf[1024];
  bool ok = fgets(buf, sizeof buf, stdin) != nullptr;
  // Builds the same raw mode as Open, and does so before the result is checked, so a failed read
  // does not leave the terminal in line mode. The two places must agree.
  termios raw = saved_;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  Put("\x1b[?25l");
  if (!ok) return false;
  std::string s = buf;
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  // An empty line means no choice; chosen is left unchanged.
  if (s.empty()) return false;
  *chosen = FromDisplayUtf8(s, ApplData.fLanguage);
  return true;
}

bool TermFrontEnd::NextEvent(int waitMs, UiEvent* ev) {
  // Return, Enter and Escape are reported as a press and, on the next call, a release. The arrow
  // and page keys give a press alone.
  if (pendingKeyUp_ >= 0) {
    *ev = UiEvent{UiEvent::kKeyUp, 0, pendingKeyUp_, false};
    pendingKeyUp_ = -1;
    return true;
  }
  int key = ReadKey(waitMs);
  if (key < 0) return false;
  int page = ApplData.mainpage;
  auto command = [ev](uint32_t c) {
    *ev = UiEvent{UiEvent::kCommand, c, 0, false};
    return true;
  };
  WindowModel& w = MainWindow();
  if (key == 13 || key == kEnter || key == 27) {
    pendingKeyUp_ = key;
    *ev = UiEvent{UiEvent::kKeyDown, 0, key, false};
    return true;
  }
  if (page == 1) {
    if (key == 'n') {
      Control& menu = w.at("dpg1", 10);
      // Steps through the sets and wraps round: with a maximum of 3, 2 becomes 3 and 3 becomes 1.
      // An empty menu is left alone, as the remainder by 0 is undefined.
      if (menu.maximum > 0) menu.value = menu.value % menu.maximum + 1;
      return command(FourCC("cset"));
    }
    if (key == 'f') return command(FourCC("fldr"));
    if (key == 'd') return command(FourCC("disk"));
    if (key == 's') return command(FourCC("setf"));
  }
  if (page == 3 && key == 'a') return command(FourCC("abrt"));
  if (page == 2 && key == ' ') {
    // Space acts on the first visible row whose title is inverse. In row 4 that toggles check box
    // 26 and sends 2205, or, if the box is hidden, sets radio button 27 and sends 2105.
    for (int r = 0; r < 9; ++r) {
      const Control* title = w.find("dpg2", 12 + 4 * r);
      if (title == nullptr || !title->visible || !title->inverse) continue;
      Control& check = w.at("dpg2", 10 + 4 * r);
      if (check.visible) {
        check.value = check.value ? 0 : 1;
        return command(static_cast<uint32_t>(2201 + r));
      }
      w.at("dpg2", 11 + 4 * r).value = 1;
      return command(static_cast<uint32_t>(2101 + r));
    }
    return false;
  }
  if (key == kKeyUp || key == kKeyDown || key == kPageUp || key == kPageDown) {
    *ev = UiEvent{UiEvent::kKeyDown, 0, key, false};
    return true;
  }
  // A key with no meaning on this page looks to the caller like a wait that ran out.
  return false;
}
