/*
 * Replaces a file in one step: the new bytes go to a hidden temporary file in the same folder,
 * which is then renamed over the target. SaveTemp creates and locks that file, Commit flushes and
 * renames it, and the destructor deletes it if no commit succeeded. The temporary name carries the
 * process id, so RemoveStaleSaves can clear away files left by processes that have ended. SIGINT,
 * SIGTERM and SIGHUP are blocked from constructor to destructor, so both must run on the same
 * thread.
 */
#include "varda_units/save_temp.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace varda {

namespace {

constexpr const char* kMarker = ".varda-save-";

// "/a" splits into "/" and "a", and "a" alone into "." and "a".
void SplitPath(const std::string& target, std::string* folder, std::string* name) {
  const size_t slash = target.rfind('/');
  *folder = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
  *name = slash == std::string::npos ? target : target.substr(slash + 1);
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// The process id in ".NAME.varda-save-PID-XXXXXX", or 0 when the name is
// not of that form.
pid_t OwnerOf(const std::string& entry, const std::string& prefix) {
  // The shortest tail is 8 characters: one digit, a dash and six random ones.
  if (entry.size() < prefix.size() + 8 || entry.compare(0, prefix.size(), prefix) != 0) return 0;
  const std::string rest = entry.substr(prefix.size());
  const size_t dash = rest.find('-');
  // At most nine digits are accepted, so the sum below cannot overflow a 32-bit pid_t.
  if (dash == 0 || dash == std::string::npos || dash > 9 || rest.size() != dash + 7) return 0;
  pid_t pid = 0;
  for (size_t i = 0; i < dash; ++i) {
    if (rest[i] < '0' || rest[i] > '9') return 0;
    pid = pid * 10 + (rest[i] - '0');
  }
  return pid;
}

}  // namespace

void RemoveStaleSaves(const std::string& target) {
  std::string folder, name;
  SplitPath(target, &folder, &name);
  const std::string prefix = "." + name + kMarker;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* e = ::readdir(dir)) {
    const pid_t pid = OwnerOf(e->d_name, prefix);
    // Files of this process are skipped, since another SaveTemp may be using them.
    if (pid <= 0 || pid == ::getpid()) continue;
    // A live process (or one not ours to ask about) may still be saving.
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
    const std::string path = Join(folder, e->d_name);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st {};
    // A lock still held by someone makes LOCK_NB fail at once, and the file is left alone.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(path.c_str());
    ::close(fd);
  }
  ::closedir(dir);
}

SaveTemp::SaveTemp(const std::string& target) : target_(target) {
  RemoveStaleSaves(target);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &set, &saved_);
  std::string folder, name;
  SplitPath(target, &folder, &name);
  path_ = Join(folder, "." + name + kMarker + std::to_string(::getpid()) + "-XXXXXX");
  // mkostemp replaces the X's in path_ itself, so path_ then holds the real name.
  fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
  if (fd_ >= 0) ::flock(fd_, LOCK_EX);
}

SaveTemp::~SaveTemp() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !path_.empty()) ::unlink(path_.c_str());
  pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}

bool SaveTemp::Commit() {
  if (fd_ < 0) return false;
  // The data must be on disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  bool ok = ::fsync(fd_) == 0;
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  if (ok) ok = std::rename(path_.c_str(), target_.c_str()) == 0;
  committed_ = ok;
  if (ok) {
    // The rename itself reaches the disk with the folder's entry.
    std::string folder, name;
    SplitPath(target_, &folder, &name);
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  return ok;
}

// Keeps the permissions of an existing file and uses 0644 for a new one. An early return leaves
// the old file in place.
bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  SaveTemp temp(path);
  if (!temp.ok()) return false;
  struct stat st {};
  const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  if (::fchmod(temp.fd(), mode) != 0) {
    // mkstemp's owner-only mode stays; the bytes are still saved.
  }
  while (!bytes.empty()) {
    const ssize_t n = ::write(temp.fd(), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return temp.Commit();
}

}  // namespace varda
