// Changes for the page: each published message gets the next number; the
// server-sent-event connections wait for messages newer than the last they sent.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

namespace host::web {

class EventStream {
 public:
  // Any thread. Only the newest message is kept: each is a whole state.
  void publish(std::string message) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      latest_ = std::move(message);
      ++number_;
    }
    changed_.notify_all();
  }
  void close() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      closed_ = true;
    }
    changed_.notify_all();
  }
  // Waits up to timeout for a message newer than *seen; true with it in *out.
  // False on time-out (out untouched) or when closed (*closed set).
  bool waitNewer(uint64_t* seen, std::string* out, std::chrono::milliseconds timeout,
                 bool* closed) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, timeout, [&] { return closed_ || number_ > *seen; });
    *closed = closed_;
    if (closed_ || number_ <= *seen) return false;
    *seen = number_;
    *out = latest_;
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string latest_;
  uint64_t number_ = 0;
  bool closed_ = false;
};

}  // namespace host::web
