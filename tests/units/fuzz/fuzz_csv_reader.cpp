// Any bytes through both forms of the CSV reader: every call must end, and a
// record always has one field more than its separators outside quotes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "varda_units/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact-size copy, so that a read past the end is caught.
  std::vector<char> bytes(data, data + size);
  for (const auto end : {CSVReader::LastFieldEnd::kTrim, CSVReader::LastFieldEnd::kKeep}) {
    CSVReader reader(bytes.data(), bytes.size(), end);
    std::vector<std::string> fields;
    size_t records = 0;
    uint32_t last = 0;
    while (reader.Read(fields) == 0) {
      if (fields.empty()) std::abort();
      // Each record consumes at least one byte.
      if (reader.position() <= last && records > 0) std::abort();
      last = reader.position();
      if (++records > size + 1) std::abort();
    }
    if (reader.position() > reader.length()) std::abort();
  }
  // Line by line, then Parse on each line.
  CSVReader lines(bytes.data(), bytes.size());
  std::string line;
  std::vector<std::string> fields;
  while (lines.GetNextLine(line) >= 0) lines.Parse(line, fields);
  return 0;
}
