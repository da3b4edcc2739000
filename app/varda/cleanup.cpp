#include "cleanup.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace fs = std::filesystem;

namespace varda_cli {

namespace {

constexpr const char* kLockName = ".lock";

// The folders the signal handler removes. A slot's path is written before
// it is marked used, and unmarked before the folder goes, so the handler
// only ever reads a complete path.
constexpr int kSlots = 8;
struct Slot {
  std::atomic<bool> used{false};
  pid_t owner = 0;  // a forked child must not remove its parent's folders
  char path[4096] = {};
};
Slot g_slots[kSlots];

// The worker processes a run has started: stopped and waited for before the
// run's folders go, so that none is still writing into them.
constexpr int kChildren = 1024;
std::atomic<pid_t> g_children[kChildren];

const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Removes a folder and what it holds with async-signal-safe calls only
// (openat, getdents64, unlinkat, close): it runs inside a signal handler.
// True when it is gone.
bool removeTreeAt(int parent, const char* name, int depth) {
  if (::unlinkat(parent, name, 0) == 0 || errno == ENOENT) return true;
  if (depth > 16) return false;
  const int dir = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) return false;
  alignas(8) char buffer[2048];
  for (;;) {
    const long n = ::syscall(SYS_getdents64, dir, buffer, sizeof buffer);
    if (n <= 0) break;
    bool removed = false;
    for (long at = 0; at < n;) {
      struct Entry {
        unsigned long long ino;
        long long off;
        unsigned short reclen;
        unsigned char type;
        char name[1];
      };
      const Entry* e = reinterpret_cast<const Entry*>(buffer + at);
      at += e->reclen;
      if (std::strcmp(e->name, ".") == 0 || std::strcmp(e->name, "..") == 0) continue;
      if (removeTreeAt(dir, e->name, depth + 1)) removed = true;
    }
    // Entries removed while reading shift the listing; read it again from the start.
    if (!removed) break;
    ::lseek(dir, 0, SEEK_SET);
  }
  ::close(dir);
  return ::unlinkat(parent, name, AT_REMOVEDIR) == 0;
}

void onSignal(int signal) {
  const int saved = errno;
  const pid_t self = ::getpid();
  // The signal may land on a thread of a library (GLib starts some); then the
  // main thread would go on making files while the folders go. It is handed
  // to the main thread, which stops while the handler runs there (and keeps
  // it pending while it defers signals).
  if (static_cast<pid_t>(::syscall(SYS_gettid)) != self) {
    ::syscall(SYS_tgkill, self, self, signal);
    errno = saved;
    return;
  }
  for (std::atomic<pid_t>& c : g_children)
    if (const pid_t pid = c.load(); pid > 0) ::kill(pid, SIGTERM);
  for (std::atomic<pid_t>& c : g_children)
    if (const pid_t pid = c.load(); pid > 0)
      while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
  for (Slot& s : g_slots)
    if (s.used.load(std::memory_order_acquire) && s.owner == self)
      removeTreeAt(AT_FDCWD, s.path, 0);
  errno = saved;
  // Ends the way the signal would have ended it, so the caller sees which one.
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(signal, &dfl, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal);
}

}  // namespace

void registerChild(pid_t pid) {
  for (std::atomic<pid_t>& c : g_children) {
    pid_t free = 0;
    if (c.compare_exchange_strong(free, pid)) return;
  }
}

void unregisterChild(pid_t pid) {
  for (std::atomic<pid_t>& c : g_children) {
    pid_t mine = pid;
    if (c.compare_exchange_strong(mine, 0)) return;
  }
}

namespace {

bool lockIsFree(const fs::path& folder) {
  const int fd = ::open((folder / kLockName).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return errno == ENOENT;  // killed before it took the lock
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

}  // namespace

void installCleanupHandlers() {
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  // The other cleanup signals wait while one is handled.
  for (int s : kSignals) sigaddset(&sa.sa_mask, s);
  for (int s : kSignals) {
    struct sigaction old {};
    // A signal the caller chose to ignore (nohup) stays ignored.
    if (::sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(s, &sa, nullptr);
  }
}

OwnedFolder::OwnedFolder(const fs::path& parent, const std::string& prefix) : owner_(::getpid()) {
  std::string name = (parent / (prefix + std::to_string(owner_) + "-XXXXXX")).string();
  if (name.size() >= sizeof g_slots[0].path) throw std::runtime_error(name + ": path too long");
  // Between mkdtemp and the slot being marked, a signal must not leave the folder behind.
  DeferSignals defer;
  if (::mkdtemp(name.data()) == nullptr)
    throw std::runtime_error(name + ": cannot be made (" + std::strerror(errno) + ")");
  path_ = fs::absolute(name);
  for (int i = 0; i < kSlots && slot_ < 0; ++i) {
    if (g_slots[i].used.load()) continue;
    std::strncpy(g_slots[i].path, path_.c_str(), sizeof g_slots[i].path - 1);
    g_slots[i].owner = owner_;
    g_slots[i].used.store(true, std::memory_order_release);
    slot_ = i;
  }
  lockFd_ = ::open((path_ / kLockName).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (lockFd_ >= 0) ::flock(lockFd_, LOCK_EX);
}

OwnedFolder::~OwnedFolder() {
  if (::getpid() != owner_) {  // a forked copy of this object
    if (lockFd_ >= 0) ::close(lockFd_);
    return;
  }
  // A signal waits until the folder is gone: ending in the middle of the
  // removal would leave part of it.
  DeferSignals defer;
  if (slot_ >= 0) g_slots[slot_].used.store(false, std::memory_order_release);
  std::error_code ec;
  fs::remove_all(path_, ec);
  if (lockFd_ >= 0) ::close(lockFd_);
}

void removeStale(const fs::path& parent, const std::string& prefix) {
  std::error_code ec;
  for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    // <prefix><pid>-XXXXXX
    const size_t dash = name.find('-', prefix.size());
    if (dash == std::string::npos || dash == prefix.size() || name.size() != dash + 7) continue;
    const std::string digits = name.substr(prefix.size(), dash - prefix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    if (pid <= 0 || pid == ::getpid()) continue;
    // Alive, or not ours to ask about: left alone.
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
    std::error_code dirEc;
    if (!it->is_directory(dirEc) || it->is_symlink(dirEc) || !lockIsFree(it->path())) continue;
    std::error_code removeEc;
    fs::remove_all(it->path(), removeEc);
  }
}

DeferSignals::DeferSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kSignals) sigaddset(&set, s);
  ::sigprocmask(SIG_BLOCK, &set, &saved_);
}

DeferSignals::~DeferSignals() {
  ::sigprocmask(SIG_SETMASK, &saved_, nullptr);
}

}  // namespace varda_cli
