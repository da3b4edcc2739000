// The progress bar of long runs: records done, records per second and time
// left, redrawn on one line of standard error. Silent unless standard error
// is a terminal (and not --quiet), so logs and pipes get no control codes.
#pragma once

#include <chrono>
#include <cstdint>

namespace varda_cli {

class Progress {
 public:
  Progress(int64_t total, bool quiet);
  ~Progress();
  void update(int64_t done);
  void finish();

 private:
  int64_t total_;
  bool shown_;
  bool finished_ = false;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace varda_cli
