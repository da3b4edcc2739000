// What a user gets when a save fails, when an output names an input, when an
// input is no file to read, and when a run is stopped: the status, the
// message, the files as they were, and nothing left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "fault_run.h"

namespace fs = std::filesystem;

namespace {

class CliFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TempFolder();
    tmp_ = TempFolder();
  }
  void TearDown() override {
    fs::remove_all(dir_);
    fs::remove_all(tmp_);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // Runs with a private temporary folder, so that profile folders left behind show.
  CliResult Run(const std::vector<std::string>& args, Fault fault = {}) {
    fault.env.push_back("TMPDIR=" + tmp_.string());
    return RunVardaUnder(args, fault);
  }
  fs::path dir_, tmp_;
};

TEST_F(CliFaults, WritebackExitsOneWhenTheSaveFails) {
  EditedComposition(dir_);
  const std::string data = ReadFile(Path("a.csv"));
  fs::create_directory(Path("ro"));
  fs::permissions(Path("ro"), fs::perms::owner_read | fs::perms::owner_exec);
  const std::vector<std::string> before = Listing(dir_);
  const struct {
    std::vector<std::string> output;  // -o NEW.csv or --in-place
    long fileSizeLimit;
    bool needsNonRoot;  // root writes into a read-only folder all the same
  } cases[] = {
      {{"-o", Path("none/new.csv")}, -1, false},
      {{"-o", Path("ro/new.csv")}, -1, true},
      // The new data is 1,415 bytes: a full disk after 1,024.
      {{"--in-place"}, 1024, false},
      {{"-o", Path("new.csv")}, 1024, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    if (cases[i].needsNonRoot && geteuid() == 0) continue;
    std::vector<std::string> args{"writeback", Path("done.svg"), "--data", Path("a.csv")};
    args.insert(args.end(), cases[i].output.begin(), cases[i].output.end());
    Fault fault;
    fault.fileSizeLimit = cases[i].fileSizeLimit;
    const CliResult r = Run(args, fault);
    EXPECT_EQ(r.status, 1) << "i:" << i << " " << r.err;
    EXPECT_NE(r.err.find("was not saved: The data file"), std::string::npos) << "i:" << i << r.err;
    EXPECT_NE(r.err.find("could not be opened or created"), std::string::npos) << "i:" << i;
    EXPECT_EQ(ReadFile(Path("a.csv")), data) << "i:" << i;
    EXPECT_EQ(Listing(dir_), before) << "i:" << i;
    EXPECT_TRUE(Listing(tmp_).empty()) << "i:" << i;
  }
  // Without the fault the same save is done and says so.
  const CliResult r = Run({"writeback", Path("done.svg"), "--data", Path("a.csv"), "--in-place"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(ReadFile(Path("a.csv")).find("Julia Bergman"), std::string::npos);
}

TEST_F(CliFaults, AnOutputThatIsAnInputIsRefused) {
  fs::copy(Example("cards"), dir_, fs::copy_options::recursive);
  EditedComposition(dir_);
  fs::create_hard_link(Path("cards.svg"), Path("linked.svg"));
  fs::create_symlink(Path("members-en.csv"), Path("data-link.csv"));
  fs::create_symlink(Path("cards.svg"), Path("sym.svg"));
  // Page 1 of "-o page.svg" would be this name, a link to the template.
  fs::create_hard_link(Path("cards.svg"), Path("page-0001.svg"));
  const std::string cards = Path("cards.svg"), csv = Path("members-en.csv");
  const std::vector<std::string> compose{"compose", cards,  "--data",  csv, "--record",
                                         "1",       "--at", "150,700", "-o"};
  auto with = [](std::vector<std::string> args, const std::string& out) {
    args.push_back(out);
    return args;
  };
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {with(compose, cards), "is the template"},
      {with(compose, Path("linked.svg")), "is the template"},
      {with(compose, Path("sym.svg")), "is the template"},
      // Record 1's photo, placed by the composition.
      {with(compose, Path("photos/photo1.png")), "is a placed image"},
      {{"paginate", cards, "--data", csv, "--by", "keys", "-o", cards}, "is the template"},
      {{"paginate", cards, "--data", csv, "-o", Path("page.svg")}, "is the template"},
      {{"writeback", Path("done.svg"), "--data", Path("a.csv"), "-o", Path("done.svg")},
       "is the composed document"},
      {{"writeback", Path("done.svg"), "--data", Path("a.csv"), "-o", Path("a.csv")},
       "give --in-place"},
      {{"writeback", Path("done.svg"), "--data", Path("data-link.csv"), "-o", csv},
       "is the data file"},
  };
  std::vector<std::pair<std::string, std::string>> inputs;
  for (const auto& e : fs::recursive_directory_iterator(dir_))
    if (e.is_regular_file()) inputs.emplace_back(e.path().string(), ReadFile(e.path()));
  const std::vector<std::string> before = Listing(dir_);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const CliResult r = Run(cases[i].args);
    EXPECT_EQ(r.status, 1) << "i:" << i << " " << r.err;
    EXPECT_NE(r.err.find(cases[i].message), std::string::npos) << "i:" << i << " " << r.err;
    EXPECT_NE(r.err.find("an input is never written over"), std::string::npos) << "i:" << i;
    for (const auto& [path, bytes] : inputs) EXPECT_EQ(ReadFile(path), bytes) << "i:" << i << path;
    EXPECT_EQ(Listing(dir_), before) << "i:" << i;
    EXPECT_TRUE(Listing(tmp_).empty()) << "i:" << i;
  }
}

TEST_F(CliFaults, AnInputThatIsNoFileEndsAtOnce) {
  ASSERT_EQ(mkfifo(Path("fifo.svg").c_str(), 0600), 0);
  EditedComposition(dir_);
  // A document past the smallest limit (1 MB): the composed page with a long
  // comment, as a designer's notes or an embedded history would make it.
  WriteFile(Path("big.svg"),
            ReadFile(Path("done.svg")) + "<!--" + std::string(1200000, 'x') + "-->\n");
  const std::string csv = Path("a.csv");
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"paginate", Path("fifo.svg"), "--data", csv, "-o", Path("o.pdf")}, "is not a regular file"},
      {{"inspect", Path("fifo.svg")}, "is not a regular file"},
      {{"check", Path("fifo.svg"), "--data", csv}, "is not a regular file"},
      {{"writeback", Path("fifo.svg"), "--data", csv, "--in-place"}, "is not a regular file"},
      {{"paginate", "/dev/zero", "--data", csv, "-o", Path("o.pdf")}, "is not a regular file"},
      {{"inspect", "/dev/zero"}, "is not a regular file"},
      {{"--template-limit", "1", "inspect", Path("big.svg")}, "more than the limit of 1048576"},
      {{"--template-limit", "1", "compose", Path("big.svg"), "--data", csv, "--record", "1", "--at",
        "1,1", "-o", Path("o.pdf")},
       "(--template-limit)"},
  };
  const std::vector<std::string> before = Listing(dir_);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const CliResult r = Run(cases[i].args);
    EXPECT_EQ(r.status, 1) << "i:" << i << " " << r.err;
    EXPECT_NE(r.err.find(cases[i].message), std::string::npos) << "i:" << i << " " << r.err;
    EXPECT_EQ(Listing(dir_), before) << "i:" << i;
  }
}

bool CompletePng(const std::string& bytes) {
  static const std::string kEnd("IEND\xAE\x42\x60\x82", 8);
  return bytes.size() > 16 && bytes.compare(0, 4, "\x89PNG") == 0 &&
         bytes.compare(bytes.size() - kEnd.size(), kEnd.size(), kEnd) == 0;
}

// Writeback and paginate stopped at random points by every signal a user or
// the system sends: the data file and each page are either as they were or
// complete and new, and once the next run is over nothing is left behind.
TEST_F(CliFaults, KilledRunsLeaveOldOrNewFilesAndNothingBehind) {
  EditedComposition(dir_);
  const std::string old = ReadFile(Path("a.csv"));
  const std::vector<std::string> writeback{"writeback", Path("done.svg"), "--data", Path("a.csv"),
                                           "--in-place"};
  auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Run(writeback).status, 0);
  const long writebackMicros =
      static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count());
  const std::string fresh = ReadFile(Path("a.csv"));
  ASSERT_NE(fresh, old);

  fs::create_directory(Path("out"));
  const std::string page1 = Path("out/c-0001.png"), page2 = Path("out/c-0002.png");
  const std::vector<std::string> paginate{"paginate",
                                          "-q",
                                          Example("cards/cards.svg").string(),
                                          "--data",
                                          Example("cards/members-en.csv").string(),
                                          "-o",
                                          Path("out/c.png")};
  start = std::chrono::steady_clock::now();
  ASSERT_EQ(Run(paginate).status, 0);
  const long paginateMicros =
      static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count());
  ASSERT_EQ(Listing(Path("out")), (std::vector<std::string>{"c-0001.png", "c-0002.png"}));

  std::mt19937 random(20);
  const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGKILL};
  for (int i = 0; i < 24; ++i) {
    const bool isWriteback = i % 2 == 0;
    Fault fault;
    fault.signal = signals[random() % 4];
    const long span = (isWriteback ? writebackMicros : paginateMicros) * 5 / 4;
    fault.delayMicros = static_cast<long>(random() % static_cast<unsigned long>(span + 1));
    const std::string at = "i:" + std::to_string(i) + " signal " + std::to_string(fault.signal) +
                           " after " + std::to_string(fault.delayMicros) + " us";
    if (isWriteback) {
      WriteFile(Path("a.csv"), old);
      Run(writeback, fault);
      const std::string now = ReadFile(Path("a.csv"));
      EXPECT_TRUE(now == old || now == fresh) << at;
    } else {
      fs::remove_all(Path("out"));
      fs::create_directory(Path("out"));
      WriteFile(page1, "old page");
      Run(paginate, fault);
      // A killed run's own folder stays until the next run (checked below).
      std::vector<std::string> pages;
      for (const std::string& name : Listing(Path("out")))
        if (name.rfind(".varda-out-", 0) != 0) pages.push_back(name);
      // Before the renames: the old page alone; after them: both new pages.
      const bool before =
          pages == std::vector<std::string>{"c-0001.png"} && ReadFile(page1) == "old page";
      const bool after = pages == std::vector<std::string>{"c-0001.png", "c-0002.png"} &&
                         CompletePng(ReadFile(page1)) && CompletePng(ReadFile(page2));
      EXPECT_TRUE(before || after) << at << ": " << testing::PrintToString(pages);
    }
    if (fault.signal == SIGKILL) {
      // The next run on the same files removes what the killed one could not.
      const CliResult next =
          Run(isWriteback ? std::vector<std::string>{"data", Path("a.csv")} : paginate);
      ASSERT_EQ(next.status, 0) << at << " " << next.err;
    }
    for (const std::string& name : Listing(dir_))
      // Only the data file itself: no copy of a save, under any name.
      EXPECT_TRUE(name.find(".varda-") == std::string::npos &&
                  (name == "a.csv" || name.find("a.csv") == std::string::npos))
          << at << ": " << name;
    EXPECT_TRUE(Listing(tmp_).empty()) << at << ": " << testing::PrintToString(Listing(tmp_));
  }
}

}  // namespace
