// Nothing a run makes for itself outlives it: its profile folder and the
// folder its pages are written into before they take their names are
// removed when the run ends, fails, or is stopped by SIGINT, SIGTERM or
// SIGHUP. A run killed outright (SIGKILL, a crash) cannot clean up, so each
// such folder carries its owner's process id in its name and a lock the
// owner holds: a later run removes the folders whose owner is provably gone.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace varda_cli {

// Installs the handlers for SIGINT, SIGTERM and SIGHUP: they remove every
// OwnedFolder still alive, then the process ends by the same signal.
void installCleanupHandlers();

// <parent>/<prefix><pid>-XXXXXX, made and locked at construction, removed
// with everything in it at destruction or on one of the signals above.
class OwnedFolder {
 public:
  // Throws std::runtime_error when the folder cannot be made.
  OwnedFolder(const std::filesystem::path& parent, const std::string& prefix);
  ~OwnedFolder();
  OwnedFolder(const OwnedFolder&) = delete;
  OwnedFolder& operator=(const OwnedFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  pid_t owner_;
  int slot_ = -1;
  int lockFd_ = -1;
};

// A worker process the run started: on a stop signal it is sent SIGTERM and
// waited for before the run's folders go. Unregister it once reaped.
void registerChild(pid_t pid);
void unregisterChild(pid_t pid);

// Removes the folders <parent>/<prefix><pid>-XXXXXX of runs that ended
// without cleaning up: the process is gone and nobody holds the lock.
void removeStale(const std::filesystem::path& parent, const std::string& prefix);

// Blocks SIGINT, SIGTERM and SIGHUP while alive, so that a step of several
// renames is not cut in the middle; a signal that came meanwhile is handled
// when it ends.
class DeferSignals {
 public:
  DeferSignals();
  ~DeferSignals();
  DeferSignals(const DeferSignals&) = delete;
  DeferSignals& operator=(const DeferSignals&) = delete;

 private:
  sigset_t saved_;
};

}  // namespace varda_cli
