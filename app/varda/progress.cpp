/*
 * Redraws one terminal line in place by starting each draw with a carriage return. update derives
 * the rate and the time left from the mean speed since construction. finish ends the line and sets
 * finished_, after which both methods return at once, so the destructor adds no second newline
 * after an explicit finish.
 */
#include "progress.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace varda_cli {

Progress::Progress(int64_t total, bool quiet)
    : total_(total),
      shown_(!quiet && isatty(STDERR_FILENO) == 1),
      start_(std::chrono::steady_clock::now()),
      last_(start_) {}

Progress::~Progress() {
  finish();
}

void Progress::update(int64_t done) {
  if (!shown_ || finished_) return;
  const auto now = std::chrono::steady_clock::now();
  // A terminal needs no more than ten redraws a second.
  if (done < total_ && now - last_ < std::chrono::milliseconds(100)) return;
  last_ = now;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
  const double left = rate > 0 ? static_cast<double>(total_ - done) / rate : 0;
  constexpr int kWidth = 30;
  // The division rounds down: 50 of 200 gives 30 * 50 / 200 = 7 marks, and the resize below adds
  // 23 dashes. A total of zero shows a full bar.
  const int filled = total_ > 0 ? static_cast<int>(kWidth * done / total_) : kWidth;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.resize(kWidth, '-');
  std::fprintf(stderr, "\r[%s] %lld/%lld records  %.0f/s  %.0fs left ", bar.c_str(),
               static_cast<long long>(done), static_cast<long long>(total_), rate, left);
  std::fflush(stderr);
}

void Progress::finish() {
  if (!shown_ || finished_) return;
  finished_ = true;
  std::fputc('\n', stderr);
}

}  // namespace varda_cli
