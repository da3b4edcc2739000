// The host's file layer for data files. The plug-ins hold their data in CP932;
// spreadsheet programs save UTF-8, with or without a byte order mark. A read
// hands a UTF-8 file over as a CP932 copy (in memory), a write puts the
// plug-in's CP932 bytes back into the file's own encoding, BOM kept. A
// character CP932 lacks is an error naming its line, column and character:
// it is never replaced or dropped.
//
// The encoding is decided per read: auto (the default) takes a file that
// begins with a BOM, or that is well-formed UTF-8 holding bytes above 0x7F,
// as UTF-8 and anything else as CP932; a setting can force either.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/suite_entry.h"

namespace host::datafile {

enum class EncodingChoice { kAuto, kUTF8, kCP932 };

// How a data file is encoded, as a read found it.
struct FileEncoding {
  bool utf8 = false;
  bool bom = false;
  // Characters that CP932 holds under another code point (U+301C WAVE DASH
  // is read as CP932's U+FF5E): the form this file used, so that a save
  // writes the file's own characters back.
  std::map<char32_t, char32_t> variants;  // CP932's character -> the file's
};

// Why a read or write failed, for the user: one line naming the file.
struct Problem {
  enum class Kind { kCannotOpen, kNoCP932Form, kNotUTF8, kNotCP932 } kind = Kind::kCannotOpen;
  std::string path;
  int line = 0;       // physical line, from 1 (0: not known)
  int column = 0;     // field of the record, from 1
  std::string title;  // the column's title in the file's first row (UTF-8), if any
  char32_t character = 0;
  std::string message;  // UTF-8, one line
};

class DataFiles {
 public:
  using FailureHandler = std::function<void(const Problem&)>;

  // The newest DataFiles is the one the suite's functions reach.
  DataFiles();
  ~DataFiles();
  DataFiles(const DataFiles&) = delete;
  DataFiles& operator=(const DataFiles&) = delete;
  static DataFiles* current();

  void setEncoding(EncodingChoice choice) { choice_ = choice; }
  EncodingChoice encoding() const { return choice_; }
  // Problems reported so far (oldest first); each also goes to the handler.
  const std::vector<Problem>& problems() const { return problems_; }
  void setFailureHandler(FailureHandler handler) { onFailure_ = std::move(handler); }

  // The whole file as CP932 bytes. Opens regular files only and never waits
  // on a FIFO or device.
  std::optional<std::string> read(const std::string& path);
  // Replaces path (atomically: a temporary file renamed over it) by cp932,
  // in the encoding of like (as read; path when like is empty or unknown).
  bool write(const std::string& path, const std::string& like, std::string_view cp932);
  // The encoding of a file this layer read or wrote.
  std::optional<FileEncoding> encodingOf(const std::string& path) const;

  // The conversions themselves. On failure *problem says where (its path and
  // message are left for the caller).
  static std::optional<std::string> toCp932(std::string_view bytes, EncodingChoice choice,
                                            FileEncoding* found, Problem* problem);
  static std::optional<std::string> fromCp932(std::string_view cp932, const FileEncoding& encoding,
                                              Problem* problem);

 private:
  void fail(Problem problem);

  EncodingChoice choice_ = EncodingChoice::kAuto;
  std::map<std::string, FileEncoding> known_;
  std::vector<Problem> problems_;
  FailureHandler onFailure_;
  DataFiles* previous_ = nullptr;
};

// The one-line text of a problem (without the path's prefix).
std::string describe(const Problem& problem);

// "VARDA Data File Suite" version 1 for the registry.
SuiteEntry dataFileSuiteEntry();

}  // namespace host::datafile
