// The merge plug-in's record list: one loaded data file, its column titles
// (bytes as read), one record a data row (values in UTF-8), each column's
// display width, its line end and an unsaved-changes flag.
//
// The records stay a chain in file order, as the palette walks them; an index
// beside the chain makes lookups by position or record index constant-time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varda {

struct AIQVEditCSVRecord {
  int32_t index = 0;
  int32_t found = 0;
  // One value a column; none is an empty value.
  std::vector<std::optional<std::string>> values;
  AIQVEditCSVRecord* next = nullptr;
};

// A data file as the host's file layer read it.
struct DataFileRead {
  enum class Status { kRead, kCannotOpen, kNoPlatformForm, kNotUTF8 };
  Status status = Status::kCannotOpen;
  std::string bytes;  // platform-encoded
  // Where kNoPlatformForm and kNotUTF8 met the character: physical line and
  // field, from 1; the Unicode code point (kNoPlatformForm).
  int32_t line = 0;
  int32_t column = 0;
  uint32_t character = 0;
};

// What the list needs from around it: the plug-in binds the host's Unicode
// strings, the message dialog, the beep, the file choosers and the host's
// data-file layer.
struct CSVListServices {
  std::function<std::string(std::string_view platform)> platformToUtf8;
  std::function<std::string(std::string_view utf8)> utf8ToPlatform;
  // Shows string number of list 16051 (17051 in English), formatted with
  // argument (platform-encoded) when it is not null.
  std::function<void(int number, const char* argument)> message;
  std::function<void()> beep;
  // The open dialog, starting at start, for names ending in filter; the
  // chosen path (UTF-8), or none when the user cancels.
  std::function<std::optional<std::string>(const std::string& start, const char* filter)> getFile;
  // The save dialog proposing name; the chosen path, or none when cancelled.
  std::function<std::optional<std::string>(const std::string& name)> putFile;
  // Shows string number formatted with arguments (platform-encoded), one for
  // each %s in order. Unbound: message(number, nullptr).
  std::function<void(int number, const std::vector<std::string>& arguments)> warn;
  // Asks OK or Cancel with string number formatted so; true for OK. Unbound:
  // nothing is asked.
  std::function<bool(int number, const std::vector<std::string>& arguments)> ask;
  // The host's data-file layer: the file in the platform encoding, and a save
  // written in the encoding of the file like (the one the list was read
  // from). Unbound: the file's bytes are read and written as they are.
  std::function<DataFileRead(const std::string& path)> readFile;
  std::function<bool(const std::string& path, const std::string& like, std::string_view bytes)>
      writeFile;
};

// Message numbers of list 16051 / 17051.
enum : int {
  kMsgCannotOpen = 13,
  kMsgEmptyFile = 14,
  kMsgNoMemory = 15,
  kMsgNoFirstRow = 17,
  kMsgTooManyValues = 18,
  kMsgPathTooLong = 19,
  // Reading that stops early or drops data names the line.
  kMsgEmptyLineEnds = 20,    // line, lines not read
  kMsgNulEnds = 21,          // line, lines not read
  kMsgUntitledValue = 22,    // line, column of the value, the empty title's column, lines
  kMsgUntitledColumns = 23,  // the empty title's column
  kMsgSaveOverPartial = 24,  // file name, line
  kMsgNoPlatformForm = 25,   // path, line, column, character (U+XXXX)
  kMsgNotUTF8 = 26,          // path, line
  kMsgValueCut = 27,         // record (column) of the first value cut
};

// The longest value kept: no frame on any page shows more text than this,
// while laying out longer ones takes memory without bound (about 80 bytes a
// byte of text). Longer values are cut at a character boundary, with one
// message naming the first (its record and column).
constexpr size_t kMaxValueBytes = 65536;

constexpr size_t kMaxPathBytes = 255;
constexpr int32_t kDefaultColumnWidth = 100;

// The whole file, or none after the message of its failure (too long a path,
// not readable, empty). Bytes as they are; the text ends at a NUL.
std::optional<std::string> GetCSV(const std::string& path, const CSVListServices& services);

// The line end of a text: its first CR or LF, with the LF after a CR when
// that LF is not the text's last byte. Empty without either.
std::string DetectLineEnd(std::string_view data);

class CCSVList {
 public:
  explicit CCSVList(CSVListServices services);
  ~CCSVList();
  CCSVList(const CCSVList&) = delete;
  CCSVList& operator=(const CCSVList&) = delete;

  void Initialize();
  void Destroy();

  bool GetFile(const char* filter);
  bool Open();
  bool Open(const std::string& path);
  int CreateListFromCSV(const char* data, size_t length);
  bool Save();
  bool PutFile();
  bool SaveAs();

  int32_t GetCount() const { return count_; }
  int32_t GetColumns() const { return columns_; }
  bool GetDirty() const { return dirty_; }
  bool IsEmpty() const { return path_.empty(); }
  std::string GetFilePath() const { return path_; }
  const std::string& GetLineEnd() const { return lineEnd_; }
  // The line where reading stopped early or first dropped data; 0 when the
  // whole file was read.
  int32_t GetReadStop() const { return readStop_; }

  const char* GetTitle(int32_t column) const;
  int32_t Find(std::string_view title) const;
  AIQVEditCSVRecord* at(int32_t row) const;
  AIQVEditCSVRecord* First() const { return first_; }
  void Select(int32_t id);
  AIQVEditCSVRecord* GetCurrent() const { return current_; }
  const char* GetData(int32_t row, int32_t column) const;
  void SetData(int32_t row, int32_t column, const char* text);
  int32_t GetWidth(int32_t column) const;
  void SetWidth(int32_t column, int32_t width);
  int32_t GetWidth() const;
  int32_t GetFindCount() const;
  int16_t GetFindMode() const { return findMode_; }
  void SetFindMode(int16_t mode) { findMode_ = mode; }

 private:
  void ReadBuffer(const std::string& data);
  void Warn(int number, const std::vector<std::string>& arguments);
  void WriteTo(std::string& out) const;

  CSVListServices services_;
  std::string path_;
  bool dirty_ = false;
  int32_t count_ = 0;
  AIQVEditCSVRecord* current_ = nullptr;
  AIQVEditCSVRecord* first_ = nullptr;
  std::vector<std::string> titles_;
  std::vector<int32_t> widths_;
  int32_t columns_ = 0;
  int16_t findMode_ = 0;
  std::string lineEnd_;
  std::string readPath_;  // the file the records were read from
  int32_t readStop_ = 0;
  // The index: records[i] is the chain's i-th record and owns it.
  std::vector<std::unique_ptr<AIQVEditCSVRecord>> records_;
};

}  // namespace varda
