/*
 * Replaces a file by writing a locked copy in the same folder and renaming it over the target, and
 * sweeps away copies left by dead processes. The writer resolves links first, since a rename onto
 * a link would replace the link itself. It then sweeps, blocks the stop signals, and goes through
 * mode, write, flush, close and rename in that order; a failed step skips the later ones and
 * removes the copy. The sweep recognises copies by the name the writer builds, so the two must
 * change together.
 */
#include "host/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace host {

namespace {

constexpr const char* kMarker = ".varda-save-";

// The root keeps its slash: "/a" splits into "/" and "a", while "a" alone gets the folder ".".
// join has a matching case, so that no double slash appears.
void splitPath(const std::string& path, std::string* folder, std::string* name) {
  const size_t slash = path.rfind('/');
  *folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  *name = slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// The process id in ".NAME.varda-save-PID-XXXXXX", or 0 when the entry is not
// of that form.
pid_t ownerOf(const std::string& entry, const std::string& prefix) {
  // The shortest valid tail is 8 characters: one digit, a dash and the six that mkostemp fills in.
  if (entry.size() < prefix.size() + 8 || entry.compare(0, prefix.size(), prefix) != 0) return 0;
  const std::string rest = entry.substr(prefix.size());
  const size_t dash = rest.find('-');
  // At most 9 digits are taken, so the sum built below cannot overflow a 32-bit pid_t. The length
  // must be exactly the digits, the dash and six characters.
  if (dash == 0 || dash == std::string::npos || dash > 9 || rest.size() != dash + 7) return 0;
  pid_t pid = 0;
  for (size_t i = 0; i < dash; ++i) {
    if (rest[i] < '0' || rest[i] > '9') return 0;
    pid = pid * 10 + (rest[i] - '0');
  }
  return pid;
}

// The file a link names (a chain of links followed), or path itself.
std::string throughLinks(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
  // A dangling link: write where it points, relative to the link's folder.
  char target[PATH_MAX];
  // readlink does not end the string with a zero, so one byte is kept free for it.
  const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
  if (n <= 0) return path;
  target[n] = 0;
  if (target[0] == '/') return target;
  std::string folder, name;
  splitPath(path, &folder, &name);
  return join(folder, target);
}

// write may take only part of the bytes, so the loop drops what was taken and goes on with the
// rest. A call interrupted by a signal is repeated.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Keeps the stop signals waiting for its lifetime.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &set, &saved_);
  }
  // The earlier mask is put back, not simply unblocked, so a signal the caller had already blocked
  // stays blocked.
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t saved_;
};

}  // namespace

void removeStaleCopies(const std::string& path) {
  std::string folder, name;
  splitPath(throughLinks(path), &folder, &name);
  const std::string prefix = "." + name + kMarker;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* e = ::readdir(dir)) {
    const pid_t pid = ownerOf(e->d_name, prefix);
    if (pid <= 0 || pid == ::getpid()) continue;
    // A live process (or one not ours to ask about) may still be writing.
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
    const std::string copy = join(folder, e->d_name);
    // O_NOFOLLOW refuses a link planted under a matching name, and O_NONBLOCK keeps the open from
    // hanging on a FIFO.
    const int fd = ::open(copy.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st {};
    // The lock is tried without waiting: if another process holds it, the copy is still in use and
    // stays.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(copy.c_str());
    ::close(fd);
  }
  ::closedir(dir);
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  // Reads errno, so it has to run straight after the failing call, before close or unlink can
  // change it.
  auto fail = [&](const char* what) {
    if (error != nullptr) *error = std::string(what) + ": " + std::strerror(errno);
    return false;
  };
  const std::string target = throughLinks(path);
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    if (error != nullptr) *error = "not a regular file";
    return false;
  }
  removeStaleCopies(target);
  std::string folder, name;
  splitPath(target, &folder, &name);
  // Declared before the copy is made, so its destructor lets waiting signals through only after
  // the rename or the unlink below.
  const SignalsHeld held;
  std::string copy = join(folder, "." + name + kMarker + std::to_string(::getpid()) + "-XXXXXX");
  const int fd = ::mkostemp(copy.data(), O_CLOEXEC);
  if (fd < 0) return fail("cannot make a temporary file beside it");
  ::flock(fd, LOCK_EX);
  // mkostemp creates the file with mode 0600, so the wanted bits are set explicitly; fchmod is not
  // subject to the umask.
  bool ok = ::fchmod(fd, exists ? (st.st_mode & 07777) : 0644) == 0;
  if (ok && !writeAll(fd, bytes)) ok = fail("cannot write");
  // The data must be on disk before the rename, or a crash could leave the new name on a file
  // without its contents.
  if (ok && ::fsync(fd) != 0) ok = fail("cannot flush");
  if (::close(fd) != 0 && ok) ok = fail("cannot close");
  if (ok && std::rename(copy.c_str(), target.c_str()) != 0) ok = fail("cannot rename");
  if (!ok) ::unlink(copy.c_str());
  return ok;
}

}  // namespace host
