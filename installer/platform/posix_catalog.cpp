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
  MarkMadeByInstaller(colon);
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
