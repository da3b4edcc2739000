// The temporary file a save of one of the plug-ins' files (the data file, the
// preferences, the tag and folder lists) is written to before it is renamed
// over the file: ".NAME.varda-save-PID-XXXXXX" beside it. While it
// exists the save holds a lock on it and keeps SIGINT, SIGTERM and SIGHUP
// waiting, so that a stopped program finds either the old file or the new
// one and no temporary copy. A program killed outright leaves the copy; the
// next open or save of that data file removes the copies whose owner is
// provably gone (no such process, and nobody holds the lock).
#pragma once

#include <signal.h>

#include <string>
#include <string_view>

namespace varda {

class SaveTemp {
 public:
  // Makes the temporary file for target; ok() tells whether it was made.
  explicit SaveTemp(const std::string& target);
  ~SaveTemp();  // removes the file unless committed; lets the signals through
  SaveTemp(const SaveTemp&) = delete;
  SaveTemp& operator=(const SaveTemp&) = delete;

  bool ok() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // Flushes, closes and renames the file over target. False on any failure.
  bool Commit();

 private:
  std::string target_, path_;
  int fd_ = -1;
  bool committed_ = false;
  sigset_t saved_;
};

// Removes the leftover copies of saves of target whose program is gone.
void RemoveStaleSaves(const std::string& target);

// bytes written whole over path through a SaveTemp; the file keeps the old
// one's permission bits (0644 for a new file). False when nothing changed.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace varda
