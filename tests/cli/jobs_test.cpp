// paginate and check spread over worker processes (--jobs) and over machines
// (--shard, then join): the same pages as one process, in the same order,
// read back with poppler; a worker that dies fails the run and leaves nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "cli_run.h"

namespace fs = std::filesystem;

namespace {

// Each test works in a temporary folder of its own. The photos are copied in first, so that the
// data files Data writes, and the pages composed from them, sit beside the images they use.
class CliJobs : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TempFolder();
    fs::copy(Example("cards/photos"), dir_ / "photos");
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // The English members over and over: n records, the photos beside them.
  // Every 23rd address is too long for its frame.
  std::string Data(int n) {
    const std::string source = ReadFile(Example("cards/members-en.csv"));
    // The title line is kept apart, its line end included, so that it opens the new file once and
    // is never repeated among the rows.
    const size_t titleEnd = source.find("\r\n") + 2;
    std::vector<std::string> rows;
    // Splits on each \r\n, so a record may hold no line break inside quotes, and the last row must
    // end in \r\n like the others. The rows are kept without their line ends.
    for (size_t at = titleEnd; at < source.size();) {
      const size_t end = source.find("\r\n", at);
      rows.push_back(source.substr(at, end - at));
      at = end + 2;
    }
    std::string out = source.substr(0, titleEnd);
    for (int i = 0; i < n; ++i) {
      std::string row = rows[static_cast<size_t>(i) % rows.size()];
      // i counts from 0 and records from 1: the long ones are records 23, 46, 69 and so on.
      // Data(47) has two of them, Data(70) three.
      if (i % 23 == 22) {
        // Just past the opening quote of the first quoted field that follows a comma, so the added
        // text stays inside that field and the row remains valid CSV.
        const size_t quote = row.find(",\"") + 2;
        row.insert(quote, std::string(300, 'W') + " ");
      }
      out += row + "\r\n";
    }
    // The count is in the name, so files of different sizes can stand side by side in one test.
    const std::string path = Path("members-" + std::to_string(n) + ".csv");
    WriteFile(path, out);
    return path;
  }
  fs::path dir_;
};

// Each page of a PDF as poppler sees it: its text, and its pixels at a low
// resolution (the PNG's bytes: the same drawing gives the same file).
struct Page {
  std::string text, pixels;
  friend bool operator==(const Page&, const Page&) = default;
};
// The scratch folder must be missing or empty at the start, as each entry found in it is taken for
// a page. It is removed at the end, so the next call can use the same one.
std::vector<Page> Pages(const std::string& pdf, const fs::path& scratch) {
  std::vector<Page> pages;
  std::string text = Shell("pdftotext -layout '" + pdf + "' -");
  fs::create_directories(scratch);
  Shell("pdftoppm -r 18 -png '" + pdf + "' '" + (scratch / "p").string() + "'");
  std::vector<fs::path> images;
  for (const auto& e : fs::directory_iterator(scratch)) images.push_back(e.path());
  // Directory order is arbitrary. pdftoppm pads its page numbers to one width, so sorting by name
  // gives page order.
  std::sort(images.begin(), images.end());
  size_t at = 0;
  for (const fs::path& image : images) {
    // pdftotext ends each page with a form feed. From "A\fB\f" the first page takes "A" and moves
    // at to 2, the second takes "B". The images set the number of pages; if the text runs out
    // first, the remaining pages get an empty text.
    const size_t end = text.find('\f', at);
    pages.push_back({text.substr(at, end == std::string::npos ? end : end - at), ReadFile(image)});
    at = end == std::string::npos ? text.size() : end + 1;
  }
  fs::remove_all(scratch);
  return pages;
}

// The name goes into the shell command unquoted, so it must be a plain word.
bool Have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

TEST_F(CliJobs, WorkersGiveTheSamePagesInTheSameOrder) {
  const std::string cards = Example("cards/cards.svg").string();
  const std::string data = Data(47);  // five pages, the last one short
  CliResult r = RunVarda({"paginate", cards, "--data", data, "--jobs", "1", "-o", Path("one.pdf")});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<Page> one = Pages(Path("one.pdf"), dir_ / "scratch");
  // Pins the one-process run itself: the comparisons below would also hold between two runs that
  // were wrong in the same way, or whose text came out empty.
  ASSERT_EQ(one.size(), 5u);
  ASSERT_NE(one[0].text.find("Alice Martin"), std::string::npos);
  ASSERT_NE(one[4].text.find("Kofi Mensah"), std::string::npos);
  // Fewer workers than pages, one for each page, more than there are pages.
  for (const char* jobs : {"2", "3", "5", "16"}) {
    const std::string out = Path(std::string("jobs-") + jobs + ".pdf");
    r = RunVarda({"paginate", cards, "--data", data, "--jobs", jobs, "-o", out});
    ASSERT_EQ(r.status, 0) << "jobs " << jobs << ": " << r.err;
    EXPECT_EQ(PdfPages(out), 5) << "jobs " << jobs;
    const std::vector<Page> pages = Pages(out, dir_ / "scratch");
    // Must stop the test here on a mismatch, since the loop indexes both lists by the same p.
    ASSERT_EQ(pages.size(), one.size()) << "jobs " << jobs;
    for (size_t p = 0; p < pages.size(); ++p) {
      EXPECT_EQ(pages[p].text, one[p].text) << "jobs " << jobs << " page " << p + 1;
      // Compared inside EXPECT_TRUE, so a failure doesn't print the PNG bytes.
      EXPECT_TRUE(pages[p].pixels == one[p].pixels) << "jobs " << jobs << " page " << p + 1;
    }
  }
  // Numbered SVG pages: the same files.
  r = RunVarda({"paginate", cards, "--data", data, "--jobs", "1", "-o", Path("one.svg")});
  ASSERT_EQ(r.status, 0) << r.err;
  r = RunVarda({"paginate", cards, "--data", data, "--jobs", "3", "-o", Path("three.svg")});
  ASSERT_EQ(r.status, 0) << r.err;
  for (int p = 1; p <= 5; ++p) {
    char n[16];
    // Page 3 gives "-0003.svg", hence three-0003.svg against one-0003.svg.
    std::snprintf(n, sizeof n, "-%04d.svg", p);
    EXPECT_EQ(ReadFile(Path(std::string("three") + n)), ReadFile(Path(std::string("one") + n)))
        << "page " << p;
  }
  EXPECT_FALSE(fs::exists(Path("three-0006.svg")));
}

TEST_F(CliJobs, CheckWithWorkersPrintsTheSameLinesInOrder) {
  const std::string cards = Example("cards/cards.svg").string();
  const std::string data = Data(70);
  const CliResult one = RunVarda({"check", cards, "--data", data, "--jobs", "1"});
  // Status 1 is the expected result here: the overlong addresses are findings, not a failed run.
  EXPECT_EQ(one.status, 1) << one.err;
  EXPECT_NE(one.out.find("record 23, frame "), std::string::npos) << one.out;
  EXPECT_NE(one.out.find("record 69, frame "), std::string::npos) << one.out;
  const CliResult four = RunVarda({"check", cards, "--data", data, "--jobs", "4"});
  EXPECT_EQ(four.status, one.status) << four.err;
  // Equal output also means that workers number records through the whole data, not from the start
  // of their own share.
  EXPECT_EQ(four.out, one.out);
  EXPECT_EQ(four.err, one.err);
}

TEST_F(CliJobs, FourShardsRunByParallelJoinToTheOneProcessPages) {
  if (!Have("parallel")) {
    if (std::getenv("CI") != nullptr) FAIL() << "GNU parallel is not installed";
    GTEST_SKIP() << "GNU parallel is not installed";
  }
  const std::string cards = Example("cards/cards.svg").string();
  const std::string data = Data(47);
  CliResult r = RunVarda({"paginate", cards, "--data", data, "--jobs", "1", "-o", Path("one.pdf")});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string varda = std::string(VARDA_BINARY_DIR) + "/bin/varda";
  // The index as a Kubernetes Indexed Job sets it, from 0.
  const std::string command =
      "cd '" + dir_.string() + "' && parallel --halt now,fail=1 JOB_COMPLETION_INDEX={} '" + varda +
      "' --quiet paginate '" + cards + "' --data '" + data +
      "' --shard auto/4 --jobs 1 -o part-{}.pdf ::: 0 1 2 3 2>&1; echo status $?";
  // Shell hands back output, so the exit status is echoed into it. It covers the cd as well as
  // parallel, which stops all jobs at the first failure. Each of 0 to 3 fills both the index
  // variable and the part's name.
  const std::string ran = Shell(command);
  ASSERT_NE(ran.find("status 0"), std::string::npos) << ran;
  // The parts are named in shard order, which has to match the page order of the one-process PDF.
  r = RunVarda({"join", "-o", Path("joined.pdf"), Path("part-0.pdf"), Path("part-1.pdf"),
                Path("part-2.pdf"), Path("part-3.pdf")});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<Page> one = Pages(Path("one.pdf"), dir_ / "scratch");
  const std::vector<Page> joined = Pages(Path("joined.pdf"), dir_ / "scratch");
  ASSERT_EQ(joined.size(), one.size());
  for (size_t p = 0; p < one.size(); ++p) {
    EXPECT_EQ(joined[p].text, one[p].text) << "page " << p + 1;
    EXPECT_TRUE(joined[p].pixels == one[p].pixels) << "page " << p + 1;
  }
  // Five pages over four shards: pages 1, 2, 3 and 4-5; an explicit shard
  // takes the same slice as its index.
  r = RunVarda({"paginate", cards, "--data", data, "--shard", "4/4", "-o", Path("four.pdf")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(PdfPages(Path("four.pdf")), 2);
  EXPECT_EQ(PdfPages(Path("part-3.pdf")), 2);
  // Below the first shard, above the last, not a number, no shards at all, and auto without a
  // total. Each is refused with status 2, where a run that fails midway ends with 1.
  const struct {
    const char* shard;
    int status;
  } bad[] = {{"0/4", 2}, {"5/4", 2}, {"x/4", 2}, {"1/0", 2}, {"auto", 2}};
  for (size_t i = 0; i < std::size(bad); ++i) {
    r = RunVarda({"paginate", cards, "--data", data, "--shard", bad[i].shard, "-o", Path("b.pdf")});
    EXPECT_EQ(r.status, bad[i].status) << "i:" << i << " " << r.err;
    EXPECT_FALSE(fs::exists(Path("b.pdf"))) << "i:" << i;
  }
}

// The pids of the processes whose parent is pid.
std::vector<pid_t> ChildrenOf(pid_t pid) {
  std::vector<pid_t> out;
  for (const auto& e : fs::directory_iterator("/proc")) {
    const std::string name = e.path().filename().string();
    // Only entries of /proc named by digits alone are processes.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(e.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // The line reads "pid (name) state parent ...", and the name may itself hold spaces and
    // parentheses, so fields are counted from the last one. "812 (a) b) S 640" leaves "S 640",
    // parent 640. A process that ended since the folder was listed gives an empty line and is
    // passed over.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state;
    pid_t parent = 0;
    rest >> state >> parent;
    if (parent == pid) out.push_back(std::stoi(name));
  }
  return out;
}

TEST_F(CliJobs, AWorkerThatDiesFailsTheRunAndLeavesNothing) {
  const std::string cards = Example("cards/cards.svg").string();
  // Enough records that the workers are still busy when one of them is found and killed.
  const std::string data = Data(3000);
  const fs::path tmp = dir_ / "tmp";
  fs::create_directories(tmp);
  const std::string varda = std::string(VARDA_BINARY_DIR) + "/bin/varda";
  for (const char* out : {"cards.pdf", "cards.svg"}) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Set after the fork, so the test's own environment stays as it was.
      setenv("TMPDIR", tmp.c_str(), 1);
      const std::string output = Path(out);
      execl(varda.c_str(), varda.c_str(), "--quiet", "paginate", cards.c_str(), "--data",
            data.c_str(), "--jobs", "3", "-o", output.c_str(), static_cast<char*>(nullptr));
      // Reached only if execl fails. Without it the child would carry on as a second copy of the
      // test.
      _exit(127);
    }
    // Kill one worker as soon as all three run.
    std::vector<pid_t> workers;
    // Looks every 10 ms, for about 4 seconds at most. The list is taken afresh each time, so it
    // holds the workers alive at the last look.
    for (int i = 0; i < 400 && workers.size() < 3; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      workers = ChildrenOf(pid);
    }
    ASSERT_EQ(workers.size(), 3u) << out;
    kill(workers[1], SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // The parent must end by itself with status 1, not be brought down by a signal along with its
    // worker.
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 1) << out;
    EXPECT_TRUE(ChildrenOf(pid).empty()) << out;
    // No output, no part, no numbered page, no folder of parts or profile.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string name = e.path().filename().string();
      // The data file, the photos and tmp have other names, so this prefix picks out cards.pdf as
      // well as numbered pages such as cards-0001.svg.
      if (name.rfind("cards", 0) == 0) left.push_back(name);
    }
    EXPECT_TRUE(left.empty()) << out << ": " << (left.empty() ? "" : left[0]);
    // The folder is shared by both rounds, so the second also relies on the first having left it
    // empty.
    EXPECT_TRUE(fs::is_empty(tmp)) << out;
  }
}

}  // namespace
