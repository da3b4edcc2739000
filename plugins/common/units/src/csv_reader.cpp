#include "varda_units/csv_reader.h"

#include <climits>
#include <cstring>

namespace {

// Each run of two or more quote characters becomes one.
void CollapseQuoteRuns(std::string& field, char quote) {
  const size_t first = field.find(quote);
  if (first == std::string::npos) return;
  size_t w = first;
  bool afterQuote = false;
  for (size_t r = first; r < field.size(); ++r) {
    const char c = field[r];
    const bool isQuote = c == quote;
    if (!(isQuote && afterQuote)) field[w++] = c;
    afterQuote = isQuote;
  }
  field.resize(w);
}

}  // namespace

CSVReader::CSVReader(const char* data, unsigned long length, LastFieldEnd lastFieldEnd)
    : data_(data),
      // The position and length are 32-bit; a larger buffer is read up to 4 GB.
      length_(data == nullptr ? 0
                              : (length > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(length))),
      separator_(','),
      quote_('"'),
      lastFieldEnd_(lastFieldEnd) {}

CSVReader::~CSVReader() = default;

bool CSVReader::NextLine(std::string_view& line) {
  if (data_ == nullptr || position_ >= length_) return false;
  const char* begin = data_ + position_;
  const char* end = data_ + length_;
  // The first CR or LF: memchr for each, the CR only before the LF.
  const auto* lf =
      static_cast<const char*>(std::memchr(begin, '\n', static_cast<size_t>(end - begin)));
  const char* stop = lf != nullptr ? lf : end;
  const auto* cr =
      static_cast<const char*>(std::memchr(begin, '\r', static_cast<size_t>(stop - begin)));
  const char* q = cr != nullptr ? cr : stop;
  if (q >= end - 1) {
    // No line end before the last byte: the line runs to the end of the data,
    // the last byte included whatever it is.
    line = std::string_view(begin, static_cast<size_t>(end - begin));
    position_ = length_;
    return true;
  }
  line = std::string_view(begin, static_cast<size_t>(q - begin));
  const char* next = q + 1;
  if (*q == '\r' && *next == '\n') ++next;
  position_ = static_cast<uint32_t>(next - data_);
  return true;
}

int CSVReader::GetNextLine(std::string& line) {
  std::string_view view;
  if (!NextLine(view)) return -1;
  line.assign(view.data(), view.size());
  return view.size() > INT_MAX ? INT_MAX : static_cast<int>(view.size());
}

void CSVReader::ParseLines(std::string_view line, std::vector<std::string>& fields,
                           size_t reuseFrom, std::string* last) {
  // Fields go into the caller's strings from reuseFrom on, so that a vector
  // reused from record to record keeps their memory.
  size_t used = reuseFrom;
  auto nextField = [&fields, &used]() -> std::string* {
    if (used < fields.size()) {
      fields[used].clear();
    } else {
      fields.emplace_back();
    }
    return &fields[used++];
  };
  std::string* field = nextField();
  bool inQuotes = false;
  bool fetched = false;
  for (;;) {
    const size_t n = line.size();
    const char* s = line.data();
    size_t i = 0;
    while (i < n) {
      const char c = s[i];
      if (c == quote_) {
        if (inQuotes && i + 1 < n && s[i + 1] == quote_) {
          *field += quote_;
          i += 2;
          continue;
        }
        inQuotes = !inQuotes;
        // A quote inside a value further along the line stays in the value;
        // one that begins or ends a field, or stands in the first three bytes
        // of the line or at its end, is dropped.
        if (i >= 3 && s[i - 1] != separator_ && i + 1 < n && s[i + 1] != separator_) {
          *field += quote_;
        }
        ++i;
      } else if (c == separator_ && !inQuotes) {
        field = nextField();
        ++i;
      } else {
        // A run of plain bytes goes in at once.
        size_t j = i + 1;
        if (inQuotes) {
          const void* q = std::memchr(s + j, quote_, n - j);
          j = q == nullptr ? n : static_cast<size_t>(static_cast<const char*>(q) - s);
        } else {
          while (j < n && s[j] != quote_ && s[j] != separator_) ++j;
        }
        field->append(s + i, j - i);
        i = j;
      }
    }
    if (!inQuotes) break;
    // Every line break inside a quoted value becomes one CR.
    *field += '\r';
    if (!NextLine(line)) break;
    fetched = true;
  }
  if (last != nullptr && fetched) last->assign(line.data(), line.size());
  if (lastFieldEnd_ == LastFieldEnd::kTrim && !field->empty()) {
    if (field->back() == '\r') field->pop_back();
    if (!field->empty() && field->back() == '\n') field->pop_back();
  }
  fields.resize(used);
}

int CSVReader::Parse(std::string& line, std::vector<std::string>& fields) {
  ParseLines(line, fields, fields.size(), &line);
  return 0;
}

int CSVReader::Read(std::vector<std::string>& fields) {
  std::string_view line;
  if (!NextLine(line) || line.empty()) {
    fields.clear();
    return -1;
  }
  ParseLines(line, fields, 0, nullptr);
  for (std::string& f : fields) CollapseQuoteRuns(f, quote_);
  return 0;
}
