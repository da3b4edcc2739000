#include "varda_units/csv_reader.h"

#include <climits>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The index of the first a or b in s[0, n), or n: memchr for two bytes, 16 at
// a time where the processor has SSE2.
inline __attribute__((always_inline)) size_t FindEither(const char* s, size_t n, char a, char b) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b);
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)));
    if (hits != 0) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(hits)));
  }
#endif
  for (; i < n; ++i)
    if (s[i] == a || s[i] == b) return i;
  return n;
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
  const char* q = begin + FindEither(begin, static_cast<size_t>(end - begin), '\r', '\n');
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
                           size_t reuseFrom, std::string* last, bool collapse) {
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
  // Quotes go into a field only here, so a run of them is cut to one as it
  // forms when Read asks for that.
  auto addQuote = [&] {
    if (!collapse || field->empty() || field->back() != quote_) *field += quote_;
  };
  for (;;) {
    const size_t n = line.size();
    const char* s = line.data();
    size_t i = 0;
    while (i < n) {
      const char c = s[i];
      if (c == quote_) {
        if (inQuotes && i + 1 < n && s[i + 1] == quote_) {
          addQuote();
          i += 2;
          continue;
        }
        inQuotes = !inQuotes;
        // A quote inside a value further along the line stays in the value;
        // one that begins or ends a field, or stands in the first three bytes
        // of the line or at its end, is dropped.
        if (i >= 3 && s[i - 1] != separator_ && i + 1 < n && s[i + 1] != separator_) {
          addQuote();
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
          j += FindEither(s + j, n - j, quote_, separator_);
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
  ParseLines(line, fields, fields.size(), &line, false);
  return 0;
}

int CSVReader::Read(std::vector<std::string>& fields) {
  std::string_view line;
  if (!NextLine(line) || line.empty()) {
    fields.clear();
    return -1;
  }
  ParseLines(line, fields, 0, nullptr, true);
  return 0;
}
