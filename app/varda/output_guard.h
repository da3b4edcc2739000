// Outputs never destroy inputs: an output name that is one of the run's
// input files (the same file: compared by device and inode, so also through
// hard and symbolic links) is refused before anything is written.
//
// And a save is checked by its result on disk: writeback tells success from
// failure by whether the file at the path was replaced, since the menu entry
// answers only whether it was enabled.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "host/document/document.h"

namespace varda_cli {

class InputGuard {
 public:
  // what names the input in the message ("the template", "the data file");
  // hint, when given, ends it.
  void add(const std::string& path, const std::string& what, const std::string& hint = "");
  // Every placed image of the document.
  void addPlaced(const host::Document& doc);
  // The message when the output is one of the inputs, else empty.
  std::string refusal(const std::string& output) const;

 private:
  struct Input {
    dev_t dev;
    ino_t ino;
    std::string what, path, hint;
  };
  std::vector<Input> inputs_;
};

// What identifies one state of a file: a replaced or rewritten file differs.
struct FileState {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  long long mtimeNs = 0, ctimeNs = 0;
  bool operator==(const FileState&) const = default;
};
FileState fileState(const std::string& path);

}  // namespace varda_cli
