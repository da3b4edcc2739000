// Temporary volumes for the installer's tests: folders named in a volume table
// that the platform layer reads through VARDA_INSTALLER_VOLUMES.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "appl_data.h"
#include "platform/platform.h"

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

class TempVolumes {
 public:
  explicit TempVolumes(std::initializer_list<const char*> names) {
    std::string tmpl = (fs::temp_directory_path() / "varda-inst-XXXXXX").string();
    root_ = mkdtemp(tmpl.data());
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
    std::error_code ec;
    fs::remove_all(root_, ec);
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
  fs::path root_;
};
