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
  // Parse on views: the first line given, then lines fetched as needed.
  // Fields are appended; the last line walked is left in *last when it was
  // fetched.
  void ParseLines(std::string_view line, std::vector<std::string>& fields, std::string* last);

  const char* data_;
  uint32_t position_ = 0;
  uint32_t length_;
  LastFieldEnd lastFieldEnd_;
  // What Read knows of the 64 bytes from start (fewer at the data's end): one
  // bit a byte. Line ends are CR and LF, but not the data's last byte (it
  // belongs to the last line).
  struct Block {
    uint32_t start = 0;
    // Not yet read: the bytes that end a field (separators and line ends
    // outside quotes), and the quotes and line ends in fields.
    uint64_t boundaries = 0;
    uint64_t specials = 0;
    uint64_t quotes = 0;
    // The bytes neither quotes nor inside them, which a quoted field copied at
    // once never has. All bytes when the block is too near the data's end for
    // that copy, so that its quoted fields are walked.
    uint64_t outside = 0;
    uint64_t pairedLineFeeds = 0;  // LFs right after a CR: the two are one line end
  };
  // Read with the scans of Scan: the baseline ones, or AVX2 in ReadWide.
  template <class Scan>
  int ReadWith(std::vector<std::string>& fields);
  int ReadWide(std::vector<std::string>& fields);
  // Classifies the block of data from from into block.
  template <class Scan>
  static void LoadBlock(Block& block, const char* data, uint32_t length, uint32_t from,
                        bool insideAtStart);
  // The field [from, end) in block_, whose first byte is base; last is the
  // bit of its last byte, special holds its quotes and line ends, at least one.
  template <class Scan>
  void SpecialField(const char* base, const char* from, const char* end, uint64_t last,
                    uint64_t special, std::string& field);
  // The same field when it begins and ends with a quote.
  template <class Scan>
  void QuotedField(const char* base, const char* from, const char* end, uint64_t last,
                   uint64_t special, std::string& field);
  // The end of a field that begins block_ and runs past it; block_ is left
  // at the block where the field ends.
  uint32_t LongField(uint32_t from, std::string& field);
  // The field [from, end) by the quoting rules. specials holds its quotes and
  // line ends, bit i for the byte base + i, up to base + 64.
  void WalkField(uint32_t from, uint32_t end, uint32_t base, uint64_t specials, std::string& field);

  Block block_;
  uint32_t blockValidAt_ = UINT32_MAX;  // the record start block_ was kept for
  std::vector<char> scratch_;           // where a walked field is built
  char runs_[128];                      // where a quoted field in one block is built
  bool wideScans_;                      // AVX2, where the processor has it
  friend struct CSVReaderScans;         // lets tests choose the scans
};
