// Catalog enumeration and the file operations of the installer's commands.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform.h"
#include "posix_meta.h"

namespace plat {
namespace {

int Err() {
  return ErrnoToMac(errno);
}

std::string Join(const std::string& dir, const std::string& name) {
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

int CopyFileBytes(const std::string& from, const std::string& to, mode_t mode) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Err();
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 07777);
  if (out < 0) {
    int e = Err();
    close(in);
    return e;
  }
  char buf[65536];
  int result = kNoErr;
  for (;;) {
    ssize_t n = read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result = Err();
      break;
    }
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      ssize_t w = write(out, buf + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) {
        result = Err();
        break;
      }
      done += w;
    }
    if (result != kNoErr) break;
  }
  close(in);
  if (close(out) != 0 && result == kNoErr) result = Err();
  return result;
}

// Copies one item and, for a folder, everything in it (side files too, which
// carry the catalog information where the file system has no attributes).
int CopyTree(const std::string& from, const std::string& to) {
  struct stat st {};
  if (lstat(from.c_str(), &st) != 0) return Err();
  int result = kNoErr;
  if (S_ISLNK(st.st_mode)) {
    char target[4096];
    ssize_t n = readlink(from.c_str(), target, sizeof target - 1);
    if (n < 0) return Err();
    target[n] = 0;
    if (symlink(target, to.c_str()) != 0) return Err();
    return kNoErr;
  }
  if (S_ISDIR(st.st_mode)) {
    if (mkdir(to.c_str(), (st.st_mode & 07777) | 0700) != 0) return Err();
    DIR* d = opendir(from.c_str());
    if (d == nullptr) return Err();
    std::vector<std::string> names;
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) {
      int r = CopyTree(Join(from, n), Join(to, n));
      if (r != kNoErr && result == kNoErr) result = r;
    }
    chmod(to.c_str(), st.st_mode & 07777);
  } else if (S_ISREG(st.st_mode)) {
    result = CopyFileBytes(from, to, st.st_mode);
  } else {
    return kIoErr;  // devices and sockets are not installed
  }
  CopyUserXattrs(from, to);
  return result;
}

}  // namespace

Kind ItemKind(const std::string& colon) {
  std::string p;
  if (!ColonToPosix(colon, &p)) return Kind::kNone;
  // A symbolic link is an item of its own, as a link is in the Mac catalog:
  // removing a folder must never reach through one into what it points at.
  struct stat st {};
  if (lstat(p.c_str(), &st) != 0) return Kind::kNone;
  return S_ISDIR(st.st_mode) ? Kind::kFolder : Kind::kFile;
}

bool ListFolder(const std::string& colonFolder, std::vector<CatEntry>* out) {
  out->clear();
  std::string p;
  if (!ColonToPosix(colonFolder, &p)) return false;
  DIR* d = opendir(p.c_str());
  if (d == nullptr) return false;
  std::vector<std::pair<std::string, std::string>> names;  // colon name, POSIX name
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == ".." || IsSideFileName(n)) continue;
    names.emplace_back(n, n);
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  for (const auto& [n, posixName] : names) {
    std::string colon;
    if (!PosixToColon(Join(p, posixName), &colon)) continue;
    struct stat st {};
    CatEntry entry;
    entry.name = colon.substr(colon.find_last_of(':') + 1);
    entry.isFolder = lstat(Join(p, posixName).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    out->push_back(entry);
  }
  return true;
}

int MakeDir(const std::string& colon) {
  std::string p;
  if (!ColonToPosix(colon, &p)) return kNsvErr;
  if (mkdir(p.c_str(), 0777) != 0) return Err();
  return kNoErr;
}

int DeleteItem(const std::string& colon) {
  std::string p;
  if (!ColonToPosix(colon, &p)) return kNsvErr;
  struct stat st {};
  if (lstat(p.c_str(), &st) != 0) return Err();
  int r = S_ISDIR(st.st_mode) ? rmdir(p.c_str()) : unlink(p.c_str());
  if (r != 0) return Err();
  RemoveSideFiles(p);
  unlink(SideFileOf(p, ".rsrc").c_str());
  return kNoErr;
}

int RenameItem(const std::string& colon, const std::string& newName) {
  std::string p;
  if (!ColonToPosix(colon, &p)) return kNsvErr;
  std::string parent = colon.substr(0, colon.find_last_of(':'));
  std::string q;
  if (!ColonToPosix(parent + ":" + newName, &q)) return kNsvErr;
  struct stat st {};
  if (lstat(q.c_str(), &st) == 0) return kDupFNErr;  // HRename does not replace
  if (rename(p.c_str(), q.c_str()) != 0) return Err();
  return kNoErr;
}

int MoveItem(const std::string& colon, const std::string& destFolderColon) {
  std::string p, dir;
  if (!ColonToPosix(colon, &p) || !ColonToPosix(destFolderColon, &dir)) return kNsvErr;
  std::string q = Join(dir, p.substr(p.find_last_of('/') + 1));
  struct stat st {};
  if (lstat(q.c_str(), &st) == 0) return kDupFNErr;
  if (rename(p.c_str(), q.c_str()) != 0) return Err();
  return kNoErr;
}

int CopyObject(const std::string& colon, const std::string& destFolderColon,
               const std::string& newName) {
  std::string p, dir;
  if (!ColonToPosix(colon, &p) || !ColonToPosix(destFolderColon, &dir)) return kNsvErr;
  std::string colonTo = destFolderColon;
  if (colonTo.back() != ':') colonTo.push_back(':');
  colonTo += newName;
  std::string q;
  if (!ColonToPosix(colonTo, &q)) return kNsvErr;
  struct stat st {};
  if (lstat(q.c_str(), &st) == 0) return kDupFNErr;
  int r = CopyTree(p, q);
  CopyCatalogInfo(colon, colonTo);
  return r;
}

int SetDefaultPermission(const std::string& colon) {
  std::string p;
  if (!ColonToPosix(colon, &p)) return kNsvErr;
  struct stat st {};
  if (lstat(p.c_str(), &st) != 0) return Err();
  if (S_ISLNK(st.st_mode)) return kNoErr;
  // The usual install modes rather than 0777: what root installs must not be
  // writable by every local user, who could then change code others run.
  bool exec = S_ISDIR(st.st_mode) || (st.st_mode & 0111) != 0;
  if (chmod(p.c_str(), exec ? 0755 : 0644) != 0) return Err();
  return kNoErr;
}

}  // namespace plat
