// The host's clock in ticks of 1/60 second. Scripted runs and tests use the
// virtual clock and advance it themselves; interactive runs use the real one.
#pragma once

#include <chrono>
#include <cstdint>

namespace host {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t ticks() const = 0;
};

class VirtualClock : public Clock {
 public:
  int64_t ticks() const override { return now_; }
  void advance(int64_t ticks) { now_ += ticks; }

 private:
  int64_t now_ = 0;
};

class RealClock : public Clock {
 public:
  int64_t ticks() const override {
    auto d = std::chrono::steady_clock::now() - start_;
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count() * 60 / 1000;
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace host
