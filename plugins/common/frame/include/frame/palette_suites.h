// The host calls a palette's procedures outside of any message: each call
// holds the suites for its duration (a nested one only counts), so that no
// acquisition outlives the host that gave it.
#pragma once

#include "frame/frame.h"

class PaletteSuites {
 public:
  PaletteSuites() : held_(sSPBasic != nullptr) {
    if (held_) acquireSuites(sSPBasic);
  }
  ~PaletteSuites() {
    if (held_) releaseSuites(sSPBasic);
  }
  PaletteSuites(const PaletteSuites&) = delete;
  PaletteSuites& operator=(const PaletteSuites&) = delete;

 private:
  bool held_;
};
