// The installer program run end to end with the scripted front-end on
// temporary volumes, installing and then removing the plug-in packages with
// the example script.
#include <gtest/gtest.h>
#include <plist/plist.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "test_volumes.h"

namespace {

const std::string kInstaller = std::string(VARDA_BINARY_DIR) + "/bin/installer";
const std::string kExample = std::string(VARDA_SOURCE_DIR) + "/installer/example";

std::string Slurp(const fs::path& p) {
  return ReadWhole(p);
}

class InstallerE2E : public ::testing::Test {
 protected:
  TempVolumes vols{"Boot", "Apps"};
  fs::path app = vols.Dir("Apps/Adobe Illustrator CS3");

  void SetUp() override {
    // The installer's folder: the example script, its read-me files and the
    // two plug-in packages.
    fs::path base = vols.Dir("Boot/VARDA Installer");
    fs::create_directories(base);
    for (const char* f : {"KORALSET.INI", "ReadMe-E.txt", "ReadMe-J.txt"})
      fs::copy_file(fs::path(kExample) / f, base / f);
    vols.Write("Boot/VARDA Installer/VARDA.aip/VARDA.so", "merge module");
    vols.Write("Boot/VARDA Installer/VARDA.aip/Resources/strings.txt", "16051");
    vols.Write("Boot/VARDA Installer/VARDATag.aip/VARDATag.so", "tag module");
    // The host application, found by its signature in a binary Info.plist.
    plist_t dict = plist_new_dict();
    plist_dict_set_item(dict, "CFBundlePackageType", plist_new_string("APPL"));
    plist_dict_set_item(dict, "CFBundleSignature", plist_new_string("ART5"));
    plist_dict_set_item(dict, "CFBundleVersion", plist_new_string("13.0.0"));
    plist_dict_set_item(dict, "CFBundleDevelopmentRegion", plist_new_string("English"));
    char* bin = nullptr;
    uint32_t len = 0;
    plist_to_bin(dict, &bin, &len);
    vols.Write("Apps/Adobe Illustrator CS3/Adobe Illustrator.app/Contents/Info.plist",
               std::string(bin, len));
    plist_to_bin_free(bin);
    plist_free(dict);
    fs::create_directories(app / "Plug-ins");
    // An older copy of both packages is already installed.
    vols.Write("Apps/Adobe Illustrator CS3/Plug-ins/VARDA/VARDA.aip/VARDA.so", "old merge");
    vols.Write("Apps/Adobe Illustrator CS3/Plug-ins/VARDA/VARDA.aip/Old.txt", "stale");
    vols.Write("Apps/Adobe Illustrator CS3/Plug-ins/VARDA/VARDATag.aip/VARDATag.so", "old tag");
    for (const char* p : {"VARDA.aip", "VARDATag.aip"}) {
      ASSERT_TRUE(plat::SetCreationDate(
          std::string("Apps:Adobe Illustrator CS3:Plug-ins:VARDA:") + p, 1000));
      ASSERT_TRUE(plat::SetCreationDate(std::string("Boot:VARDA Installer:") + p, 2000));
    }
  }

  // Runs the installer with a command script; returns the transcript.
  std::string Run(const std::string& commands, int* exitCode) {
    fs::path cmd = vols.Dir("commands.txt"), transcript = vols.Dir("transcript.txt");
    std::ofstream(cmd) << commands;
    pid_t pid = fork();
    if (pid == 0) {
      setenv("VARDA_INSTALLER_DIRECT", "1", 1);
      setenv("VARDA_INSTALLER_BASE", vols.Dir("Boot/VARDA Installer").c_str(), 1);
      setenv("VARDA_INSTALLER_UI", ("script:" + cmd.string()).c_str(), 1);
      setenv("VARDA_INSTALLER_TRANSCRIPT", transcript.c_str(), 1);
      setenv("HOME", vols.Dir("Boot").c_str(), 1);
      execl(kInstaller.c_str(), kInstaller.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return Slurp(transcript);
  }
};

TEST_F(InstallerE2E, InstallsWithYesAllThenUninstalls) {
  int rc = 0;
  std::string t =
      Run("ok            # cover page: the script is read\n"
          "disk          # from the boot volume to the one holding the application\n"
          "ok            # install set page: \"CI\" shows the options\n"
          "ok            # options page: start\n"
          "answer OK     # the space question\n"
          "answer Yes All\n"
          "answer OK     # the final message\n",
          &rc);
  EXPECT_EQ(rc, 0) << t;
  EXPECT_NE(t.find("PAGE 1 dir=Boot:"), std::string::npos) << t;
  EXPECT_NE(t.find("PAGE 2"), std::string::npos) << t;
  // Modes and options of the set: the English mode from the application's
  // version and region (:19E), both options checked.
  EXPECT_NE(t.find("BOX [Message] 601KB of disk space required."), std::string::npos) << t;
  EXPECT_NE(t.find("The file already exists. (Old Date)|Do you want the 'Apps:Adobe Illustrator "
                   "CS3:Plug-ins:VARDA:VARDA.aip' file to overwrite? {OK*,Yes All,Cancel,Abort} "
                   "=> Yes All"),
            std::string::npos)
      << t;
  EXPECT_EQ(t.find("VARDATag.aip' file to overwrite?"), std::string::npos) << "asked twice\n" << t;
  EXPECT_NE(t.find("Installation was successful.|It is not necessary to restart the computer. "
                   "{OK*} => OK"),
            std::string::npos)
      << t;
  fs::path dest = app / "Plug-ins/VARDA";
  EXPECT_EQ(Slurp(dest / "VARDA.aip/VARDA.so"), "merge module");
  EXPECT_EQ(Slurp(dest / "VARDA.aip/Resources/strings.txt"), "16051");
  EXPECT_FALSE(fs::exists(dest / "VARDA.aip/Old.txt")) << "the package is replaced whole";
  EXPECT_EQ(Slurp(dest / "VARDATag.aip/VARDATag.so"), "tag module");
  EXPECT_EQ(Slurp(dest / "ReadMe.txt"), Slurp(fs::path(kExample) / "ReadMe-E.txt"));
  EXPECT_EQ(plat::CreationDate("Apps:Adobe Illustrator CS3:Plug-ins:VARDA:VARDA.aip"), 2000);

  t =
      Run("ok\n"
          "disk\n"
          "cset 2        # the uninstall set\n"
          "ok\n"
          "ok\n"
          "answer OK\n"
          "answer OK\n",
          &rc);
  EXPECT_EQ(rc, 0) << t;
  EXPECT_NE(t.find("Deleting the Software will free approximately 602KB on disk."),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("Uninstall completed. {OK*} => OK"), std::string::npos) << t;
  EXPECT_FALSE(fs::exists(dest)) << t;
  EXPECT_TRUE(fs::exists(app / "Plug-ins"));
}

TEST_F(InstallerE2E, CancelOnTheSpaceQuestionInstallsNothing) {
  int rc = 0;
  std::string t = Run("ok\ndisk\nok\nok\nanswer Cancel\nnot\nnot\n", &rc);
  EXPECT_EQ(rc, 0) << t;
  EXPECT_EQ(Slurp(app / "Plug-ins/VARDA/VARDA.aip/VARDA.so"), "old merge");
  EXPECT_EQ(t.find("PAGE 3"), std::string::npos) << t;
}

TEST_F(InstallerE2E, AbortDuringTheRunEndsWithoutTheFinalMessage) {
  int rc = 0;
  std::string t =
      Run("ok\ndisk\nok\nok\nanswer OK\n"
          "answer Abort  # the overwrite question\n"
          "answer Yes    # abort? yes\n",
          &rc);
  EXPECT_EQ(rc, 0) << t;
  EXPECT_EQ(t.find("Installation was successful"), std::string::npos) << t;
  EXPECT_EQ(Slurp(app / "Plug-ins/VARDA/VARDA.aip/VARDA.so"), "old merge");
}

}  // namespace
