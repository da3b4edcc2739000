// The installer program run end to end with the scripted front-end on
// temporary volumes, installing and then removing the plug-in packages with
// the example script.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <plist/plist.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

// POSIX leaves it to the program to declare environ; Exec passes it on to posix_spawnp.
extern char** environ;

#include "test_volumes.h"
#include "text_codec.h"

namespace {

const std::string kInstaller = std::string(VARDA_BINARY_DIR) + "/bin/installer";
const std::string kExample = std::string(VARDA_SOURCE_DIR) + "/installer/example";

std::string Slurp(const fs::path& p) {
  return ReadWhole(p);
}

// Runs a program with a few environment settings, standard output to a file;
// returns its exit code.
int RunWith(const std::vector<std::string>& args,
            const std::vector<std::pair<const char*, std::string>>& env, const fs::path& out) {
  pid_t pid = fork();
  if (pid == 0) {
    // Set in the child only, so the settings do not reach later tests.
    for (const auto& [k, v] : env) setenv(k, v.c_str(), 1);
    int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    // Errors go to the same file as normal output, so a caller can search the text for both.
    dup2(fd, 2);
    std::vector<char*> argv;
    // execv wants writable strings, so the arguments are copied. The pointers are taken once the
    // copy is complete, since they point into its strings, and the list must end with a null.
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffers inherited from the
    // test process, and 127 is the code a shell gives for a command not found.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A program ended by a signal gives -1, which no exit code from 0 to 255 can equal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Builds two temporary volumes for each test: Boot with the installer's folder and packages dated
// 2000, and Apps with a host application and an older installed copy dated 1000. Run starts the
// real installer as a child process, feeds it a command script and returns the transcript, so a
// test can check both what was shown and what is on disk.
class InstallerE2E : public ::testing::Test {
 protected:
  TempVolumes vols{"Boot", "Apps"};
  // Uses vols for its initial value, so vols must stay declared above it.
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
    // Version and region together choose the preset mode, which is why the first test ends up with
    // the English read-me.
    plist_dict_set_item(dict, "CFBundleVersion", plist_new_string("13.0.0"));
    plist_dict_set_item(dict, "CFBundleDevelopmentRegion", plist_new_string("English"));
    char* bin = nullptr;
    // The binary form can hold zero bytes, so its length is passed on instead of relying on a
    // terminator.
    uint32_t len = 0;
    plist_to_bin(dict, &bin, &len);
    vols.Write("Apps/Adobe Illustrator CS3/Adobe Illustrator.app/Contents/Info.plist",
               std::string(bin, len));
    // The buffer belongs to the plist library; it can go now because the string passed to Write
    // holds a copy.
    plist_to_bin_free(bin);
    plist_free(dict);
    fs::create_directories(app / "Plug-ins");
    // An older copy of both packages is already installed.
    vols.Write("Apps/Adobe Illustrator CS3/Plug-ins/VARDA/VARDA.aip/VARDA.so", "old merge");
    vols.Write("Apps/Adobe Illustrator CS3/Plug-ins/VARDA/VARDA.aip/Old.txt", "stale");
    vols.Write("Apps/Adobe Illustrator CS3/Plug-ins/VARDA/VARDATag.aip/VARDATag.so", "old tag");
    // 1000 in the application against 2000 in the installer's folder makes the overwrite question
    // say Old Date. The date belongs to the package folder, so it is set after the content has
    // been written.
    for (const char* p : {"VARDA.aip", "VARDATag.aip"}) {
      ASSERT_TRUE(plat::SetCreationDate(
          std::string("Apps:Adobe Illustrator CS3:Plug-ins:VARDA:") + p, 1000));
      ASSERT_TRUE(plat::SetCreationDate(std::string("Boot:VARDA Installer:") + p, 2000));
    }
  }

  // Runs the installer with a command script; returns the transcript.
  std::string Run(const std::string& commands, int* exitCode) {
    fs::path cmd = vols.Dir("commands.txt"), transcript = vols.Dir("transcript.txt");
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before the installer starts.
    std::ofstream(cmd) << commands;
    pid_t pid = fork();
    if (pid == 0) {
      // 1 makes this process do the work itself instead of restarting through pkexec or sudo. The
      // other variables give it the folder, the command script, the transcript file and a home
      // inside the temporary tree.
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
    // Read only after waitpid, when the installer has ended and its transcript is complete.
    return Slurp(transcript);
  }
};

TEST_F(InstallerE2E, InstallsWithYesAllThenUninstalls) {
  int rc = 0;
  std::string t =
      Run("ok            # cover page: the script is read\n"
          "ok            # install set page: \"CI\" shows the options\n"
          "ok            # options page: start\n"
          "answer OK     # the space question\n"
          "answer Yes All\n"
          "answer OK     # the final message\n",
          &rc);
  EXPECT_EQ(rc, 0) << t;
  // The install folder is the found application's, on whatever volume it is,
  // shown with its real folder.
  EXPECT_NE(t.find("PAGE 1 dir=Apps:Adobe Illustrator CS3 (" + app.string() + ")"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("PAGE 2"), std::string::npos) << t;
  // Modes and options of the set: the English mode from the application's
  // version and region (:19E), both options checked.
  EXPECT_NE(t.find("BOX [Message] 601KB of disk space required."), std::string::npos) << t;
  // The transcript puts a box on one line: a bar stands for a line break, the star marks the
  // default button, and the answer given follows the arrow. The same question in the command tests
  // has a carriage return where the bar is.
  EXPECT_NE(t.find("The file already exists. (Old Date)|Do you want the 'Apps:Adobe Illustrator "
                   "CS3:Plug-ins:VARDA:VARDA.aip' file to overwrite? {OK*,Yes All,Cancel,Abort} "
                   "=> Yes All"),
            std::string::npos)
      << t;
  // The second package is just as old, so the Yes All given for the first must cover it.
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
  // The copy carries the source's date, so installing the same package again would find equal
  // dates.
  EXPECT_EQ(plat::CreationDate("Apps:Adobe Illustrator CS3:Plug-ins:VARDA:VARDA.aip"), 2000);

  // The second run works on the tree the first one left, so the uninstall is tested against what
  // the installer itself wrote.
  t =
      Run("ok\n"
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
  // The VARDA folder goes with all it holds, while Plug-ins above it, which was there before the
  // install, stays.
  EXPECT_FALSE(fs::exists(dest)) << t;
  EXPECT_TRUE(fs::exists(app / "Plug-ins"));
}

// Uninstall gives back the tree the install found: folders the install made
// go, folders that were there keep their modes and attributes.
TEST_F(InstallerE2E, UninstallGivesBackTheTreeItFound) {
  struct Row {
    const char* name;
    bool pluginsExisted;
  } rows[] = {{"no Plug-ins folder", false}, {"a Plug-ins folder of mode 0775", true}};
  for (size_t i = 0; i < std::size(rows); ++i) {
    // Takes away the older copy from SetUp. Without it no overwrite question comes, for which the
    // commands below have no answer, and the VARDA folder the uninstall removes is one the install
    // made.
    fs::remove_all(app / "Plug-ins");
    if (rows[i].pluginsExisted) {
      vols.Write("Apps/Adobe Illustrator CS3/Plug-ins/Other.aip/Other.so", "someone else's");
      fs::permissions(app / "Plug-ins", static_cast<fs::perms>(0775));
      // A folder removed and made anew would come back without this attribute. The length 4 counts
      // the letters of the value without its terminating zero.
      ASSERT_EQ(setxattr((app / "Plug-ins").c_str(), "user.note", "kept", 4, 0), 0);
    }
    // Taken once the folder is prepared and before the installer runs; the uninstall has to lead
    // back to exactly this text.
    const std::string before = Snapshot(app);
    int rc = 0;
    std::string t = Run("ok\nok\nok\nanswer OK\nanswer OK\n", &rc);
    EXPECT_EQ(rc, 0) << "i:" << i << t;
    // Checked between the two runs, because an install that did nothing would also leave the tree
    // equal at the end.
    EXPECT_EQ(Slurp(app / "Plug-ins/VARDA/VARDA.aip/VARDA.so"), "merge module") << "i:" << i;
    t = Run("ok\ncset 2\nok\nok\nanswer OK\nanswer OK\n", &rc);
    EXPECT_EQ(rc, 0) << "i:" << i << t;
    EXPECT_EQ(Snapshot(app), before) << "i:" << i << " " << rows[i].name << "\n" << t;
  }
}

// What the installer installs runs: the kit the build makes (the installer,
// the example script, a package per plug-in with its resources) installs into
// a copy of the host's application folder, found by its Info.plist; the host
// booted on that folder starts both plug-ins with their menus; the uninstall
// leaves the folder as it was.
TEST(InstalledPlugins, StartInTheHostsApplicationFolder) {
  TempVolumes vols{"Boot", "Apps"};
  fs::path kit = vols.Dir("Boot/VARDA Installer"), app = vols.Dir("Apps/Design App");
  fs::copy(fs::path(VARDA_BINARY_DIR) / "installer-kit", kit, fs::copy_options::recursive);
  // The application is a copy too, so the build's own folder is not written to.
  fs::copy(fs::path(VARDA_BINARY_DIR) / "application", app, fs::copy_options::recursive);
  const std::string before = Snapshot(app);
  fs::path cmd = vols.Dir("commands.txt"), out = vols.Dir("out.txt");
  // Unlike the fixture, this gives no installer folder and no transcript file: the installer runs
  // from inside the kit, and its transcript is read from standard output.
  const std::vector<std::pair<const char*, std::string>> env = {
      {"VARDA_INSTALLER_DIRECT", "1"},
      {"VARDA_INSTALLER_UI", "script:" + cmd.string()},
      {"HOME", vols.Dir("Boot").string()},
      {"XDG_CONFIG_HOME", vols.Dir("Boot/.config").string()}};
  const std::string installer = (kit / "installer").string();

  // Two answers are enough, one for the space question and one for the final message.
  std::ofstream(cmd) << "ok\nok\nok\nanswer OK\nanswer OK\n";
  ASSERT_EQ(RunWith({installer}, env, out), 0) << Slurp(out);
  std::string t = Slurp(out);
  EXPECT_NE(t.find("PAGE 1 dir=Apps:Design App (" + app.string() + ")"), std::string::npos) << t;
  EXPECT_NE(t.find("Installation was successful."), std::string::npos) << t;
  EXPECT_TRUE(fs::exists(app / "Plug-ins/VARDA/VARDA.aip/resources/VARDA")) << t;

  const std::string host = std::string(VARDA_BINARY_DIR) + "/bin/varda-host";
  EXPECT_EQ(RunWith({host, "--app", app.string(), "--list"}, env, out), 0) << Slurp(out);
  t = Slurp(out);
  // rfind from position 0 can match only at the very start, so the version line must be the first
  // output.
  EXPECT_EQ(t.rfind("VARDA Host 13.0.0 (" + app.string() + ")\n", 0), 0u) << t;
  for (const char* line :
       {"VARDA (VARDA.so)\n  menu     Tool Palettes / KVXAIP-QVTag Info Group: ",
        "VARDATag (VARDATag.so)\n  menu     Tool Palettes / KVXAIP-QVTag Info Group: ",
        "  action   KVX_VARDA_Open "})
    EXPECT_NE(t.find(line), std::string::npos) << line << "\n" << t;
  // RunWith joins error output to the text, so a message from the host would be found here.
  EXPECT_EQ(t.find("varda-host:"), std::string::npos) << "a problem was reported\n" << t;

  std::ofstream(cmd) << "ok\ncset 2\nok\nok\nanswer OK\nanswer OK\n";
  ASSERT_EQ(RunWith({installer}, env, out), 0) << Slurp(out);
  EXPECT_NE(Slurp(out).find("Uninstall completed."), std::string::npos) << Slurp(out);
  EXPECT_EQ(Snapshot(app), before);
}

// Rows count from 0 and the blank one counts too: check 4 is the second option, and radio 1 the
// second mode.
TEST_F(InstallerE2E, ListClicksChooseWhatIsInstalled) {
  // With no older copy there is no overwrite question, so two answers carry the run to its end.
  fs::remove_all(app / "Plug-ins/VARDA");
  int rc = 0;
  // Rows: mode 0, mode 1, a blank row, option 0, option 1.
  std::string t =
      Run("ok\nok\n"
          "check 4       # VARDATag off\n"
          "radio 1       # the Japanese edition\n"
          "ok\nanswer OK\nanswer OK\n",
          &rc);
  EXPECT_EQ(rc, 0) << t;
  // The first test asks for 601KB, 180KB more than this run without VARDATag. The packages here
  // hold only a few bytes, so the figure does not come from measuring them.
  EXPECT_NE(t.find("421KB of disk space required."), std::string::npos) << t;
  fs::path dest = app / "Plug-ins/VARDA";
  EXPECT_TRUE(fs::exists(dest / "VARDA.aip/VARDA.so")) << t;
  EXPECT_FALSE(fs::exists(dest / "VARDATag.aip")) << t;
  EXPECT_EQ(Slurp(dest / "ReadMe.txt"), Slurp(fs::path(kExample) / "ReadMe-J.txt"));
}

TEST_F(InstallerE2E, CancelOnTheSpaceQuestionInstallsNothing) {
  int rc = 0;
  std::string t = Run("ok\nok\nok\nanswer Cancel\nnot\nnot\n", &rc);
  EXPECT_EQ(rc, 0) << t;
  // The old package still in place and no PAGE 3 in the transcript show together that Cancel
  // stopped the run before anything was copied.
  EXPECT_EQ(Slurp(app / "Plug-ins/VARDA/VARDA.aip/VARDA.so"), "old merge");
  EXPECT_EQ(t.find("PAGE 3"), std::string::npos) << t;
}

// An aborted run also exits with 0, so the absent success message is what tells it from a finished
// one. The old package is still whole because the question comes before it is touched.
TEST_F(InstallerE2E, AbortDuringTheRunEndsWithoutTheFinalMessage) {
  int rc = 0;
  std::string t =
      Run("ok\nok\nok\nanswer OK\n"
          "answer Abort  # the overwrite question\n"
          "answer Yes    # abort? yes\n",
          &rc);
  EXPECT_EQ(rc, 0) << t;
  EXPECT_EQ(t.find("Installation was successful"), std::string::npos) << t;
  EXPECT_EQ(Slurp(app / "Plug-ins/VARDA/VARDA.aip/VARDA.so"), "old merge");
}

// Runs a program with an argument vector; returns its exit code and output.
// Without an output wanted it goes to /dev/null: a tmux server started by the
// command would otherwise keep the pipe open.
int Exec(const std::vector<std::string>& args, std::string* out = nullptr) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (out != nullptr) {
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
  } else {
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  // The actions run in the order they were added, so fds[1] is already copied to standard output
  // when it is closed. The program then holds no spare pipe ends.
  posix_spawn_file_actions_addclose(&fa, fds[0]);
  posix_spawn_file_actions_addclose(&fa, fds[1]);
  std::vector<char*> argv;
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  // Looks the program up in PATH and returns an error number on failure. That number is checked
  // only after both pipe ends are closed, so a failed start leaves no descriptor open.
  int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // The parent has to give up its own write end before it reads: read reports the end only when no
  // writer is left, and the loop would otherwise wait forever.
  close(fds[1]);
  std::string text;
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  if (out != nullptr) *out = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The first instance starts its privileged copy through pkexec, or sudo when
// pkexec is missing, with the marker and the two IDs as separate arguments.
TEST(Relaunch, ThroughPkexecOrSudo) {
  TempVolumes vols{"T"};
  fs::path bin = vols.Dir("T/bin"), log = vols.Dir("T/args.txt");
  fs::create_directories(bin);
  // Writes a fake tool that notes its arguments, one to a line, and starts nothing, so no password
  // is asked for and the exact command can be compared. The log is written anew on each call and
  // holds one row's arguments only.
  auto fake = [&](const char* name) {
    // PATH will hold nothing but bin, so the script names its shell in full and uses printf, which
    // the usual shells have built in.
    std::ofstream(bin / name) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                              << log.string() << "\n";
    fs::permissions(bin / name, fs::perms::owner_all);
  };
  struct Row {
    const char* tool;
    std::vector<std::string> before;  // arguments ahead of the program
  } rows[] = {{"pkexec", {}}, {"sudo", {"--"}}};
  for (size_t i = 0; i < std::size(rows); ++i) {
    // Each row starts with an empty folder: a pkexec left from the first row would be taken again,
    // and sudo would not be tried.
    fs::remove_all(bin);
    fs::create_directories(bin);
    fake(rows[i].tool);
    pid_t pid = fork();
    if (pid == 0) {
      setenv("PATH", bin.c_str(), 1);
      // Set to 0 outright, so a 1 in the test's own environment cannot turn the relaunch off.
      setenv("VARDA_INSTALLER_DIRECT", "0", 1);
      execl(kInstaller.c_str(), kInstaller.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "i:" << i;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "i:" << i;
    // For sudo, the two dashes end its own options; what follows is taken as the program and its
    // arguments.
    std::vector<std::string> args = rows[i].before;
    // The installer passes on its real path, so links in the build path are resolved here before
    // comparing.
    args.push_back(fs::canonical(kInstaller).string());
    args.push_back("VARDA-INSTALLER-PRIVILEGED-RUN-01");
    // The group ID comes before the user ID. The forked child has the same IDs as the test, so
    // they can be read here.
    args.push_back(std::to_string(getegid()));
    args.push_back(std::to_string(geteuid()));
    std::string want;
    for (const std::string& a : args) want += a + "\n";
    EXPECT_EQ(Slurp(log), want) << "i:" << i;
  }
  // Neither tool: the first instance ends with an error and starts nothing.
  fs::remove_all(bin);
  fs::create_directories(bin);
  pid_t pid = fork();
  if (pid == 0) {
    setenv("PATH", bin.c_str(), 1);
    setenv("VARDA_INSTALLER_DIRECT", "0", 1);
    int devnull = open("/dev/null", O_WRONLY);
    // The error message is expected in this case and is kept out of the test's output.
    dup2(devnull, 2);
    execl(kInstaller.c_str(), kInstaller.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST_F(InstallerE2E, TheMarkerStartsThePrivilegedInstance) {
  fs::path cmd = vols.Dir("commands.txt"), transcript = vols.Dir("transcript.txt");
  std::ofstream(cmd) << "not\n";
  pid_t pid = fork();
  if (pid == 0) {
    setenv("VARDA_INSTALLER_DIRECT", "0", 1);  // would relaunch without the marker
    // With no tool to be found, a relaunch would end with 1 as in the test above, so the 0 below
    // shows that none was tried.
    setenv("PATH", "/nonexistent", 1);
    setenv("VARDA_INSTALLER_BASE", vols.Dir("Boot/VARDA Installer").c_str(), 1);
    setenv("VARDA_INSTALLER_UI", ("script:" + cmd.string()).c_str(), 1);
    setenv("VARDA_INSTALLER_TRANSCRIPT", transcript.c_str(), 1);
    // After the program's own name come the marker, the group ID and the user ID, in the order in
    // which the relaunch passes them.
    execl(kInstaller.c_str(), kInstaller.c_str(), "VARDA-INSTALLER-PRIVILEGED-RUN-01", "100", "200",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // This is the whole session: the page, then the command after its mark. A single not on page 0
  // leaves the program with code 0.
  EXPECT_EQ(Slurp(transcript), "PAGE 0\n> not\n");
}

// A Japanese script in Shift-JIS: its folder names become UTF-8 names on disk
// and its messages are shown converted.
TEST_F(InstallerE2E, JapaneseScriptInShiftJis) {
  // The folder name 表示 is a hard case: in Shift-JIS the second byte of 表 is 0x5C, the backslash,
  // so a reader going byte by byte would see a backslash in the middle of a character.
  std::string utf8 =
      "[GENERAL]\r\nLANGUAGE=JAPANESE\r\nINSTALLSET1=標準インストール,SI\r\n"
      "INSTALLDIR=Apps:プラグイン\r\n"
      "[INSTALL-SCRIPT]\r\nMKDIR $A\r\nMKDIR $A:表示\r\n";
  std::string sjis;
  // CP932 is the Windows form of Shift-JIS.
  ASSERT_TRUE(ConvertText(utf8, "CP932", "UTF-8", &sjis));
  // Written over the example script that SetUp copied, so the run reads this one.
  std::ofstream(vols.Dir("Boot/VARDA Installer/KORALSET.INI"), std::ios::binary) << sjis;
  int rc = 0;
  // Two ok commands are enough where the example needs three: the set is marked SI, and the
  // options page belongs to CI.
  std::string t = Run("ok\nok\nanswer OK\nanswer OK\n", &rc);
  EXPECT_EQ(rc, 0) << t;
  EXPECT_NE(t.find("PAGE 1 dir=Apps:プラグイン"), std::string::npos) << t;
  EXPECT_NE(t.find("インストールしますか？ {OK*,キャンセル} => OK"), std::string::npos) << t;
  // The status line shows the real folder beside the colon path, and so does
  // the confirmation, which lists the folders the run writes in.
  std::string real = vols.Dir("Apps/プラグイン/表示").string();
  EXPECT_NE(t.find("STATUS 'Apps:プラグイン:表示 (" + real + ")' フォルダを作成します。"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("|Apps:プラグイン:表示 (" + real + ")|インストールしますか？"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("BOX [メッセージ] インストールが完了しました。"), std::string::npos) << t;
  EXPECT_TRUE(fs::is_directory(vols.Dir("Apps/プラグイン/表示"))) << t;
}

// Runs the installer inside a tmux session, so its text pages are drawn on a real terminal whose
// screen a test can read and whose keys it can press. The helpers address the session as inst, and
// the test must create it under that name.
class TerminalFrontEnd : public InstallerE2E {
 protected:
  std::string socket = vols.Dir("tmux.sock").string();
  // The socket lies in the temporary folder and is named on each call, so the calls reach one
  // server of their own and not one the user is running.
  std::vector<std::string> Tmux(std::initializer_list<std::string> rest) {
    std::vector<std::string> a = {"tmux", "-S", socket};
    a.insert(a.end(), rest);
    return a;
  }
  std::string Screen() {
    std::string out;
    // The -p option prints the screen to standard output, where Exec collects it. Once the session
    // is gone the text is empty, and WaitFor goes on polling until its limit.
    Exec(Tmux({"capture-pane", "-p", "-t", "inst"}), &out);
    return out;
  }
  // Waits for a text on the screen (the program runs on a real clock).
  bool WaitFor(const std::string& text) {
    // 600 rounds with a pause of 50 ms allow at least 30 seconds; a text that appears sooner ends
    // the wait at once.
    for (int i = 0; i < 600; ++i) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // A key sent too early could reach the page before, so the test waits for a text of the new page
  // before it presses keys there.
  void Keys(const std::string& key) { Exec(Tmux({"send-keys", "-t", "inst", key})); }
  // Runs even when an ASSERT has left the test early, so no server or installer stays behind. The
  // result is ignored, as the server may already be gone.
  void TearDown() override { Exec(Tmux({"kill-server"})); }
};

TEST_F(TerminalFrontEnd, InstallsUnderTmux) {
  // A machine without tmux skips the test instead of failing it; Exec then gives something other
  // than 0.
  if (Exec({"tmux", "-V"}) != 0) GTEST_SKIP() << "tmux is not installed";
  std::string base = vols.Dir("Boot/VARDA Installer").string();
  // -d starts the session detached, since the test has no terminal to attach, and -e sets the
  // variables for this session. The size is fixed because WaitFor looks for whole texts, which a
  // narrower screen could break across lines.
  int rc = Exec(Tmux({"new-session", "-d", "-s", "inst", "-x", "100", "-y", "45", "-e",
                      "VARDA_INSTALLER_DIRECT=1", "-e", "VARDA_INSTALLER_BASE=" + base, "-e",
                      "VARDA_INSTALLER_VOLUMES=" + vols.Dir("volumes.txt").string(), "-e",
                      "HOME=" + vols.Dir("Boot").string(), "-e", "TERM=xterm", kInstaller}));
  ASSERT_EQ(rc, 0);
  ASSERT_TRUE(WaitFor("(cover)")) << Screen();
  Keys("Enter");
  ASSERT_TRUE(WaitFor("Install Directory: Apps:Adobe Illustrator CS3 (" + app.string() + ")"))
      << Screen();
  EXPECT_NE(Screen().find("> Install VARDA"), std::string::npos) << Screen();
  Keys("Enter");
  ASSERT_TRUE(WaitFor("(*) English edition")) << Screen();
  EXPECT_NE(Screen().find("[x] VARDA merge plug-in  420KB"), std::string::npos) << Screen();
  Keys("Down");  // from the first option to the second, then back up
  Keys("Up");
  Keys("Enter");
  ASSERT_TRUE(WaitFor("Install?")) << Screen();
  // The box numbers its buttons and puts the default in angle brackets: Enter takes OK here, and
  // the key 2 in the next box takes its second button.
  EXPECT_NE(Screen().find("1:<OK>  2:Cancel"), std::string::npos) << Screen();
  Keys("Enter");
  ASSERT_TRUE(WaitFor("(Old Date)")) << Screen();
  Keys("2");  // Yes All
  ASSERT_TRUE(WaitFor("Installation was successful.")) << Screen();
  Keys("Enter");
  // The session ends with the program in it, so a failing has-session means the installer is done
  // and its files can be checked. The wait is at least 10 seconds, 200 rounds of 50 ms, if the
  // session stays.
  for (int i = 0; i < 200 && Exec(Tmux({"has-session", "-t", "inst"})) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  fs::path dest = app / "Plug-ins/VARDA";
  EXPECT_EQ(Slurp(dest / "VARDA.aip/VARDA.so"), "merge module");
  EXPECT_EQ(Slurp(dest / "VARDATag.aip/VARDATag.so"), "tag module");
}

}  // namespace
