// A fresh folder under the system's temporary folder, removed with its
// contents at the end of the test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varda-units-XXXXXX").string();
    // mkdtemp replaces the six X's inside pattern's own buffer, so path_ has to be copied after
    // this call.
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~TempDir() {
    // The error_code overloads report failures without throwing from the destructor. Owner rights
    // go back on the top folder first, so a test that made it read-only still gets its contents
    // removed.
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  char chunk[4096];
  // A short last read sets the stream's fail state but still delivers bytes, which gcount()
  // reports. A 5000-byte file gives 4096, then 904, then 0, which ends the loop. A file that
  // cannot be opened gives an empty string.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.append(chunk, static_cast<size_t>(in.gcount()));
  }
  return bytes;
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Points the Documents folder at a temporary folder for the test's process.
class DocumentsInTemp {
 public:
  // dir_ is built before this body runs and removed after the destructor's body, so the variable
  // is unset before the folder goes.
  DocumentsInTemp() { setenv("VARDA_DOCUMENTS_DIR", (dir_ / "Documents").c_str(), 1); }
  ~DocumentsInTemp() { unsetenv("VARDA_DOCUMENTS_DIR"); }
  DocumentsInTemp(const DocumentsInTemp&) = delete;
  DocumentsInTemp& operator=(const DocumentsInTemp&) = delete;
  const TempDir& dir() const { return dir_; }
  std::string documents() const { return dir_ / "Documents"; }

 private:
  TempDir dir_;
};
