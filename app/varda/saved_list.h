// A data file as the merge plug-in saves it, read back: every value between
// double quotes (a quote inside doubled), commas between them, the list's
// line end after every row. `varda data` reads the values whole from such a
// copy, where the palette's list draws only their first 255 bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/datafile/data_files.h"

namespace varda_cli {

struct SavedList {
  std::vector<std::vector<std::string>> rows;  // UTF-8; the titles first
  std::string lineEnd;                         // "\r\n", "\r", "\n" or empty
};

// None when the bytes are not in the saved form. encoding: as the host's
// data-file layer wrote them (none: CP932).
std::optional<SavedList> readSavedList(const std::string& bytes,
                                       const std::optional<host::datafile::FileEncoding>& encoding);

// The line end of a data file as the plug-in finds it: its first CR or LF,
// with the LF after a CR when that LF is not the file's last byte.
std::string firstLineEnd(const std::string& bytes);

}  // namespace varda_cli
