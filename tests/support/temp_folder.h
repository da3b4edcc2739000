// Folders and files of a test: a fresh temporary folder removed at the end,
// whole-file reads and writes, and a Documents folder of the test's own.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A fresh folder under the system's temporary folder (prefix-XXXXXX), removed
// with its contents when it goes (a test may have made it read-only).
class TempDir {
 public:
  explicit TempDir(const char* prefix = "varda-test") {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed: " << pattern;
    path_ = pattern;
    dir_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  const std::filesystem::path& dir() const { return dir_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  std::filesystem::path dir_;
};

inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  char chunk[4096];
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
  DocumentsInTemp() { setenv("VARDA_DOCUMENTS_DIR", (dir_ / "Documents").c_str(), 1); }
  ~DocumentsInTemp() { unsetenv("VARDA_DOCUMENTS_DIR"); }
  DocumentsInTemp(const DocumentsInTemp&) = delete;
  DocumentsInTemp& operator=(const DocumentsInTemp&) = delete;
  const TempDir& dir() const { return dir_; }
  std::string documents() const { return dir_ / "Documents"; }

 private:
  TempDir dir_;
};

// The Documents folder of a test that boots the host: a temporary folder that
// VARDA_DOCUMENTS_DIR points at while it lives, so that the preferences files
// the plug-ins write at shutdown never reach another test, or the user's own.
class DocumentsFolder {
 public:
  explicit DocumentsFolder(const char* prefix) : temp_(prefix) {
    setenv("VARDA_DOCUMENTS_DIR", temp_.path().c_str(), 1);
  }
  // Unset unless a later folder took the variable over.
  ~DocumentsFolder() {
    const char* now = getenv("VARDA_DOCUMENTS_DIR");
    if (now != nullptr && temp_.path() == now) unsetenv("VARDA_DOCUMENTS_DIR");
  }
  DocumentsFolder(const DocumentsFolder&) = delete;
  DocumentsFolder& operator=(const DocumentsFolder&) = delete;

  const std::filesystem::path& dir() const { return temp_.dir(); }
  // The plug-ins' preferences folder (made by WritePrefs or by the plug-ins).
  std::filesystem::path prefs() const { return dir() / "Adobe/Illustrator/Prefs"; }
  // Lines of a plug-in's preferences file ("VARDA.ini", "VARDATag.ini"), read
  // at its start-up; append adds to what is there.
  void WritePrefs(const char* file, const std::string& lines, bool append = false) const {
    std::filesystem::create_directories(prefs());
    std::ofstream(prefs() / file, append ? std::ios::binary | std::ios::app : std::ios::binary)
        << lines;
  }
  // A file in the folder; its path.
  std::string WriteFile(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path p = dir() / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }

 private:
  TempDir temp_;
};
