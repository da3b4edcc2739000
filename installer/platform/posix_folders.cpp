// Folder variables and the base folder.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform.h"

namespace plat {
namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v == nullptr ? std::string() : std::string(v);
}

std::string Home() {
  std::string h = Env("HOME");
  return h.empty() ? "/root" : h;
}

std::string XdgDir(const char* var, const char* fallback) {
  std::string v = Env(var);
  return v.empty() || v[0] != '/' ? Home() + "/" + fallback : v;
}

// A user folder of user-dirs.dirs (XDG_DESKTOP_DIR="$HOME/Desktop").
std::string UserDir(const char* key, const char* fallback) {
  std::ifstream in(XdgDir("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
  std::string line;
  std::string prefix = std::string(key) + "=\"";
  while (std::getline(in, line)) {
    if (line.rfind(prefix, 0) != 0) continue;
    std::string v = line.substr(prefix.size());
    if (!v.empty() && v.back() == '"') v.pop_back();
    if (v.rfind("$HOME", 0) == 0) v = Home() + v.substr(5);
    if (!v.empty() && v[0] == '/') return v;
  }
  return Home() + "/" + fallback;
}

bool MakeDirs(const std::string& p) {
  std::string cur;
  for (size_t i = 1; i <= p.size(); ++i) {
    if (i == p.size() || p[i] == '/') {
      cur = p.substr(0, i);
      struct stat st {};
      if (stat(cur.c_str(), &st) != 0 && mkdir(cur.c_str(), 0755) != 0) return false;
    }
  }
  return true;
}

}  // namespace

// The Mac folders have no single counterpart on Linux; each letter names the
// folder that serves the same purpose. System folders stand for the system
// domain, XDG folders for the user domain.
std::string FolderForLetter(char letter, bool create) {
  std::string data = XdgDir("XDG_DATA_HOME", ".local/share");
  std::string config = XdgDir("XDG_CONFIG_HOME", ".config");
  std::string p;
  switch (letter) {
    case 'S':
      p = "/etc";
      break;  // system folder
    case 'D':
      p = UserDir("XDG_DESKTOP_DIR", "Desktop");
      break;  // desktop
    case 'T':
      p = data + "/Trash/files";
      break;  // trash
    case 'Z':
      p = data + "/Trash";
      break;  // where trash is emptied
    case 'P':
      p = "/var/spool/cups";
      break;  // print monitor documents
    case 'U':
      p = config + "/autostart";
      break;  // startup items
    case 'W':
      p = config + "/shutdown";
      break;  // shutdown items
    case 'M':
      p = data + "/applications";
      break;  // Apple menu items
    case 'C':
      p = config;
      break;  // control panels
    case 'E':
      p = "/usr/local/lib";
      break;  // extensions
    case 'F':
      p = data + "/fonts";
      break;  // fonts
    case 'N':
      p = config;
      break;  // preferences
    case 'Y':
      p = Env("TMPDIR").empty() ? "/tmp" : Env("TMPDIR");
      break;  // temporary items
    case 'X':
      p = UserDir("XDG_DOCUMENTS_DIR", "Documents");
      break;  // documents
    default:
      return "";
  }
  struct stat st {};
  if (stat(p.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? p : "";
  if (create && MakeDirs(p)) return p;
  return "";
}

std::string BaseFolderPosix() {
  std::string base = Env("VARDA_INSTALLER_BASE");
  if (!base.empty()) return base;
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  std::string exe(buf, static_cast<size_t>(n));
  return exe.substr(0, exe.find_last_of('/'));
}

}  // namespace plat
