/*
 * Carries work from other threads to the one thread that calls runFor: post queues a task and
 * returns a future, and runFor takes one task, runs it and sets its answer. A task may call runFor
 * again, so running_ is a stack of the tasks under way. mutex_ guards queue_ and stopped_, while
 * running_ and answered are used without it, which ties runFor and releaseRunning to the same
 * thread.
 */
#include "host/web/ui_loop.h"

namespace host::web {

std::future<nlohmann::json> UiLoop::post(Task task) {
  auto p = std::make_shared<Pending>();
  p->task = std::move(task);
  p->answer = std::make_shared<std::promise<nlohmann::json>>();
  std::future<nlohmann::json> f = p->answer->get_future();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopped_) {
      p->answer->set_value({{"error", "stopped"}});
      return f;
    }
    queue_.push_back(p);
  }
  ready_.notify_one();
  return f;
}

void UiLoop::stop() {
  std::deque<std::shared_ptr<Pending>> left;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
    left.swap(queue_);
  }
  for (auto& p : left) p->answer->set_value({{"error", "stopped"}});
  ready_.notify_all();
}

bool UiLoop::stopped() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return stopped_;
}

bool UiLoop::runFor(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::shared_ptr<Pending> next;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ready_.wait_until(lock, deadline, [this] { return stopped_ || !queue_.empty(); });
      if (stopped_) return false;
      if (queue_.empty()) return true;
      next = queue_.front();
      queue_.pop_front();
    }
    running_.push_back(next);
    nlohmann::json result;
    try {
      result = next->task();
    } catch (const std::exception& e) {
      result = {{"error", e.what()}};
    }
    running_.pop_back();
    ++ran_;
    // releaseRunning may have answered already during a nested runFor, and setting a promise twice
    // throws std::future_error.
    if (!next->answered) next->answer->set_value(std::move(result));
    // One task a call when more wait, so the caller publishes after each.
    return true;
  }
}

void UiLoop::releaseRunning() {
  for (auto& p : running_)
    if (!p->answered) {
      p->answered = true;
      p->answer->set_value({{"waiting", true}});
    }
}

}  // namespace host::web
