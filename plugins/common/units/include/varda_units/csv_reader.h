// Cuts a CSV text that lies whole in memory into records, one record a call.
//
// The reader works on the caller's bytes (never copied; the caller keeps them
// alive while the reader is used) and hands back each field's bytes unchanged
// apart from the quoting rules. It knows nothing of encodings. One reader
// makes one pass over one buffer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CSVReader {
 public:
  // What happens to a CR or LF at the end of a record's last field. The merge
  // plug-in removes it; the tag plug-in's reader has always kept it, so that a
  // text ending in one CR or LF keeps that byte at the end of its last value.
  enum class LastFieldEnd { kTrim, kKeep };

  CSVReader(const char* data, unsigned long length,
            LastFieldEnd lastFieldEnd = LastFieldEnd::kTrim);
  virtual ~CSVReader();
  CSVReader(const CSVReader&) = delete;
  CSVReader& operator=(const CSVReader&) = delete;

  // Empties fields, then reads the next record into it. 0 when a record was
  // read; -1 when the next physical line is empty or no data is left (an
  // empty line ends the reading).
  int Read(std::vector<std::string>& fields);

  // The next physical line and its length in bytes, or -1 at the end of the
  // data (line then stays as it was).
  int GetNextLine(std::string& line);

  // Splits line, and as many following lines as an open quote needs (fetched
  // into line), into fields appended to fields. Always 0.
  int Parse(std::string& line, std::vector<std::string>& fields);

  uint32_t position() const { return position_; }
  uint32_t length() const { return length_; }

 private:
  // The next physical line as a view into the data; false at the end.
  bool NextLine(std::string_view& line);
  // Parse on views: the record's first line, then lines fetched as needed.
  // Fields are stored from index reuseFrom on (the vector is cut to what the
  // record used); the last line walked is left in *last when it is not null.
  // collapse: each run of quote characters in a field becomes one (Read).
  void ParseLines(std::string_view line, std::vector<std::string>& fields, size_t reuseFrom,
                  std::string* last, bool collapse);

  const char* data_;
  uint32_t position_ = 0;
  uint32_t length_;
  char separator_;
  char quote_;
  LastFieldEnd lastFieldEnd_;
};
