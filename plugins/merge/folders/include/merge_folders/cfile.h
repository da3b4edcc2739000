// A file by path (UTF-8) with the few operations the folder list and the
// folder search need, and the iterator over a folder's entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varda {

class CFile {
 public:
  enum Mode { kRead, kWrite };

  explicit CFile(std::string path) : path_(std::move(path)) {}
  ~CFile() { Close(); }
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Opens a regular file only: reading a pipe or a device could wait forever.
  // kWrite creates or truncates.
  bool Open(Mode mode);
  // The whole file from the start, NUL-terminated; false when it cannot be read.
  bool Read(std::string& contents);
  bool Write(const void* bytes, size_t length);
  bool SetFPos(int64_t position);
  int64_t GetLength() const;
  // Flushes what was written to the disk before closing.
  bool Sync();
  void Close();
  bool Remove();
  const std::string& GetPath() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
};

// The entries of a folder, one by one, with their folder flag. The order is by
// name (bytes compared), not the file system's own, so that lists are stable.
// Entries that are neither folders nor regular files are left out; a symbolic
// link is reported as a link with what it points at (see Entry).
class CMacFileIterator {
 public:
  struct Entry {
    std::string name;
    bool isFolder = false;
    bool isLink = false;
  };

  // An unreadable or missing folder yields no entries.
  explicit CMacFileIterator(const std::string& folder);
  bool Next(Entry& entry);

 private:
  std::vector<Entry> entries_;
  size_t next_ = 0;
};

}  // namespace varda
