/*
 * Drives the message dialog, the name filter and the file and folder choosers with no user
 * present: a test queues answers in the dialog driver or the chooser, calls the function, then
 * checks its result and what was recorded as shown. The answer has to be queued before the call
 * that uses it. The fixture passes its suites to the code under test through SetCommonDialogEnv,
 * and the language comes from a file-wide variable that SetUp resets.
 */
#include "varda_units/common_dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cp932.h"
#include "host/nav/chooser.h"
#include "host/ui/ui_model.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Gives null for a name not in the list, which SetUp turns into a failed test. The table comes
// back untyped, so the caller's cast must match the suite it named.
const void* FindSuite(const std::vector<host::SuiteEntry>& suites, const char* name) {
  for (const host::SuiteEntry& e : suites) {
    if (e.name == name) return e.table;
  }
  return nullptr;
}

// A basic suite that knows only the choosers.
ASErr AcquireSuite(const char* name, ASInt32 version, const void** suite) {
  const host::SuiteEntry nav = host::nav::navigationSuiteEntry();
  // Name and version must both match. On a miss *suite is not written, so the error has to be
  // looked at before the pointer.
  if (nav.name != name || nav.version != version) return kSPSuiteNotFoundError;
  *suite = nav.table;
  return kNoErr;
}
ASErr ReleaseSuite(const char*, ASInt32) {
  return kNoErr;
}
// Only acquire and release are filled; the other five entries are null, so the code under test can
// use nothing else of this suite.
SPBasicSuite kBasic = {AcquireSuite, ReleaseSuite, nullptr, nullptr, nullptr, nullptr, nullptr};

// Handed over through the Language function rather than as a value, so a language set after Use
// still counts, as the table test needs.
ASInt32 g_language = 0;
ASInt32 Language() {
  return g_language;
}

// The host's dialog core with the plug-ins' resources, and the choosers.
class CommonDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_.resources().load(fs::path(VARDA_SOURCE_DIR) / "plugins/resources");
    ui_.addPlugin(kMergeRef, "VARDA");
    ui_.addPlugin(kTagRef, "VARDATag");
    ui_.driver().setFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
    // The vector ends with SetUp, so only the table pointers are kept, not pointers to its
    // entries.
    const auto suites = ui_.suites();
    dialog_ = static_cast<const ADMDialogSuite*>(FindSuite(suites, kADMDialogSuite));
    item_ = static_cast<const ADMItemSuite*>(FindSuite(suites, kADMItemSuite));
    ASSERT_NE(dialog_, nullptr);
    ASSERT_NE(item_, nullptr);
    g_language = 0;
    Use(PluginKind::kMerge);
  }

  // Installs the environment for one plug-in kind. The addresses of the suite pointers go in, not
  // their values, so a later change to a member such as basic_ reaches the code under test without
  // another call.
  void Use(PluginKind kind) {
    CommonDialogEnv env;
    env.dialog = &dialog_;
    env.item = &item_;
    env.basic = &basic_;
    env.language = Language;
    env.plugin = kind;
    SetCommonDialogEnv(env);
  }

  // Two distinct made-up values, registered in SetUp under the plug-in names and passed to the
  // dialogs as the caller; no object lies behind them.
  SPPluginRef kMergeRef = reinterpret_cast<SPPluginRef>(0x1000);
  SPPluginRef kTagRef = reinterpret_cast<SPPluginRef>(0x2000);
  host::ui::UiModel ui_;
  host::nav::Chooser chooser_;
  const ADMDialogSuite* dialog_ = nullptr;
  const ADMItemSuite* item_ = nullptr;
  SPBasicSuite* basic_ = &kBasic;
};

// One row: the plug-in, message kind and language to ask with, the items to press in turn, and the
// dialog ID and result that must follow. The result is not the item number: pressing item 5 gives
// 3. In the rows with a language other than 0 the ID is 1000 higher, 17151 against 16151.
struct KindCase {
  PluginKind plugin;
  ASInt32 kind;
  ASInt32 language;
  std::vector<int> presses;
  int dialog;
  ASInt32 result;
  const char* second;  // the text of item 2 after init, or null when not checked
};

TEST_F(CommonDialogs, MsgFileDlgEveryKind) {
  const PluginKind M = PluginKind::kMerge;
  const PluginKind T = PluginKind::kTag;
  const KindCase cases[] = {
      // Kind -1 hides Cancel: pressing it does nothing.
      {M, -1, 0, {2, 1}, 16151, 1, nullptr},
      {M, 0, 0, {1}, 16152, 1, nullptr},
      {M, 7, 0, {1}, 16152, 1, nullptr},
      {M, 1, 0, {2}, 16151, 2, "キャンセル"},
      {M, 2, 1, {1}, 17151, 1, "Cancel"},
      {M, 2, 2, {2}, 17151, 2, "Cancel"},  // any language but 0 takes the English form
      {M, 3, 0, {1}, 16161, 1, "キャンセル"},
      {M, 3, 0, {2}, 16161, 2, nullptr},
      {M, 3, 1, {5}, 17161, 3, "Cancel"},
      // Kind 4 offers no Cancel: only Save and Discard answer.
      {M, 4, 0, {2, 5}, 16161, 3, nullptr},
      {M, 4, 0, {2, 1}, 16161, 1, nullptr},
      {M, 5, 0, {2}, 16161, 2, "別名で保存..."},
      {M, 5, 1, {2}, 17161, 2, "Save As..."},
      {M, 5, 0, {5}, 16161, 3, nullptr},
      {M, 5, 0, {1}, 16161, 1, nullptr},
      // The tag plug-in knows kinds 0 to 4 only.
      {T, 5, 0, {1}, 16152, 1, nullptr},
      {T, -1, 1, {1}, 17152, 1, nullptr},
      {T, 7, 0, {1}, 16152, 1, nullptr},
      {T, 4, 0, {2, 5}, 16161, 3, "キャンセル"},
      {T, 1, 0, {2}, 16151, 2, nullptr},
  };
  const char* message = "「data.csv」への変更を保存しますか？";
  // The message goes in as CP932 and is compared below in UTF-8, so each row also covers the
  // conversion on its way to the dialog.
  const std::string sjis = Cp932FromUtf8(message);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const KindCase& c = cases[i];
    Use(c.plugin);
    g_language = c.language;
    // Without this the dialogs of earlier rows would stay in the log, and the count of one below
    // would fail from the second row on.
    ui_.driver().clearLog();
    auto& answer = ui_.driver().answer(c.dialog);
    for (const int p : c.presses) answer.press(p);
    const SPPluginRef ref = c.plugin == M ? kMergeRef : kTagRef;
    EXPECT_EQ(MsgFileDlg(ref, c.kind, sjis.c_str()), c.result) << "row " << i;
    ASSERT_EQ(ui_.driver().dialogs().size(), 1u) << "row " << i;
    const host::ui::ShownDialog& shown = ui_.driver().dialogs()[0];
    EXPECT_EQ(shown.id, c.dialog) << "row " << i;
    EXPECT_EQ(shown.texts.at(3), message) << "row " << i;
    if (c.second != nullptr) {
      EXPECT_EQ(shown.texts.at(2), c.second) << "row " << i;
    }
    // No queued answer may be left over for the rows that follow.
    EXPECT_EQ(ui_.driver().pending(), 0u) << "row " << i;
  }
}

TEST_F(CommonDialogs, LongAndCutMessagesStayInTheBuffer) {
  ui_.driver().answer(16152).press(1);
  const std::string text(5000, 'm');
  EXPECT_EQ(MsgFileDlg(kMergeRef, 0, text.c_str()), 1);
  // Of the 5000 bytes 1023 remain, what a 1024-byte buffer holds beside its terminating zero.
  EXPECT_EQ(ui_.driver().dialogs().back().texts.at(3), std::string(1023, 'm'));
  // Never half a double-byte character at the cut.
  ui_.driver().answer(16152).press(1);
  // The lead byte 0x93 is byte 1023 and its trail byte 0xFA is byte 1024, so a plain cut at 1023
  // would part them. The lead byte has to go as well, which leaves 1022.
  const std::string kanji = std::string(1022, 'k') + "\x93\xFA";
  EXPECT_EQ(MsgFileDlg(kMergeRef, 0, kanji.c_str()), 1);
  EXPECT_EQ(ui_.driver().dialogs().back().texts.at(3), std::string(1022, 'k'));
  ui_.driver().answer(16152).press(1);
  // A null message still opens the dialog, with an empty text.
  EXPECT_EQ(MsgFileDlg(kMergeRef, 0, nullptr), 1);
  EXPECT_EQ(ui_.driver().dialogs().back().texts.at(3), "");
}

TEST(NavFilter, NameEndings) {
  struct Row {
    const char* name;
    bool folder;
    bool fileSystem;
    const char* filter;
    bool shown;
  };
  // The ending, from the last dot on, is looked for inside the filter without regard to case, not
  // compared with it: ".cs" occurs in ".csv" and passes, ".bak" does not. Folders pass whatever
  // their name, and a file name without a dot fails.
  const Row rows[] = {
      {"data.csv", false, true, ".csv", true},
      {"data.CSV", false, true, ".csv", true},
      {"Name.Csv", false, true, ".csv", true},
      {"x.cs", false, true, ".csv", true},
      {"x.c", false, true, ".csv", true},
      {"x.txt", false, true, ".csv", false},
      {"data.csv.bak", false, true, ".csv", false},
      {"README", false, true, ".csv", false},
      {"folder.d", true, true, ".csv", true},
      {"folder", true, true, ".csv", true},
      {"data.csv", false, false, ".csv", false},  // not a file-system item
      {"a.txt", false, true, ".csv.txt", true},
      {"a.", false, true, ".csv", true},  // the bare "." occurs in every filter
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    const NavItemInfo info{r.name, static_cast<ASBoolean>(r.folder),
                           static_cast<ASBoolean>(r.fileSystem)};
    EXPECT_EQ(navFilterProc(&info, const_cast<char*>(r.filter)) != 0, r.shown) << "row " << i;
  }
  EXPECT_EQ(navFilterProc(nullptr, const_cast<char*>(".csv")), 0);
}

TEST_F(CommonDialogs, OpenChooserOffersWhatTheFilterShows) {
  TempDir dir;
  for (const char* f : {"a.csv", "B.CSV", "c.txt", "list.csv.bak"}) WriteFileBytes(dir / f, "x");
  fs::create_directory(dir / "sub");

  chooser_.chooseFile(dir / "B.CSV");
  std::string chosen = "before";
  ASSERT_TRUE(NStandardGetFile(dir.path(), chosen, ".csv"));
  EXPECT_EQ(chosen, dir / "B.CSV");
  // The names come in byte order, capitals before small letters, with the folder among them.
  EXPECT_EQ(chooser_.shown().back().offered, (std::vector<std::string>{"B.CSV", "a.csv", "sub"}));

  // Started at a file: its folder is shown. Without a filter every file is.
  chooser_.chooseFile("c.txt");
  ASSERT_TRUE(NStandardGetFile(dir / "a.csv", chosen, nullptr));
  EXPECT_EQ(chosen, dir / "c.txt");
  EXPECT_EQ(chooser_.shown().back().start, dir.path());
  // The four files and the folder sub.
  EXPECT_EQ(chooser_.shown().back().offered.size(), 5u);

  chooser_.cancel(host::nav::ChooserKind::kOpenFile);
  // The string gets a known value first, so that a write on the cancelled path would show.
  chosen = "kept";
  EXPECT_FALSE(NStandardGetFile(dir.path(), chosen, ".csv"));
  EXPECT_EQ(chosen, "kept");
}

TEST_F(CommonDialogs, OpenChooserCannotPickAHiddenFile) {
  TempDir dir;
  WriteFileBytes(dir / "c.txt", "x");
  std::vector<std::string> failures;
  // The complaint is provoked on purpose here, so it is collected for the checks below.
  chooser_.setFailureHandler([&](const std::string& m) { failures.push_back(m); });
  chooser_.chooseFile(dir / "c.txt");
  std::string chosen = "kept";
  EXPECT_FALSE(NStandardGetFile(dir.path(), chosen, ".csv"));
  EXPECT_EQ(chosen, "kept");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("name filter hides it"), std::string::npos) << failures[0];
}

TEST_F(CommonDialogs, SaveAndFolderChoosers) {
  TempDir dir;
  // With no path given the chooser accepts what is proposed, so the path passed in, split into
  // start folder and name, must come back whole.
  chooser_.saveAs();
  std::string chosen;
  ASSERT_TRUE(NStandardPutFile(dir / "tags.csv", chosen));
  EXPECT_EQ(chosen, dir / "tags.csv");
  EXPECT_EQ(chooser_.shown().back().start, dir.path());
  EXPECT_EQ(chooser_.shown().back().proposed, "tags.csv");
  EXPECT_FALSE(fs::exists(dir / "tags.csv"));  // the chooser writes nothing

  chooser_.saveAs(dir / "other.csv");
  ASSERT_TRUE(NStandardPutFile(dir / "tags.csv", chosen));
  EXPECT_EQ(chosen, dir / "other.csv");

  fs::create_directory(dir / "data");
  chooser_.chooseFolder(dir / "data");
  ASSERT_TRUE(NStandardGetFolder(dir.path(), chosen));
  EXPECT_EQ(chosen, dir / "data");
}

TEST_F(CommonDialogs, GetDirDlgStartsInDocumentsAndKeepsThePathOnCancel) {
  DocumentsInTemp docs;
  fs::create_directories(docs.dir() / "picked");
  char path[256] = "";
  // The path is still empty, which gives no folder to start from, so the chooser opens in the
  // documents folder. The second call starts from what this one stores.
  chooser_.chooseFolder(docs.dir() / "picked");
  ASSERT_TRUE(GetDirDlg(kMergeRef, path, sizeof path));
  EXPECT_EQ(std::string(path), docs.dir() / "picked");
  EXPECT_EQ(chooser_.shown().back().start, docs.documents());
  EXPECT_TRUE(fs::is_directory(docs.documents()));

  chooser_.cancel(host::nav::ChooserKind::kFolder);
  EXPECT_FALSE(GetDirDlg(kMergeRef, path, sizeof path));
  EXPECT_EQ(std::string(path), docs.dir() / "picked");
  EXPECT_EQ(chooser_.shown().back().start, docs.dir() / "picked");

  // A folder whose path does not fit the caller's buffer is refused.
  char small[8] = "/tmp";
  chooser_.chooseFolder(docs.dir() / "picked");
  // Eight bytes hold seven characters and the terminating zero. The ending "/picked" alone takes
  // seven, so the full path cannot fit, and the old content must stay instead of a cut path.
  EXPECT_FALSE(GetDirDlg(kMergeRef, small, sizeof small));
  EXPECT_STREQ(small, "/tmp");
}

TEST_F(CommonDialogs, NoChooserSuiteMeansNoChoice) {
  // The environment holds the address of this member, so clearing it takes the suite away without
  // another call to Use.
  basic_ = nullptr;
  std::string chosen = "kept";
  EXPECT_FALSE(NStandardGetFile("/", chosen, ".csv"));
  EXPECT_FALSE(NStandardGetFolder("/", chosen));
  EXPECT_FALSE(NStandardPutFile("/x.csv", chosen));
  EXPECT_EQ(chosen, "kept");
}

}  // namespace
