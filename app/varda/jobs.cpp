/*
 * Cuts a record range into page-aligned slices, and runs one child process per command, collecting
 * its output, errors and progress through three pipes. cutSlices builds its list from sliceOf, and
 * both count pages with pagesOf, so their boundaries agree. runWorkers spawns the children first,
 * then reads pipes and reaps exits in one loop on the calling thread, and finally reaps whatever
 * is left. Those steps share one Running and one WorkerResult per command, matched by index.
 */
#include "jobs.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

#include "cleanup.h"

extern char** environ;

namespace varda_cli {

namespace {

int pagesOf(int first, int last, int units) {
  // Rounds up so a partly filled last page counts: records 1 to 10 at 4 a page give (9 + 4) / 4 =
  // 3.
  return last < first || units < 1 ? 0 : (last - first + units) / units;
}

// One running worker: its pid and the read ends of its three pipes.
struct Running {
  pid_t pid = -1;
  int fds[3] = {-1, -1, -1};  // stdout, stderr, progress
  std::string progressLine;
  int64_t done = 0;
  bool exited = false;
};

void closeFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

std::vector<Slice> cutSlices(int first, int last, int units, int count) {
  const int pages = pagesOf(first, last, units);
  // At least one slice and no more than there are pages: 8 slices asked of 3 pages become 3.
  const int n = std::min(std::max(count, 1), std::max(pages, 1));
  std::vector<Slice> out;
  for (int k = 0; k < n; ++k) {
    const Slice s = sliceOf(first, last, units, k, n);
    if (!s.empty()) out.push_back(s);
  }
  return out;
}

Slice sliceOf(int first, int last, int units, int index, int count) {
  const int pages = pagesOf(first, last, units);
  if (count < 1 || index < 0 || index >= count) return {};
  // Multiplying before dividing spreads the remainder, and 64 bits keep the product from
  // overflowing. Records 1 to 10 at 4 a page in 2 slices: page bounds 0, 1, 3 give records 1 to 4
  // and 5 to 10, the last end cut from 12 to 10.
  const int64_t p0 = int64_t{pages} * index / count, p1 = int64_t{pages} * (index + 1) / count;
  if (p1 <= p0) return {};
  return {first + static_cast<int>(p0) * units,
          static_cast<int>(std::min<int64_t>(first + p1 * units - 1, last))};
}

int defaultJobs() {
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::string selfPath() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("varda") : self.string();
}

int runWorkers(const std::vector<WorkerCommand>& commands,
               const std::function<void(int64_t)>& onProgress, std::vector<WorkerResult>* results) {
  results->assign(commands.size(), WorkerResult{});
  std::vector<Running> running(commands.size());
  int failed = -1;
  auto stopAll = [&] {
    for (Running& r : running)
      if (r.pid > 0 && !r.exited) kill(r.pid, SIGTERM);
  };
  for (size_t i = 0; i < commands.size(); ++i) {
    int pipes[3][2];
    bool ok = true;
    // Close-on-exec keeps a worker from inheriting its siblings' pipe ends, which would delay
    // their end of file; the dup2 copies below stay open in the child.
    for (auto& p : pipes) ok = ok && pipe2(p, O_CLOEXEC) == 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipes[0][1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipes[1][1], STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipes[2][1], kProgressFd);
    std::vector<char*> argv;
    for (const std::string& a : commands[i].argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    // The inherited TMPDIR is dropped so that the worker's own entry is the only one.
    for (char** e = environ; *e != nullptr; ++e)
      if (std::strncmp(*e, "TMPDIR=", 7) != 0) environment.emplace_back(*e);
    if (!commands[i].temporary.empty()) environment.push_back("TMPDIR=" + commands[i].temporary);
    std::vector<char*> envp;
    // Pointers are taken only once environment is complete, since growing the vector can move its
    // strings.
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (ok && posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
      pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    for (int k = 0; k < 3; ++k) {
      // The parent must give up its write ends, or read would never report end of file.
      close(pipes[k][1]);
      running[i].fds[k] = pipes[k][0];
    }
    running[i].pid = pid;
    if (pid > 0) registerChild(pid);
    if (pid < 0) {
      (*results)[i] = {127, "", "cannot start " + commands[i].argv[0] + "\n"};
      running[i].exited = true;
      for (int& fd : running[i].fds) closeFd(fd);
      failed = static_cast<int>(i);
      break;
    }
  }
  if (failed >= 0) stopAll();

  for (;;) {
    std::vector<pollfd> polls;
    std::vector<std::pair<size_t, int>> owners;
    for (size_t i = 0; i < running.size(); ++i)
      for (int k = 0; k < 3; ++k)
        if (running[i].fds[k] >= 0) {
          polls.push_back({running[i].fds[k], POLLIN, 0});
          owners.emplace_back(i, k);
        }
    if (polls.empty()) break;
    // The 200 ms timeout lets the loop notice a worker that ended while something else still holds
    // its pipes open.
    if (poll(polls.data(), polls.size(), 200) < 0 && errno != EINTR) break;
    bool progressed = false;
    for (size_t p = 0; p < polls.size(); ++p) {
      if ((polls[p].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      auto [i, k] = owners[p];
      char buffer[65536];
      const ssize_t n = read(polls[p].fd, buffer, sizeof buffer);
      if (n <= 0) {
        if (n < 0 && errno == EINTR) continue;
        closeFd(running[i].fds[k]);
        continue;
      }
      if (k == 0) (*results)[i].out.append(buffer, static_cast<size_t>(n));
      if (k == 1) (*results)[i].err.append(buffer, static_cast<size_t>(n));
      if (k == 2) {
        Running& r = running[i];
        r.progressLine.append(buffer, static_cast<size_t>(n));
        size_t end;
        // A read can end in the middle of a number: "12\n2" sets done to 12 and keeps "2" until
        // its newline arrives.
        while ((end = r.progressLine.find('\n')) != std::string::npos) {
          r.done = std::atoll(r.progressLine.substr(0, end).c_str());
          r.progressLine.erase(0, end + 1);
          progressed = true;
        }
      }
    }
    if (progressed && onProgress) {
      int64_t sum = 0;
      for (const Running& r : running) sum += r.done;
      onProgress(sum);
    }
    // Workers that ended: a failure stops the others at once.
    for (size_t i = 0; i < running.size(); ++i) {
      Running& r = running[i];
      if (r.exited || r.pid <= 0) continue;
      // A worker whose pipes are all closed has ended (or is ending).
      const bool open = r.fds[0] >= 0 || r.fds[1] >= 0 || r.fds[2] >= 0;
      int status = 0;
      pid_t got;
      // Waiting may block only when all three pipes are closed; before that it would stop the
      // reading, and a worker facing a full pipe could not finish.
      while ((got = waitpid(r.pid, &status, open ? WNOHANG : 0)) < 0 && errno == EINTR) {
      }
      if (got != r.pid) continue;
      r.exited = true;
      unregisterChild(r.pid);
      (*results)[i].status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      // Only the first failure is kept, so workers ended by stopAll (128 + 15 = 143 for SIGTERM)
      // do not replace it.
      if ((*results)[i].status != 0 && failed < 0) {
        failed = static_cast<int>(i);
        stopAll();
      }
    }
  }
  for (size_t i = 0; i < running.size(); ++i) {
    Running& r = running[i];
    // Closed before the blocking wait, so a worker still writing gets an error or SIGPIPE instead
    // of hanging on a full pipe.
    for (int& fd : r.fds) closeFd(fd);
    if (r.exited || r.pid <= 0) continue;
    int status = 0;
    while (waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
    }
    r.exited = true;
    unregisterChild(r.pid);
    (*results)[i].status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if ((*results)[i].status != 0 && failed < 0) failed = static_cast<int>(i);
  }
  return failed;
}

}  // namespace varda_cli
