/*
 * Checks how the documents, application and data folders are found and created, inside temporary
 * folders. Environment variables steer the configured lookup: VARDA_DOCUMENTS_DIR wins, then the
 * documents line of user-dirs.dirs, then Documents in the home folder. These variables belong to
 * the whole process, so ScopedEnv puts the old values back when its scope ends.
 */
#include "varda_units/folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one test, restoring it after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before the change, since setenv and unsetenv may invalidate the
    // pointer getenv gave.
    if (const char* old = getenv(name)) old_ = old;
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, perhaps over a newer value.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  // Holds nothing when the variable was not set, so the destructor removes it instead of leaving
  // an empty value.
  std::optional<std::string> old_;
};

struct DocumentsCase {
  const char* userDirs;  // the documents line of user-dirs.dirs, or null for no file
  std::string want;      // relative to the test's home folder
};

TEST(Folders, DocumentsFolderLookup) {
  const DocumentsCase cases[] = {
      {nullptr, "/Documents"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"", "/Dokumente"},
      {"  XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"\"", "/My \"Docs\""},
      {"XDG_DOCUMENTS_DIR=\"$HOME\"", "/Documents"},  // the home folder itself: not set
      {"XDG_DOCUMENTS_DIR=\"$HOME/\"", "/Documents"},
      {"XDG_DOCUMENTS_DIR=\"relative/dir\"", "/Documents"},
      {"XDG_DOCUMENTS_DIR=\"$(rm -rf ~)\"", "/Documents"},  // read, never run
      {"# XDG_DOCUMENTS_DIR=\"$HOME/x\"", "/Documents"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Declared before the ScopedEnv objects, which are therefore destroyed first: HOME is restored
    // before this folder object goes.
    TempDir home;
    ScopedEnv h("HOME", home.path().c_str());
    ScopedEnv x("XDG_CONFIG_HOME", nullptr);
    ScopedEnv v("VARDA_DOCUMENTS_DIR", nullptr);
    if (cases[i].userDirs != nullptr) {
      fs::create_directories(home / ".config");
      // A line for another folder comes first, so the lookup has to find its line by name.
      WriteFileBytes(home / ".config/user-dirs.dirs",
                     std::string("XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n") + cases[i].userDirs + "\n");
    }
    std::string folder;
    EXPECT_EQ(SafeFindFolders(FolderDomain::kConfigured, true, folder), kNoErr) << "row " << i;
    EXPECT_EQ(folder, home.path() + cases[i].want) << "row " << i;
    EXPECT_TRUE(fs::is_directory(folder)) << "row " << i;
  }
}

TEST(Folders, OverridesAndConfigHome) {
  TempDir home;
  ScopedEnv h("HOME", home.path().c_str());
  fs::create_directories(home / "cfg");
  WriteFileBytes(home / "cfg/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/elsewhere/docs\"\n");
  ScopedEnv x("XDG_CONFIG_HOME", (home / "cfg").c_str());
  {
    ScopedEnv v("VARDA_DOCUMENTS_DIR", nullptr);
    std::string folder;
    ASSERT_EQ(SafeFindFolders(FolderDomain::kConfigured, false, folder), kNoErr);
    EXPECT_EQ(folder, "/elsewhere/docs");
    // The user domain passes over user-dirs.dirs: with the same file in place it gives Documents
    // in the home folder.
    ASSERT_EQ(SafeFindFolders(FolderDomain::kUser, false, folder), kNoErr);
    EXPECT_EQ(folder, home / "Documents");
  }
  // Set only now, because the block above needs it absent to see the file's line.
  ScopedEnv v("VARDA_DOCUMENTS_DIR", (home / "override").c_str());
  std::string folder;
  ASSERT_EQ(SafeFindFolders(FolderDomain::kConfigured, false, folder), kNoErr);
  EXPECT_EQ(folder, home / "override");
}

TEST(Folders, ApplicationAndDataFolders) {
  DocumentsInTemp docs;
  std::string app;
  ASSERT_EQ(GetAppFileSpecification(app), kNoErr);
  EXPECT_EQ(app, docs.documents() + "/Adobe/Illustrator");
  // Prefs is made along with the chain, though the call returns the folder above it.
  EXPECT_TRUE(fs::is_directory(app + "/Prefs"));

  std::string data;
  // An empty and a null path both mean that none was given, so the plug-in kind picks the
  // subfolder; a given path is used as it stands.
  ASSERT_EQ(GetAidbFileSpecification("", PluginKind::kMerge, data), kNoErr);
  EXPECT_EQ(data, app + "/VARDA");
  EXPECT_TRUE(fs::is_directory(data));
  ASSERT_EQ(GetAidbFileSpecification(nullptr, PluginKind::kTag, data), kNoErr);
  EXPECT_EQ(data, app + "/VARDATag");
  EXPECT_TRUE(fs::is_directory(data));

  const std::string own = docs.dir() / "own/data";
  ASSERT_EQ(GetAidbFileSpecification(own.c_str(), PluginKind::kMerge, data), kNoErr);
  EXPECT_EQ(data, own);
  EXPECT_TRUE(fs::is_directory(own));
}

TEST(Folders, FailedCreationStillNamesTheFolder) {
  TempDir dir;
  WriteFileBytes(dir / "file", "not a folder");
  ScopedEnv v("VARDA_DOCUMENTS_DIR", (dir / "file").c_str());
  std::string app;
  // The chain cannot be made inside a file; the lookup itself still succeeds.
  EXPECT_EQ(GetAppFileSpecification(app), kNoErr);
  // The name is built whether or not the folder could be made, so kNoErr does not prove that it
  // exists.
  EXPECT_EQ(app, dir / "file/Adobe/Illustrator");
}

}  // namespace
