// The file commands on temporary volumes.
#include <gtest/gtest.h>

#include <cstring>

#include "koral_cmd.h"
#include "queue_front_end.h"
#include "test_volumes.h"

namespace {

// The rows fix the matching rules. What stands before the colon is not compared (D:a* takes
// E:abc), case is ignored, and ? is an ordinary character. A * without a dot after it stops at the
// extension, so D:a* refuses D:abc.txt, while *.* also takes names with no dot or with several.
TEST(FNMatch, Patterns) {
  struct Row {
    const char* pattern;
    const char* name;
    int match;
  } rows[] = {
      {"D:*.aip", "D:Tool.AIP", 1},
      {"D:*.aip", "D:Tool", 0},
      {"D:a*", "E:abc", 1},
      {"D:a*", "D:abc.txt", 0},
      {"D:*.*", "D:abc", 1},
      {"D:*.*", "D:a.b.c", 1},
      {"D:*.*", "D:.hidden", 1},
      {"D:x?z", "D:xyz", 0},
      {"D:x?z", "D:x?z", 1},
      {"D:*.txt", "D:a.b.txt", 1},
      {"D:read*.t*", "D:ReadMe.txt", 1},
      {"D:", "D:", 1},
      {"D:abc", "D:ab", 0},
      {"*", "D:anything", 1},
  };
  for (size_t i = 0; i < std::size(rows); ++i)
    EXPECT_EQ(FNMatch(rows[i].pattern, rows[i].name), rows[i].match) << "i:" << i;
}

TEST(FNFixed, DestinationNames) {
  struct Row {
    const char* pattern;
    const char* name;
    const char* want;
  } rows[] = {
      {"Dest:*.*", "a.txt", "Dest:a.txt"},       {"Dest:*.bak", "a.txt", "Dest:a.bak"},
      {"Dest:new.txt", "a.txt", "Dest:new.txt"}, {"Dest:", "a.txt", "Dest:a.txt"},
      {"Dest:*.*", "noext", "Dest:noext"},       {"Dest:*", "a.txt", "Dest:a"},
      {"Dest:x*.txt", "a.doc", "Dest:x.txt"},    {"*.old", "f.c", "f.old"},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    std::string name = rows[i].name;
    FNFixed(rows[i].pattern, &name);
    EXPECT_EQ(name, rows[i].want) << "i:" << i;
  }
}

// Gives each test a volume V with a base folder, where relative names start, and a dest folder.
// The front-end plays the user: a test loads answers with the buttons to press, runs a command and
// reads the questions back from shown, which grows until the test clears it.
class CommandsTest : public ::testing::Test {
 protected:
  TempVolumes vols{"V"};
  QueueFrontEnd fe;
  void SetUp() override {
    ResetApplData();
    LoadEnglishTexts();
    // Relative names are resolved against sysPath, so it has to be set before a command runs.
    strcpy(ApplData.sysPath, "V:base");
    fs::create_directories(vols.Dir("V/base"));
    fs::create_directories(vols.Dir("V/dest"));
  }
  // The creation date decides whether the overwrite question says old, same or new, so it is set
  // after the file is written. The path comes with slashes and is turned into a colon path for the
  // date call: base/a.txt becomes V:base:a.txt.
  void Dated(const std::string& rel, const std::string& bytes, int64_t created) {
    vols.Write("V/" + rel, bytes);
    std::string colon = "V:" + rel;
    for (char& c : colon)
      if (c == '/') c = ':';
    ASSERT_TRUE(plat::SetCreationDate(colon, created));
  }
};

// The full path is filled in even when the file is not found, so a name can be resolved before its
// file exists. A leading colon is relative too, and an unknown volume gives an error of its own.
TEST_F(CommandsTest, RelativePathsResolveInTheBaseFolder) {
  FSSpec s;
  EXPECT_EQ(INMakeFSSpec("file.txt", &s), plat::kFnfErr);
  EXPECT_EQ(s.path, "V:base:file.txt");
  EXPECT_EQ(INMakeFSSpec(":sub:file.txt", &s), plat::kFnfErr);
  EXPECT_EQ(s.path, "V:base:sub:file.txt");
  EXPECT_EQ(INMakeFSSpec("V:dest", &s), plat::kNoErr);
  EXPECT_EQ(INMakeFSSpec("Nowhere:x", &s), plat::kNsvErr);
}

// A plain folder as source gives only its visible files, placed directly in the destination.
// Tool.aip is a folder as well but counts as one item: it arrives under its own name and replaces
// the old package, so Stale.so must not survive.
TEST_F(CommandsTest, CopyFolderContentOrPackageWhole) {
  vols.Write("V/base/src/a.txt", "A");
  vols.Write("V/base/src/b.txt", "B");
  vols.Write("V/base/src/.hidden", "H");
  vols.Write("V/base/src/sub/c.txt", "C");
  vols.Write("V/base/Tool.aip/Tool.so", "new");
  vols.Write("V/dest/Tool.aip/Stale.so", "old");
  EXPECT_EQ(INFileCopy("V:dest:", "src", 0, 0), kCmdDone);
  EXPECT_EQ(vols.Read("V/dest/a.txt"), "A");
  EXPECT_EQ(vols.Read("V/dest/b.txt"), "B");
  EXPECT_FALSE(fs::exists(vols.Dir("V/dest/.hidden")));
  EXPECT_FALSE(fs::exists(vols.Dir("V/dest/sub")));  // no subfolders without the flag
  EXPECT_FALSE(fs::exists(vols.Dir("V/dest/src")));
  // The question compares the dates of the two package folders, not of the files in them; 5 on
  // both sides gives Same Date.
  ASSERT_TRUE(plat::SetCreationDate("V:dest:Tool.aip", 5));
  ASSERT_TRUE(plat::SetCreationDate("V:base:Tool.aip", 5));
  fe.answers = {"OK"};
  EXPECT_EQ(INFileCopy("V:dest:", "Tool.aip", 0, 0), kCmdDone);
  EXPECT_EQ(vols.Read("V/dest/Tool.aip/Tool.so"), "new");
  EXPECT_FALSE(fs::exists(vols.Dir("V/dest/Tool.aip/Stale.so")));
  ASSERT_EQ(fe.shown.size(), 1u);
  EXPECT_NE(fe.shown[0].find("(Same Date)"), std::string::npos);
  // INDirCopy takes the subfolders along and makes the destination folder itself.
  EXPECT_EQ(INDirCopy("V:dest:tree", "src", 0), kCmdDone);
  EXPECT_EQ(vols.Read("V/dest/tree/sub/c.txt"), "C");
}

// The check has to use the name after renaming. The pattern turns a.txt into a.bak, so the
// existing a.bak with date 50 is compared with 100 and asked about; a check for a.txt would find
// nothing in dest and overwrite without a question.
TEST_F(CommandsTest, RenamingPatternChecksTheRenamedFile) {
  Dated("base/a.txt", "new", 100);
  Dated("dest/a.bak", "old", 50);
  fe.answers = {"OK"};
  EXPECT_EQ(INFileCopy("V:dest:*.bak", "V:base:*.txt", 0, 0), kCmdDone);
  EXPECT_EQ(vols.Read("V/dest/a.bak"), "new");
  ASSERT_EQ(fe.shown.size(), 1u);
  EXPECT_NE(fe.shown[0].find("(Old Date)\rDo you want the 'V:dest:a.bak'"), std::string::npos)
      << fe.shown[0];
}

TEST_F(CommandsTest, YesAllCoversOlderAndSameButNotNewer) {
  Dated("base/1.txt", "n1", 100);
  Dated("base/2.txt", "n2", 100);
  Dated("base/3.txt", "n3", 100);
  Dated("base/4.txt", "n4", 100);
  Dated("dest/1.txt", "o1", 100);  // same date
  Dated("dest/2.txt", "o2", 10);   // older
  Dated("dest/3.txt", "o3", 500);  // newer: still asked
  Dated("dest/4.txt", "o4", 100);
  // Files come in listing order, so 1.txt opens the first box and Yes All answers it. 2.txt and
  // 4.txt then pass without a question, and 3.txt, with 500 against 100, opens the second box and
  // takes the Cancel.
  fe.answers = {"Yes All", "Cancel"};
  EXPECT_EQ(INFileCopy("V:dest:", "V:base:*.txt", 0, 0), kCmdDone);
  EXPECT_EQ(fe.shown.size(), 2u);
  EXPECT_NE(fe.shown[1].find("(New Date)"), std::string::npos);
  EXPECT_EQ(vols.Read("V/dest/1.txt"), "n1");
  EXPECT_EQ(vols.Read("V/dest/2.txt"), "n2");
  EXPECT_EQ(vols.Read("V/dest/3.txt"), "o3");  // Cancel skipped it, the copy went on
  EXPECT_EQ(vols.Read("V/dest/4.txt"), "n4");
  // The choice is kept in ApplData and not in the one copy command, so it also covers later
  // commands of the run.
  EXPECT_EQ(ApplData.fInstallAll, 1);
}

TEST_F(CommandsTest, AbortThenNoAsksAgain) {
  Dated("base/a.txt", "new", 100);
  Dated("dest/a.txt", "old", 100);
  // Abort opens a second question, and No there leads back to the first. The four answers
  // therefore meet four boxes: overwrite, abort, overwrite, abort. Only the last Yes ends the
  // command, and the old file is still whole.
  fe.answers = {"Abort", "No", "Abort", "Yes"};
  EXPECT_EQ(INFileCopy("V:dest:", "V:base:a.txt", 0, 0), kCmdAbort);
  ASSERT_EQ(fe.shown.size(), 4u);
  EXPECT_NE(fe.shown[1].find("Aborted installation cannot be resumed."), std::string::npos);
  EXPECT_NE(fe.shown[2].find("The file already exists."), std::string::npos);
  EXPECT_EQ(vols.Read("V/dest/a.txt"), "old");
}

TEST_F(CommandsTest, MissingSourceRetryIgnoreAbort) {
  fe.answers = {"Ignore"};
  EXPECT_EQ(INInstCheck("V:dest:x", "V:base:missing", true), kCmdSkipped);
  EXPECT_NE(fe.shown[0].find("Cannot find 'V:base:missing' file."), std::string::npos);
  fe.answers = {"Abort", "No", "Abort", "Yes"};
  EXPECT_EQ(INInstCheck("V:dest:x", "V:base:missing", true), kCmdAbort);
  // One box is left from the Ignore call and four come from this one, since shown was not cleared
  // in between.
  EXPECT_EQ(fe.shown.size(), 5u);  // No checked the source again
  // Retry after the file appeared: done after a retry, no overwrite question.
  fe.answers = {"Retry"};
  fe.shown.clear();
  // The file is there before the call, so no box opens and the queued Retry stays unused.
  vols.Write("V/base/late", "x");
  EXPECT_EQ(INInstCheck("V:dest:x", "V:base:late", true), kCmdDone);
  EXPECT_TRUE(fe.shown.empty());
}

// A source given by name must exist, so a missing one is asked for, both by copy and by move. The
// box shows the full path although the call passed only ReadMe.txt.
TEST_F(CommandsTest, NamedSourceMissingIsAskedFor) {
  fe.answers = {"Ignore"};
  EXPECT_EQ(INFileCopy("V:dest:", "ReadMe.txt", 0, 0), kCmdSkipped);
  ASSERT_EQ(fe.shown.size(), 1u);
  EXPECT_EQ(fe.shown[0],
            "Cannot find 'V:base:ReadMe.txt' file.\rPlease check disk and Press Enter.");
  fe.answers = {"Abort", "Yes"};
  EXPECT_EQ(INFileMove("V:dest:", "gone.txt"), kCmdAbort);
  fe.shown.clear();
  EXPECT_EQ(INFileCopy("V:dest:", "V:base:*.none", 0, 0), kCmdDone);  // a pattern may match nothing
  EXPECT_TRUE(fe.shown.empty());
}

TEST_F(CommandsTest, MergeWithoutAbortCancelRefusesToWrite) {
  Dated("dest/out", "old", 100);
  Dated("base/in", "new", 100);
  fe.answers = {"Cancel"};
  // With false as the last argument, Cancel at the overwrite question gives kCmdAbort, where a
  // file copy skips the file and goes on. Both dates are 100, so the question does appear.
  EXPECT_EQ(INInstCheck("V:dest:out", "in", false), kCmdAbort);
  fe.answers = {"Return"};  // Return presses OK, the default
  EXPECT_EQ(INInstCheck("V:dest:out", "in", false), kCmdDone);
}

// Deleting while walking a folder can skip the entry that moves up into the freed place. Several
// matching neighbours would show that, and d.AIP must go too because the pattern ignores case.
TEST_F(CommandsTest, DeleteLosesNoEntry) {
  for (const char* n : {"a.aip", "b.aip", "c.aip", "keep.txt", "d.AIP"})
    vols.Write(std::string("V/dest/") + n, "x");
  INFileDelete("V:dest:*.aip", 0);
  // Only one name may be left, so the unspecified order of directory_iterator does not matter.
  std::vector<std::string> left;
  for (auto& e : fs::directory_iterator(vols.Dir("V/dest")))
    left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"keep.txt"});
  vols.Write("V/dest/tree/x/y/z.txt", "z");
  // A folder can be removed only once it is empty, so the delete must also take the hidden files
  // that a copy leaves out.
  vols.Write("V/dest/tree/.dot", "d");
  vols.Write("V/dest/tree/x/w", "w");
  INDirDelete("V:dest:tree");
  EXPECT_FALSE(fs::exists(vols.Dir("V/dest/tree")));
  INDirDelete("V:dest:absent");  // nothing to do
  // A link inside the tree is removed; what it points at is left alone.
  vols.Write("V/keep/precious.txt", "p");
  vols.Write("V/dest/tree2/f", "f");
  fs::create_directory_symlink(vols.Dir("V/keep"), vols.Dir("V/dest/tree2/link"));
  INDirDelete("V:dest:tree2");
  EXPECT_FALSE(fs::exists(vols.Dir("V/dest/tree2")));
  EXPECT_EQ(vols.Read("V/keep/precious.txt"), "p");
}

TEST_F(CommandsTest, AttributesMergeAndFolders) {
  // isinvisible is 0x4000 and color3 is 3 shifted left by one bit, 0x0006; together they give
  // 0x4006.
  EXPECT_EQ(AttributeFlags("isinvisible,color3"), 0x4006);
  EXPECT_EQ(AttributeFlags("ISINVISIBLE"), 0x4000);
  // 0x2000 for hasbundle and 0x8000 for isalias make 0xA000. The color field has three bits and
  // ends at 7, so color9 adds nothing.
  EXPECT_EQ(AttributeFlags("hasbundle,color9,isalias"), 0xA000);
  EXPECT_EQ(AttributeFlags(""), 0);
  vols.Write("V/dest/f.txt", "x");
  INSetAttribute("V:dest:*.txt", "isinvisible,color3");
  plat::FinderInfo fi;
  ASSERT_TRUE(plat::GetFinderInfo("V:dest:f.txt", &fi));
  EXPECT_EQ(fi.flags, 0x4006);

  vols.Write("V/base/p1", "first,");
  vols.Write("V/base/p2", "second");
  // Two calls with one destination join their sources in call order, and a merged source is
  // deleted. INMergeFiles, tested below, takes its sources in one call and replaces what was
  // there.
  INFileMerge("V:dest:m", "p1");
  INFileMerge("V:dest:m", "p2");
  EXPECT_EQ(vols.Read("V/dest/m"), "first,second");
  EXPECT_FALSE(fs::exists(vols.Dir("V/base/p1")));
  EXPECT_FALSE(fs::exists(vols.Dir("V/base/p2")));
  INFileMerge("V:dest:m", "p1");  // a missing source writes nothing
  EXPECT_EQ(vols.Read("V/dest/m"), "first,second");

  EXPECT_EQ(INMakeDir("V:dest:new"), kCmdDone);
  EXPECT_TRUE(fs::is_directory(vols.Dir("V/dest/new")));
  // A folder that already exists counts as done, so the command can be repeated.
  EXPECT_EQ(INMakeDir("V:dest:new"), kCmdDone);
  // The parent folder no is missing and is not made on the way. The first try fails, Retry fails
  // again with a second box, and Ignore gives kCmdSkipped.
  fe.answers = {"Retry", "Ignore"};
  EXPECT_EQ(INMakeDir("V:dest:no:such"), kCmdSkipped);
  ASSERT_EQ(fe.shown.size(), 2u);
  EXPECT_NE(fe.shown[0].find("Create 'V:dest:no:such' Directory is Failed."), std::string::npos);
  EXPECT_EQ(INRemoveDir("V:dest:new"), 0);
  EXPECT_FALSE(fs::exists(vols.Dir("V/dest/new")));
}

// MERGE replaces its destination only with what it could read, and deletes a
// source only once the new destination is in place.
TEST_F(CommandsTest, MergeKeepsTheDestinationUntilTheSourcesAreIn) {
  // Counts the entries in dest with .merge- in their name, which a finished merge must not leave
  // behind; each comparison adds 1 or 0.
  const auto leftovers = [this] {
    size_t n = 0;
    for (auto& e : fs::directory_iterator(vols.Dir("V/dest")))
      n += e.path().filename().string().find(".merge-") != std::string::npos;
    return n;
  };
  vols.Write("V/dest/m", "old");
  // No source can be read, so the old content has to stay; an empty result written over it would
  // lose it. The call still returns true.
  EXPECT_TRUE(INMergeFiles("V:dest:m", {"gone1", "gone2"}));
  EXPECT_EQ(vols.Read("V/dest/m"), "old");

  vols.Write("V/base/p1", "first,");
  vols.Write("V/base/p3", "third");
  // The missing middle source is passed over without a question, and the order of the others is
  // kept.
  EXPECT_TRUE(INMergeFiles("V:dest:m", {"p1", "gone", "p3"}));
  EXPECT_EQ(vols.Read("V/dest/m"), "first,third");
  EXPECT_FALSE(fs::exists(vols.Dir("V/base/p1")));
  EXPECT_FALSE(fs::exists(vols.Dir("V/base/p3")));

  // The destination named as a source is the old one, which the merge
  // replaces: it is passed over, and the new file is not deleted after.
  vols.Write("V/base/p4", "fourth");
  // m holds first,third at this point; read as a source, it would give first,thirdfourth.
  EXPECT_TRUE(INMergeFiles("V:dest:m", {"V:dest:m", "p4"}));
  EXPECT_EQ(vols.Read("V/dest/m"), "fourth");
  EXPECT_EQ(leftovers(), 0u);
  EXPECT_TRUE(fe.shown.empty());
}

// A pattern in the same folder renames the file, a.txt to a.old, while a destination that ends in
// a colon keeps the name and changes the folder.
TEST_F(CommandsTest, MoveRenamesInPlaceOrMovesAcross) {
  vols.Write("V/base/a.txt", "a");
  vols.Write("V/base/b.txt", "b");
  EXPECT_EQ(INFileMove("V:base:*.old", "V:base:a.txt"), kCmdDone);
  EXPECT_EQ(vols.Read("V/base/a.old"), "a");
  EXPECT_EQ(INFileMove("V:dest:", "V:base:b.txt"), kCmdDone);
  EXPECT_EQ(vols.Read("V/dest/b.txt"), "b");
  EXPECT_FALSE(fs::exists(vols.Dir("V/base/b.txt")));
}

TEST(SideFiles, CatalogInformationWithoutAttributes) {
  TempVolumes vols{"V"};
  // Makes the catalog calls keep type, creator, flags and date in a side file, .f.varda-meta for
  // f. The switch is not tied to the temporary volumes, so the last line turns it off for the
  // tests that follow.
  plat::ForceSideFiles(true);
  vols.Write("V/f", "x");
  plat::FinderInfo fi;
  fi.type = 0x4150504C;  // APPL
  fi.creator = 0x41525435;
  fi.flags = 0x2000;
  ASSERT_TRUE(plat::SetFinderInfo("V:f", fi));
  ASSERT_TRUE(plat::SetCreationDate("V:f", 1234));
  EXPECT_TRUE(fs::exists(vols.Dir("V/.f.varda-meta")));
  std::vector<plat::CatEntry> items;
  ASSERT_TRUE(plat::ListFolder("V:", &items));
  ASSERT_EQ(items.size(), 1u);  // the side file is not listed
  plat::FinderInfo back;
  ASSERT_TRUE(plat::GetFinderInfo("V:f", &back));
  EXPECT_EQ(back.type, fi.type);
  EXPECT_EQ(back.creator, fi.creator);
  EXPECT_EQ(back.flags, fi.flags);
  EXPECT_EQ(plat::CreationDate("V:f"), 1234);
  // The side file must go with its item; one left behind could pass its data on to a later file of
  // the same name.
  EXPECT_EQ(plat::DeleteItem("V:f"), 0);
  EXPECT_FALSE(fs::exists(vols.Dir("V/.f.varda-meta")));
  plat::ForceSideFiles(false);
}

TEST(Volumes, ColonPathsAndListingOrder) {
  TempVolumes vols{"Alpha", "Beta"};
  std::string p;
  ASSERT_TRUE(plat::ColonToPosix("Beta:a:b", &p));
  EXPECT_EQ(p, vols.Dir("Beta/a/b").string());
  ASSERT_TRUE(plat::ColonToPosix("Alpha:", &p));
  EXPECT_EQ(p, vols.Dir("Alpha").string());
  EXPECT_FALSE(plat::ColonToPosix("Gamma:x", &p));
  ASSERT_TRUE(plat::ColonToPosix("Alpha:a/b", &p));  // "/" in a name is ":" on disk
  EXPECT_EQ(p, vols.Dir("Alpha/a:b").string());
  std::string c;
  ASSERT_TRUE(plat::PosixToColon(vols.Dir("Beta/x/y").string(), &c));
  EXPECT_EQ(c, "Beta:x:y");
  ASSERT_TRUE(plat::PosixToColon(vols.Dir("Beta").string(), &c));
  // The volume itself keeps its colon, because a bare Beta would be a relative name.
  EXPECT_EQ(c, "Beta:");
  EXPECT_FALSE(plat::PosixToColon("/definitely/not/a/volume", &c));
  for (const char* n : {"b", "a", "C", "a.txt"}) vols.Write(std::string("Alpha/") + n, "");
  std::vector<plat::CatEntry> items;
  ASSERT_TRUE(plat::ListFolder("Alpha:", &items));
  std::vector<std::string> names;
  for (auto& e : items) names.push_back(e.name);
  // The order is by byte value: C (0x43) comes before a (0x61), and a before the longer a.txt.
  EXPECT_EQ(names, (std::vector<std::string>{"C", "a", "a.txt", "b"}));
  EXPECT_EQ(plat::VolumeCount(), 2);
  EXPECT_GT(plat::VolumeFreeBytes(1), 0u);
  EXPECT_FALSE(plat::VolumeLocked(1));
}

}  // namespace
