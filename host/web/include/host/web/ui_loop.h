// The host's one user-interface thread, as the web server reaches it. Request
// threads post tasks and wait for their answer; the UI thread runs them in
// order. A task that opens a modal dialog or a chooser does not end until the
// user answers it, so the loop that runs the dialog releases the waiting
// requests first: they are answered {"waiting": true} and the dialog's own
// events are run by the nested loop.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

namespace host::web {

class UiLoop {
 public:
  using Task = std::function<nlohmann::json()>;

  // Any thread: queues the task; the future gets its answer.
  std::future<nlohmann::json> post(Task task);
  // Any thread: ends run() and every nested loop; tasks posted later get
  // {"error": "stopped"}.
  void stop();
  bool stopped() const;

  // UI thread: runs the tasks that are due, waiting at most timeout for the
  // first one. False when stopped.
  bool runFor(std::chrono::milliseconds timeout);
  // UI thread: answers every task that is running now {"waiting": true}.
  void releaseRunning();
  // UI thread: how many tasks have run.
  uint64_t ran() const { return ran_; }

 private:
  struct Pending {
    Task task;
    std::shared_ptr<std::promise<nlohmann::json>> answer;
    bool answered = false;
  };
  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::shared_ptr<Pending>> queue_;
  std::vector<std::shared_ptr<Pending>> running_;  // UI thread only
  bool stopped_ = false;
  uint64_t ran_ = 0;
};

}  // namespace host::web
