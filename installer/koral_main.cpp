/*
 * Runs the installer's window, or starts a privileged copy of the program that does. InstallerMain
 * chooses: a call carrying the marker, or a process allowed to work directly, goes to
 * RunPrivileged, and everything else goes to Relaunch, which waits for its copy. RunPrivileged
 * picks a scripted or a terminal front-end and hands it to RunInstallerWindow, whose loop
 * alternates timer steps and events until the window model's quit flag is set.
 */
#include "koral_main.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "appl_data.h"
#include "koral_dlg.h"
#include "koral_prot.h"
#include "script_front_end.h"
#include "term_front_end.h"

extern char** environ;

const char kRelaunchMarker[] = "VARDA-INSTALLER-PRIVILEGED-RUN-01";
static_assert(sizeof kRelaunchMarker - 1 == 33, "the marker is 33 characters");

// The IDs of the process that was started first: a relaunched copy takes them from its arguments,
// since its own effective IDs are already the privileged ones.
int g_groupid = 0;
int g_userid = 0;

namespace {

constexpr uint64_t kTimerPeriodMs = 500;

std::string FindInPath(const char* program) {
  const char* path = getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    std::string dir =
        dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // An empty PATH entry stands for the current folder; it is passed over, so no tool is taken
    // from there.
    if (!dir.empty()) {
      std::string candidate = dir + "/" + program;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return "";
}

// Starts the privileged copy of this program. The arguments go to the child
// as a vector: no shell ever sees them.
int Relaunch() {
  char exe[4096];
  // readlink writes no terminator, so one byte is held back for the NUL added at n.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return 1;
  exe[n] = 0;
  std::string gid = std::to_string(getegid()), uid = std::to_string(geteuid());
  std::string tool = FindInPath("pkexec");
  std::vector<std::string> args;
  if (!tool.empty()) {
    // The tool drops its own name when it starts the copy, so the marker arrives there as argv[1],
    // the group as argv[2] and the user as argv[3], the order InstallerMain reads.
    args = {tool, exe, kRelaunchMarker, gid, uid};
  } else {
    tool = FindInPath("sudo");
    if (tool.empty()) {
      fprintf(stderr,
              "installer: neither pkexec nor sudo found to run with administrator rights\n");
      return 1;
    }
    args = {tool, "--", exe, kRelaunchMarker, gid, uid};
  }
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must stay unchanged until the spawn is
  // done.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, tool.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return 1;
  // The copy shares this terminal, so the first instance waits for it rather
  // than giving the terminal back to the shell underneath it.
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return 0;
}

int RunPrivileged() {
  const char* ui = getenv("VARDA_INSTALLER_UI");
  if (ui != nullptr && strncmp(ui, "script:", 7) == 0) {
    ScriptFrontEnd fe;
    if (!fe.Load(ui + 7)) {
      fprintf(stderr, "installer: cannot read the command script %s\n", ui + 7);
      return 2;
    }
    return RunInstallerWindow(fe);
  }
  TermFrontEnd fe;
  if (!fe.Open()) {
    fprintf(stderr, "installer: the terminal window needs a terminal\n");
    return 2;
  }
  int rc = RunInstallerWindow(fe);
  fe.Close();
  return rc;
}

}  // namespace

int RunInstallerWindow(FrontEnd& fe) {
  SetFrontEnd(&fe);
  HandleNew();
  uint64_t nextFire = fe.NowMs();  // the first firing at once
  WindowModel& w = MainWindow();
  while (!w.quit) {
    uint64_t now = fe.NowMs();
    if (now >= nextFire) {
      // Set before the step runs and counted from now, so a late firing is not followed by a burst
      // of catch-up firings.
      nextFire = now + kTimerPeriodMs;
      // Milliseconds become ticks of a sixtieth of a second: 500 ms gives 30.
      if (WindowTimerStep(static_cast<uint32_t>(now * 60 / 1000))) QuitApplication();
      continue;
    }
    UiEvent ev;
    // now is below nextFire here, so the wait is at least 1 ms and ends when the timer is due.
    if (!fe.NextEvent(static_cast<int>(nextFire - now), &ev)) continue;
    switch (ev.kind) {
      case UiEvent::kCommand:
        HandleCommand(ev.command);
        break;
      case UiEvent::kKeyDown:
        HandleKey(true, ev.key, ev.commandKey);
        break;
      case UiEvent::kKeyUp:
        HandleKey(false, ev.key, ev.commandKey);
        break;
      case UiEvent::kQuit:
        QuitApplication();
        break;
      default:
        break;
    }
  }
  // The front-end belongs to the caller and may be gone after the return, so the shared pointer
  // must not keep it.
  SetFrontEnd(nullptr);
  DeleteFileBuff();
  return 0;
}

int InstallerMain(int argc, char** argv) {
  if (argc > 3 && strcmp(argv[1], kRelaunchMarker) == 0) {
    g_groupid = atoi(argv[2]);
    g_userid = atoi(argv[3]);
    return RunPrivileged();
  }
  // Already privileged, or told to run the second instance here (tests);
  // VARDA_INSTALLER_DIRECT=0 relaunches even when privileged.
  const char* direct = getenv("VARDA_INSTALLER_DIRECT");
  bool runHere = direct != nullptr && *direct != 0 ? strcmp(direct, "1") == 0 : geteuid() == 0;
  if (runHere) {
    g_groupid = static_cast<int>(getegid());
    g_userid = static_cast<int>(geteuid());
    return RunPrivileged();
  }
  return Relaunch();
}
