// Copying, removing and moving whole items. The installer runs as root, so
// none of these ever passes through a symbolic link: an item that is a link is
// copied, removed or moved as the link itself, and a walk opens each folder
// relative to its parent with O_NOFOLLOW, so a folder swapped for a link while
// the walk runs is not entered either. Links in the folders leading to an item
// are followed as usual (a plug-ins folder may well be a link to another disk).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform.h"
#include "posix_meta.h"

namespace plat {
namespace {

int Err() {
  return ErrnoToMac(errno);
}

// Closes a descriptor when it goes out of scope.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  bool ok() const { return fd >= 0; }
};

int OpenFolderAt(int parent, const char* name) {
  return openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The names in an open folder, in byte order; "." and ".." left out.
bool NamesIn(int folder, std::vector<std::string>* names) {
  names->clear();
  int dup = fcntl(folder, F_DUPFD_CLOEXEC, 0);
  if (dup < 0) return false;
  DIR* d = fdopendir(dup);
  if (d == nullptr) {
    close(dup);
    return false;
  }
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names->push_back(n);
  }
  closedir(d);
  std::sort(names->begin(), names->end());
  return true;
}

void CopyXattrsFd(int from, int to) {
  char names[4096];
  ssize_t len = flistxattr(from, names, sizeof names);
  for (ssize_t i = 0; i < len;) {
    const char* name = names + i;
    size_t nlen = strnlen(name, static_cast<size_t>(len - i));
    if (strncmp(name, "user.", 5) == 0) {
      char value[1024];
      ssize_t vlen = fgetxattr(from, name, value, sizeof value);
      if (vlen >= 0) fsetxattr(to, name, value, static_cast<size_t>(vlen), 0);
    }
    i += static_cast<ssize_t>(nlen) + 1;
  }
}

int CopyBytes(int in, int out) {
  char buf[65536];
  for (;;) {
    ssize_t n = read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Err();
    if (n == 0) return kNoErr;
    for (ssize_t done = 0; done < n;) {
      ssize_t w = write(out, buf + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return Err();
      done += w;
    }
  }
}

// Copies the item name of folder from as newName into folder to: a link as a
// link, a folder with everything in it (side files too, which carry the
// catalog information where the file system has no attributes).
int CopyAt(int from, const std::string& name, int to, const std::string& newName) {
  struct stat st {};
  if (fstatat(from, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Err();
  if (S_ISLNK(st.st_mode)) {
    char target[4096];
    ssize_t n = readlinkat(from, name.c_str(), target, sizeof target - 1);
    if (n < 0) return Err();
    target[n] = 0;
    return symlinkat(target, to, newName.c_str()) == 0 ? kNoErr : Err();
  }
  if (S_ISDIR(st.st_mode)) {
    Fd src(OpenFolderAt(from, name.c_str()));
    if (!src.ok()) return Err();
    if (mkdirat(to, newName.c_str(), 0700) != 0) return Err();
    Fd dst(OpenFolderAt(to, newName.c_str()));
    if (!dst.ok()) return Err();
    std::vector<std::string> names;
    if (!NamesIn(src.fd, &names)) return Err();
    int result = kNoErr;
    for (const std::string& n : names) {
      int r = CopyAt(src.fd, n, dst.fd, n);
      if (r != kNoErr && result == kNoErr) result = r;
    }
    CopyXattrsFd(src.fd, dst.fd);
    fchmod(dst.fd, st.st_mode & 07777);
    return result;
  }
  if (!S_ISREG(st.st_mode)) return kIoErr;  // devices and sockets are not installed
  Fd in(openat(from, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!in.ok()) return Err();
  Fd out(openat(to, newName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!out.ok()) return Err();
  int result = CopyBytes(in.fd, out.fd);
  CopyXattrsFd(in.fd, out.fd);
  fchmod(out.fd, st.st_mode & 07777);
  if (close(out.fd) != 0 && result == kNoErr) result = Err();
  out.fd = -1;
  return result;
}

// Removes everything inside an open folder; files are reported first.
int EmptyFolder(int folder, const std::string& colon, const FileCallback& onFile) {
  std::vector<std::string> names;
  if (!NamesIn(folder, &names)) return Err();
  int result = kNoErr;
  for (const std::string& n : names) {
    struct stat st {};
    if (fstatat(folder, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    std::string itemColon = colon + ":" + ColonNameOf(n);
    int r = kNoErr;
    if (S_ISDIR(st.st_mode)) {
      Fd sub(OpenFolderAt(folder, n.c_str()));
      if (sub.ok())
        r = EmptyFolder(sub.fd, itemColon, onFile);
      else
        r = Err();
      if (r == kNoErr && unlinkat(folder, n.c_str(), AT_REMOVEDIR) != 0) r = Err();
    } else {
      if (onFile && !IsSideFileName(n)) onFile(itemColon);
      if (unlinkat(folder, n.c_str(), 0) != 0) r = Err();
    }
    if (r != kNoErr && result == kNoErr) result = r;
  }
  return result;
}

bool SplitParent(const std::string& colon, std::string* parentPosix, std::string* name) {
  std::string p;
  if (!ColonToPosix(colon, &p)) return false;
  size_t slash = p.find_last_of('/');
  if (slash == std::string::npos || slash + 1 == p.size()) return false;  // a volume root
  *parentPosix = slash == 0 ? "/" : p.substr(0, slash);
  *name = p.substr(slash + 1);
  return true;
}

int OpenParent(const std::string& colon, std::string* name) {
  std::string parent;
  if (!SplitParent(colon, &parent, name)) {
    errno = EINVAL;
    return -1;
  }
  return open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

std::string SideName(const std::string& name, const char* suffix) {
  return "." + name + suffix;
}

}  // namespace

bool IsLink(const std::string& colon) {
  std::string p;
  struct stat st {};
  return ColonToPosix(colon, &p) && lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

int CopyObject(const std::string& colon, const std::string& destFolderColon,
               const std::string& newName) {
  std::string name, dir;
  Fd from(OpenParent(colon, &name));
  if (!from.ok() || !ColonToPosix(destFolderColon, &dir)) return kNsvErr;
  Fd to(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!to.ok()) return Err();
  std::string posixNew = ColonToPosixName(newName);
  struct stat st {};
  if (fstatat(to.fd, posixNew.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return kDupFNErr;
  int r = CopyAt(from.fd, name, to.fd, posixNew);
  std::string colonTo = destFolderColon;
  if (colonTo.back() != ':') colonTo.push_back(':');
  CopyCatalogInfo(colon, colonTo + newName);
  return r;
}

int RemoveTree(const std::string& colon, const FileCallback& onFile) {
  std::string name;
  Fd parent(OpenParent(colon, &name));
  if (!parent.ok()) return Err();
  struct stat st {};
  if (fstatat(parent.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Err();
  int r = kNoErr;
  if (S_ISDIR(st.st_mode)) {
    Fd self(OpenFolderAt(parent.fd, name.c_str()));
    if (!self.ok()) return Err();
    r = EmptyFolder(self.fd, colon, onFile);
    if (r == kNoErr && unlinkat(parent.fd, name.c_str(), AT_REMOVEDIR) != 0) r = Err();
  } else {
    if (onFile) onFile(colon);
    if (unlinkat(parent.fd, name.c_str(), 0) != 0) r = Err();
  }
  if (r == kNoErr) {
    unlinkat(parent.fd, SideName(name, ".varda-meta").c_str(), 0);
    unlinkat(parent.fd, SideName(name, ".rsrc").c_str(), 0);
  }
  return r;
}

int MoveItemTo(const std::string& colon, const std::string& toColon) {
  std::string name, toName;
  Fd from(OpenParent(colon, &name));
  Fd to(OpenParent(toColon, &toName));
  if (!from.ok() || !to.ok()) return kNsvErr;
  struct stat st {};
  if (fstatat(from.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Err();
  // What the item replaces steps aside first and goes only once the item is
  // in its place; when the move fails it comes back.
  std::string aside;
  if (fstatat(to.fd, toName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    for (int n = 0; aside.empty() && n < 100; ++n) {
      std::string candidate = "." + toName + ".varda-replaced" + (n ? std::to_string(n) : "");
      if (renameat2(to.fd, toName.c_str(), to.fd, candidate.c_str(), RENAME_NOREPLACE) == 0)
        aside = candidate;
      else if (errno != EEXIST)
        return Err();
    }
    if (aside.empty()) return kDupFNErr;
  }
  if (renameat2(from.fd, name.c_str(), to.fd, toName.c_str(), RENAME_NOREPLACE) != 0) {
    int e = Err();
    if (!aside.empty()) renameat2(to.fd, aside.c_str(), to.fd, toName.c_str(), RENAME_NOREPLACE);
    return e;
  }
  // The catalog information travels with the item.
  unlinkat(to.fd, SideName(toName, ".varda-meta").c_str(), 0);
  renameat(from.fd, SideName(name, ".varda-meta").c_str(), to.fd,
           SideName(toName, ".varda-meta").c_str());
  if (!aside.empty()) {
    std::string folder = toColon.substr(0, toColon.find_last_of(':'));
    RemoveTree(folder + ":" + ColonNameOf(aside), nullptr);
  }
  return kNoErr;
}

}  // namespace plat
