// Temporary volumes for the installer's tests: folders named in a volume table
// that the platform layer reads through VARDA_INSTALLER_VOLUMES.
#pragma once

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <string>

#include "appl_data.h"
#include "platform/platform.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

inline std::string ReadWhole(const fs::path& p) {
  std::string out;
  FILE* f = fopen(p.c_str(), "rb");
  if (f == nullptr) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  fclose(f);
  return out;
}

// One line per item under root, in path order: its path, type and mode, its
// contents (or a link's target) and its user extended attributes. Links are
// recorded, never followed. Two snapshots are equal when the tree is the same.
inline std::string Snapshot(const fs::path& root) {
  std::set<std::string> lines;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::path& p = it->path();
    struct stat st {};
    if (lstat(p.c_str(), &st) != 0) continue;
    char mode[16];
    snprintf(mode, sizeof mode, "%o", static_cast<unsigned>(st.st_mode));
    std::string line = fs::relative(p, root).string() + " " + mode;
    if (S_ISLNK(st.st_mode)) {
      line += " -> " + fs::read_symlink(p).string();
    } else if (S_ISREG(st.st_mode)) {
      line += " [" + ReadWhole(p) + "]";
    }
    char names[4096];
    ssize_t len = llistxattr(p.c_str(), names, sizeof names);
    std::set<std::string> attrs;
    for (ssize_t i = 0; i < len; i += static_cast<ssize_t>(strlen(names + i)) + 1) {
      char value[1024];
      ssize_t n = lgetxattr(p.c_str(), names + i, value, sizeof value);
      attrs.insert(std::string(names + i) + "=" +
                   std::string(value, n > 0 ? static_cast<size_t>(n) : 0));
    }
    for (const std::string& a : attrs) line += " {" + a + "}";
    lines.insert(line);
  }
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

class TempVolumes {
 public:
  explicit TempVolumes(std::initializer_list<const char*> names) {
    std::ofstream table(root_ / "volumes.txt");
    for (const char* n : names) {
      fs::create_directories(root_ / n);
      table << n << " = " << (root_ / n).string() << "\n";
    }
    table.close();
    setenv("VARDA_INSTALLER_VOLUMES", (root_ / "volumes.txt").c_str(), 1);
    plat::ReloadVolumes();
    plat::SetNameEncoding(100);
  }
  ~TempVolumes() {
    unsetenv("VARDA_INSTALLER_VOLUMES");
    plat::ReloadVolumes();
  }
  fs::path Dir(const std::string& rel) const { return root_ / rel; }
  const fs::path& Root() const { return root_; }
  void Write(const std::string& rel, const std::string& bytes) const {
    fs::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& rel) const { return ReadWhole(root_ / rel); }

 private:
  TempDir temp_{"varda-inst"};
  fs::path root_ = temp_.dir();
};
