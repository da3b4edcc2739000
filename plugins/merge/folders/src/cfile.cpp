/*
 * Wraps a POSIX file descriptor for whole-file reading and writing, and lists a folder's entries
 * in a fixed order. CFile needs a successful Open before Read, Write, SetFPos or Sync; these fail
 * while it is closed.
 */
#include "merge_folders/cfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace varda {

bool CFile::Open(Mode mode) {
  Close();
  // O_NONBLOCK keeps the open from waiting on a pipe without a writer; the type check below then
  // rejects it.
  int flags = mode == kRead ? (O_RDONLY | O_NONBLOCK) : (O_WRONLY | O_CREAT | O_TRUNC);
  int fd = ::open(path_.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

// Rewinds first, so it returns the whole file wherever the position was. After a read error,
// contents may hold the part read so far.
bool CFile::Read(std::string& contents) {
  contents.clear();
  if (fd_ < 0 || !SetFPos(0)) return false;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    contents.append(buf, static_cast<size_t>(n));
  }
  return true;
}

bool CFile::Write(const void* bytes, size_t length) {
  if (fd_ < 0) return false;
  const char* p = static_cast<const char*>(bytes);
  // write may take fewer bytes than asked, so the loop goes on with the rest.
  while (length > 0) {
    ssize_t n = ::write(fd_, p, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    length -= static_cast<size_t>(n);
  }
  return true;
}

bool CFile::SetFPos(int64_t position) {
  return fd_ >= 0 && ::lseek(fd_, static_cast<off_t>(position), SEEK_SET) >= 0;
}

// Uses the open descriptor, else the path; -1 means failure.
int64_t CFile::GetLength() const {
  struct stat st {};
  if (fd_ >= 0 ? fstat(fd_, &st) != 0 : ::stat(path_.c_str(), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool CFile::Sync() {
  return fd_ >= 0 && ::fsync(fd_) == 0;
}

void CFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool CFile::Remove() {
  Close();
  return ::unlink(path_.c_str()) == 0;
}

// Reads the folder completely here, so Next works on a snapshot; an unreadable folder gives no
// entries.
CMacFileIterator::CMacFileIterator(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (dirent* d = ::readdir(dir)) {
    std::string name = d->d_name;
    if (name == "." || name == "..") continue;
    std::string full = folder + "/" + name;
    struct stat ls {};
    if (::lstat(full.c_str(), &ls) != 0) continue;
    Entry e;
    e.name = std::move(name);
    e.isLink = S_ISLNK(ls.st_mode);
    // For a link the type comes from its target, while isLink still tells that it is one.
    struct stat st = ls;
    if (e.isLink && ::stat(full.c_str(), &st) != 0) continue;  // a dangling link
    if (S_ISDIR(st.st_mode)) {
      e.isFolder = true;
    } else if (!S_ISREG(st.st_mode)) {
      continue;
    }
    entries_.push_back(std::move(e));
  }
  ::closedir(dir);
  // Byte order, so "Z" sorts before "a".
  std::sort(entries_.begin(), entries_.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
}

bool CMacFileIterator::Next(Entry& entry) {
  if (next_ >= entries_.size()) return false;
  entry = entries_[next_++];
  return true;
}

}  // namespace varda
