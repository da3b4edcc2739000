#include "varda_units/csv_reader.h"

#include <algorithm>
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

uint64_t BitsFrom(uint32_t k) {
  return k >= 64 ? 0 : ~uint64_t{0} << k;
}

// Bit i: an odd number of the bits 0 to i of x are set.
uint64_t PrefixXor(uint64_t x) {
  x ^= x << 1;
  x ^= x << 2;
  x ^= x << 4;
  x ^= x << 8;
  x ^= x << 16;
  x ^= x << 32;
  return x;
}

// What ends a record's last field is not part of it: a CR, then an LF.
void TrimLineEnd(std::string& field) {
  if (!field.empty() && field.back() == '\r') field.pop_back();
  if (!field.empty() && field.back() == '\n') field.pop_back();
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
                           std::string* last) {
  std::string* field = &fields.emplace_back();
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
        field = &fields.emplace_back();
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
  if (lastFieldEnd_ == LastFieldEnd::kTrim) TrimLineEnd(*field);
}

int CSVReader::Parse(std::string& line, std::vector<std::string>& fields) {
  ParseLines(line, fields, &line);
  return 0;
}

CSVReader::Block CSVReader::LoadBlock(uint32_t from, bool insideAtStart) const {
  Block block;
  block.start = from;
  const uint32_t n = length_ - from < kBlockBytes ? length_ - from : kBlockBytes;
  block.end = from + n;
  const char* s = data_ + from;
  uint64_t quotes = 0, separators = 0, ends = 0;
#if defined(__SSE2__)
  // The last bytes of the data are copied out, so that no load reads past them.
  alignas(16) char tail[kBlockBytes] = {};
  if (n < kBlockBytes) s = static_cast<const char*>(std::memcpy(tail, s, n));
  const __m128i vq = _mm_set1_epi8(quote_), vs = _mm_set1_epi8(separator_);
  const __m128i vr = _mm_set1_epi8('\r'), vn = _mm_set1_epi8('\n');
  for (uint32_t k = 0; k < kBlockBytes; k += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + k));
    const auto bits = [k](__m128i hits) {
      return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(hits))) << k;
    };
    quotes |= bits(_mm_cmpeq_epi8(v, vq));
    separators |= bits(_mm_cmpeq_epi8(v, vs));
    ends |= bits(_mm_or_si128(_mm_cmpeq_epi8(v, vr), _mm_cmpeq_epi8(v, vn)));
  }
#else
  for (uint32_t k = 0; k < n; ++k) {
    const uint64_t bit = uint64_t{1} << k;
    if (s[k] == quote_) quotes |= bit;
    if (s[k] == separator_) separators |= bit;
    if (s[k] == '\r' || s[k] == '\n') ends |= bit;
  }
#endif
  // A CR or LF that is the data's last byte belongs to the last line.
  if (block.end == length_) ends &= ~(uint64_t{1} << (n - 1));
  block.quotes = quotes;
  block.ends = ends;
  block.inside = PrefixXor(quotes) ^ (insideAtStart ? ~uint64_t{0} : 0);
  block.boundaries = (separators | ends) & ~block.inside;
  return block;
}

// Read follows the rules of ParseLines over the data itself. The data is
// classified 64 bytes at a time: where the quotes, separators and line ends
// are, and which bytes lie inside quotes. A field ends at the next separator
// or line end outside quotes; a plain field and a quoted one with nothing
// special inside are copied at once, any other field walked quote by quote.
int CSVReader::Read(std::vector<std::string>& fields) {
  const char* d = data_;
  const uint32_t length = length_;
  const uint32_t p = position_;
  if (d == nullptr || p >= length) {
    fields.clear();
    return -1;
  }
  // Where the line that ends at a CR or LF at i goes on; CR LF is one line end.
  const auto afterLineEnd = [d](uint32_t i) {
    return i + (d[i] == '\r' && d[i + 1] == '\n' ? 2 : 1);
  };
  if (p + 1 < length && (d[p] == '\r' || d[p] == '\n')) {
    // An empty line: it is consumed, and the reading ends.
    position_ = afterLineEnd(p);
    if (blockValidAt_ == p) blockValidAt_ = position_;
    fields.clear();
    return -1;
  }
  // A record begins outside quotes. The block left by the last record is
  // still right when nothing else moved the position since.
  Block block =
      blockValidAt_ == p && p >= block_.start && p < block_.end ? block_ : LoadBlock(p, false);
  size_t used = 0;
  uint32_t lineStart = p;
  uint32_t from = p;
  std::string* field = nullptr;
  for (;;) {
    // The caller's strings are reused from record to record, keeping their memory.
    if (used == fields.size()) fields.emplace_back();
    field = &fields[used++];
    // The field ends at the next boundary, or at the data's end.
    uint32_t offset = from - block.start;
    bool spanned = false;  // special bytes in an earlier block
    uint64_t hits;
    for (;;) {
      hits = block.boundaries & BitsFrom(offset);
      if (hits != 0 || block.end == length) break;
      spanned = spanned || ((block.quotes | block.ends) & BitsFrom(offset)) != 0;
      block = LoadBlock(block.end, (block.inside >> (block.end - block.start - 1) & 1) != 0);
      offset = 0;
    }
    const uint32_t endOffset =
        hits != 0 ? static_cast<uint32_t>(__builtin_ctzll(hits)) : block.end - block.start;
    const uint32_t end = block.start + endOffset;
    const uint64_t special = (block.quotes | block.ends) & BitsFrom(offset) & ~BitsFrom(endOffset);
    if (!spanned && special == 0) {
      field->assign(d + from, end - from);
    } else if (!spanned && (special & ~block.quotes) == 0 && endOffset >= offset + 2 &&
               special == ((uint64_t{1} << offset) | (uint64_t{1} << (endOffset - 1)))) {
      // Both quotes are dropped: one opens the field, the other closes it
      // before a separator or the line's end.
      field->assign(d + from + 1, end - from - 2);
    } else {
      WalkField(from, end, lineStart, *field);
    }
    if (end >= length) {
      position_ = length;
      break;
    }
    if (d[end] != separator_) {
      position_ = afterLineEnd(end);
      break;
    }
    from = end + 1;
  }
  block_ = block;
  blockValidAt_ = position_;
  if (lastFieldEnd_ == LastFieldEnd::kTrim) TrimLineEnd(*field);
  fields.resize(used);
  return 0;
}

void CSVReader::WalkField(uint32_t from, uint32_t end, uint32_t& lineStart,
                          std::string& field) const {
  const char* d = data_;
  const uint32_t length = length_;
  const auto endsLine = [d, length](uint32_t i) {
    return i + 1 < length && (d[i] == '\r' || d[i] == '\n');
  };
  // The quotes and line ends of the field, 64 bytes at a time.
  Block window = LoadBlock(from, false);
  const auto nextSpecial = [&window, end, this](uint32_t i) {
    for (;;) {
      if (i < window.end) {
        const uint64_t special = (window.quotes | window.ends) & BitsFrom(i - window.start);
        if (special != 0) {
          const uint32_t at = window.start + static_cast<uint32_t>(__builtin_ctzll(special));
          return at < end ? at : end;
        }
      }
      if (window.end >= end) return end;
      window = LoadBlock(window.end, false);
    }
  };
  field.clear();
  bool inQuotes = false;
  for (uint32_t i = from; i < end;) {
    const uint32_t at = nextSpecial(i);
    if (at > i) field.append(d + i, at - i);
    i = at;
    if (i == end) break;
    if (d[i] == quote_) {
      const bool nextOnLine = i + 1 < length && !endsLine(i + 1);
      // A run of quotes that reaches a field becomes one.
      const bool afterQuote = !field.empty() && field.back() == quote_;
      if (inQuotes && nextOnLine && d[i + 1] == quote_) {
        if (!afterQuote) field += quote_;
        i += 2;
        continue;
      }
      inQuotes = !inQuotes;
      // See ParseLines for which quotes stay in the value.
      if (i - lineStart >= 3 && d[i - 1] != separator_ && nextOnLine && d[i + 1] != separator_ &&
          !afterQuote) {
        field += quote_;
      }
      ++i;
    } else {
      // A line end inside quotes (outside, the field would have ended here):
      // every line break becomes one CR.
      field += '\r';
      i += d[i] == '\r' && d[i + 1] == '\n' ? 2 : 1;
      lineStart = i;
    }
  }
  // The data ends inside quotes: the end of its last line is a line break too.
  if (inQuotes && end == length) field += '\r';
}
