// A file replaced whole: the bytes go to ".NAME.varda-save-PID-XXXXXX" beside
// it, are flushed to disk and renamed over it, so that a reader finds either
// the old file or the new one. While the copy exists it is locked and SIGINT,
// SIGTERM and SIGHUP wait, so a stopped program leaves no copy; one killed
// outright does, and the next write of the same file removes the copies whose
// program is provably gone (no such process, and nobody holds the lock).
// A path that is a symbolic link is written through it: the link stays, its
// target gets the new bytes.
#pragma once

#include <string>
#include <string_view>

namespace host {

// False when the file could not be written; *error (may be null) says why.
// The new file keeps the old one's permission bits (0644 for a new file).
bool writeFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr);

// Removes the leftover copies of writes of path whose program is gone.
void removeStaleCopies(const std::string& path);

}  // namespace host
