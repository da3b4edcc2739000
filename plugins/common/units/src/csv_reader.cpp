#include "varda_units/csv_reader.h"

#include <algorithm>
#include <climits>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// Read has a second form for processors with AVX2, chosen when the reader is
// made.
#define VARDA_CSV_WIDE_SCANS 1
#define VARDA_CSV_WIDE_TARGET __attribute__((target("avx2,bmi,bmi2,pclmul")))
#else
#define VARDA_CSV_WIDE_TARGET
#endif

namespace {

constexpr char kSeparator = ',';
constexpr char kQuote = '"';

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

// What ends a record's last field is not part of it: a CR, then an LF.
void TrimLineEnd(std::string& field) {
  if (!field.empty() && field.back() == '\r') field.pop_back();
  if (!field.empty() && field.back() == '\n') field.pop_back();
}

// Copies n bytes: up to 64, the most a field in one block has, by moves of a
// fixed size, which stay inline, overlapping where n is not a multiple of
// that size. The shortest come first: most fields are.
inline void CopyShort(char* out, const char* s, size_t n) {
  const auto moves = [out, s, n](auto bytes) {
    std::memcpy(&bytes, s, sizeof bytes);
    std::memcpy(out, &bytes, sizeof bytes);
    std::memcpy(&bytes, s + n - sizeof bytes, sizeof bytes);
    std::memcpy(out + n - sizeof bytes, &bytes, sizeof bytes);
  };
  if (n < 8) {
    if (n >= 4) {
      moves(uint32_t{});
    } else if (n > 0) {
      out[0] = s[0];
      out[n / 2] = s[n / 2];
      out[n - 1] = s[n - 1];
    }
  } else if (n < 16) {
    moves(uint64_t{});
#if defined(__SSE2__)
  } else if (n <= 64) {
    // Four moves of 16 bytes: the first and last 16, and the first and last
    // 32 where n is more than 32, else again the last and first 16. Chosen
    // by a mask rather than a branch: a column's values may vary around 32
    // bytes, and a branch on it would be mispredicted as often.
    const auto move = [out, s](size_t at) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at)));
    };
    const size_t over32 = size_t{0} - static_cast<size_t>(n > 32);
    move(0);
    move(((n - 16) & ~over32) | (16 & over32));
    move((n - 32) & over32);
    move(n - 16);
#endif
  } else {
    std::memcpy(out, s, n);
  }
}

// A value much longer than the string held: appended to the cleared string,
// cheaper than assign. Out of line: it may call the allocator, and Read's
// loop keeps more in registers without the call.
__attribute__((noinline)) void SetLongerField(std::string& field, const char* s, size_t n) {
  field.clear();
  field.append(s, n);
}

// The string is made the value's size, then overwritten, all inline but for
// a much longer value: a value no longer than the string cuts it (a value as
// long is not told apart: in a column whose sizes vary, that would be one
// more branch mispredicted), one a few bytes longer (a number with one more
// digit) grows it within its memory byte by byte; a much longer one is
// appended.
inline void SetField(std::string& field, const char* s, size_t n) {
  const size_t had = field.size();
  if (n <= had) [[likely]] {
    field.erase(n);
  } else if (n - had <= 2 && n <= field.capacity()) {
    field.push_back(s[had]);
    if (n > had + 1) field.push_back(s[had + 1]);
  } else {
    SetLongerField(field, s, n);
    return;
  }
  CopyShort(field.data(), s, n);
}

constexpr uint32_t kBlockBytes = 64;
constexpr uint32_t kFetchAhead = 4 * kBlockBytes;

// Whether the processor has what ReadWide is built for.
bool HasWideScans() {
#if defined(VARDA_CSV_WIDE_SCANS)
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
           __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("pclmul");
  }();
  return has;
#else
  return false;
#endif
}

}  // namespace

CSVReader::CSVReader(const char* data, unsigned long length, LastFieldEnd lastFieldEnd)
    : data_(data),
      // The position and length are 32-bit; a larger buffer is read up to 4 GB.
      length_(data == nullptr ? 0
                              : (length > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(length))),
      lastFieldEnd_(lastFieldEnd),
      wideScans_(HasWideScans()) {}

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
      if (c == kQuote) {
        if (inQuotes && i + 1 < n && s[i + 1] == kQuote) {
          *field += kQuote;
          i += 2;
          continue;
        }
        inQuotes = !inQuotes;
        // A quote inside a value further along the line stays in the value;
        // one that begins or ends a field, or stands in the first three bytes
        // of the line or at its end, is dropped.
        if (i >= 3 && s[i - 1] != kSeparator && i + 1 < n && s[i + 1] != kSeparator) {
          *field += kQuote;
        }
        ++i;
      } else if (c == kSeparator && !inQuotes) {
        field = &fields.emplace_back();
        ++i;
      } else {
        // A run of plain bytes goes in at once.
        size_t j = i + 1;
        if (inQuotes) {
          const void* q = std::memchr(s + j, kQuote, n - j);
          j = q == nullptr ? n : static_cast<size_t>(static_cast<const char*>(q) - s);
        } else {
          j += FindEither(s + j, n - j, kQuote, kSeparator);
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

namespace {

// The bytes s[0, 64): which are quotes, separators, CRs and LFs.
struct ByteClasses {
  uint64_t quotes, separators, returns, feeds;
};

// 32 copies of each byte that the scans look for.
struct alignas(32) ByteRow {
  char bytes[32];
};
constexpr ByteRow Row(char c) {
  ByteRow row{};
  for (char& b : row.bytes) b = c;
  return row;
}
enum RowIndex { kQuotes, kSeparators, kReturns, kFeeds };
constexpr ByteRow kRows[] = {Row(kQuote), Row(kSeparator), Row('\r'), Row('\n')};

// The rows, read from memory as they are compared. The compiler would
// otherwise build each row from an immediate again for every block, in three
// instructions: the empty asm hides what the pointer points to.
inline __attribute__((always_inline)) const ByteRow* Rows() {
  const ByteRow* rows = kRows;
  __asm__("" : "+r"(rows));
  return rows;
}

// The scans every processor has: SSE2 on x86-64, byte by byte elsewhere.
struct BaseScan {
  static inline __attribute__((always_inline)) ByteClasses Classify(const char* s) {
    ByteClasses c{0, 0, 0, 0};
#if defined(__SSE2__)
    const ByteRow* const rows = Rows();
    const auto row = [rows](RowIndex r) {
      return _mm_load_si128(reinterpret_cast<const __m128i*>(rows[r].bytes));
    };
    const auto chunk = [&](int k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + k));
      const auto bits = [k](__m128i hits) {
        return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(hits))) << k;
      };
      c.quotes |= bits(_mm_cmpeq_epi8(v, row(kQuotes)));
      c.separators |= bits(_mm_cmpeq_epi8(v, row(kSeparators)));
      c.returns |= bits(_mm_cmpeq_epi8(v, row(kReturns)));
      c.feeds |= bits(_mm_cmpeq_epi8(v, row(kFeeds)));
    };
    chunk(0);
    chunk(16);
    chunk(32);
    chunk(48);
#else
    for (uint32_t k = 0; k < kBlockBytes; ++k) {
      const uint64_t bit = uint64_t{1} << k;
      if (s[k] == kQuote) c.quotes |= bit;
      if (s[k] == kSeparator) c.separators |= bit;
      if (s[k] == '\r') c.returns |= bit;
      if (s[k] == '\n') c.feeds |= bit;
    }
#endif
    return c;
  }

  // Bit i: an odd number of the bits 0 to i of x are set.
  static uint64_t PrefixXor(uint64_t x) {
    x ^= x << 1;
    x ^= x << 2;
    x ^= x << 4;
    x ^= x << 8;
    x ^= x << 16;
    x ^= x << 32;
    return x;
  }

  // Copies n <= 64 bytes to out, each LF made a CR. It loads and stores 32
  // bytes, or 64 when n is more than 32: up to 31 past n.
  static inline __attribute__((always_inline)) void CopyRun(char* out, const char* s, uint32_t n) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), toCR = _mm_set1_epi8('\r' - '\n');
    const auto chunk = [&](uint32_t k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + k));
      const __m128i fixed = _mm_add_epi8(v, _mm_and_si128(_mm_cmpeq_epi8(v, lf), toCR));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), fixed);
    };
    chunk(0);
    chunk(16);
    if (n > 32) {
      chunk(32);
      chunk(48);
    }
#else
    for (uint32_t k = 0; k < n; ++k) out[k] = s[k] == '\n' ? '\r' : s[k];
#endif
  }
};

#if defined(VARDA_CSV_WIDE_SCANS)
// The same with AVX2, 32 bytes at a time, and the parity by one carry-less
// multiplication. Not forced inline: only a caller of the same target may
// take them in.
struct WideScan {
  static inline VARDA_CSV_WIDE_TARGET ByteClasses Classify(const char* s) {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 32));
    const ByteRow* const rows = Rows();
    ByteClasses c;
    c.quotes = Bits(low, high, rows[kQuotes]);
    c.separators = Bits(low, high, rows[kSeparators]);
    c.returns = Bits(low, high, rows[kReturns]);
    c.feeds = Bits(low, high, rows[kFeeds]);
    return c;
  }

  static inline VARDA_CSV_WIDE_TARGET uint64_t PrefixXor(uint64_t x) {
    const __m128i product =
        _mm_clmulepi64_si128(_mm_cvtsi64_si128(static_cast<long long>(x)), _mm_set1_epi8(-1), 0);
    return static_cast<uint64_t>(_mm_cvtsi128_si64(product));
  }

  static inline VARDA_CSV_WIDE_TARGET void CopyRun(char* out, const char* s, uint32_t n) {
    const auto chunk = [out, s](uint32_t k) VARDA_CSV_WIDE_TARGET {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + k));
      const __m256i lf = _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n'));
      const __m256i fixed = _mm256_add_epi8(v, _mm256_and_si256(lf, _mm256_set1_epi8('\r' - '\n')));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), fixed);
    };
    chunk(0);
    if (n > 32) chunk(32);
  }

 private:
  // Where the bytes of low, then high, equal those of byte.
  static inline VARDA_CSV_WIDE_TARGET uint64_t Bits(__m256i low, __m256i high, const ByteRow& row) {
    const __m256i byte = _mm256_load_si256(reinterpret_cast<const __m256i*>(row.bytes));
    const uint32_t lowBits =
        static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, byte)));
    const uint32_t highBits =
        static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, byte)));
    return lowBits | static_cast<uint64_t>(highBits) << 32;
  }
};
#else
using WideScan = BaseScan;
#endif

// The bits below k, k <= 64.
inline uint64_t Below(uint32_t k) {
  return k < 64 ? (uint64_t{1} << k) - 1 : ~uint64_t{0};
}

// The last n <= 64 bytes of the data, copied out so that no load reads past
// them: CRs and LFs only where they end a line, which the data's last byte
// never does (it belongs to the last line).
__attribute__((noinline)) ByteClasses ClassifyEnd(const char* s, uint32_t n) {
  char tail[kBlockBytes] = {};
  std::memcpy(tail, s, n);
  ByteClasses c = BaseScan::Classify(tail);
  // The bytes kept: all but those past the data, and but the last for CRs
  // and LFs (none when n is 0, at the very end).
  const uint64_t kept = Below(n);
  const uint64_t ends = kept >> 1;
  c.quotes &= kept;
  c.separators &= kept;
  c.returns &= ends;
  c.feeds &= ends;
  return c;
}

// The bytes of data from from, up to 64.
template <class Scan>
inline __attribute__((always_inline)) ByteClasses ClassifyAt(const char* data, uint32_t length,
                                                             uint32_t from) {
  if (length - from > kBlockBytes) [[likely]]
    return Scan::Classify(data + from);
  return ClassifyEnd(data + from, length - from);
}

// Whether the byte at i is one of the first three of its physical line: a
// line begins at the data's start or after a CR or LF, and one before i is
// never the data's last byte.
inline bool NearLineStart(const char* d, uint32_t i) {
  if (i < 3) return true;
  for (uint32_t k = i - 3; k < i; ++k)
    if (d[k] == '\r' || d[k] == '\n') return true;
  return false;
}

}  // namespace

template <class Scan>
inline __attribute__((always_inline)) void CSVReader::LoadBlock(Block& block, const char* data,
                                                                uint32_t length, uint32_t from,
                                                                bool insideAtStart) {
  // Where a block begins is known only once the field before it is found, so
  // the data some blocks ahead is asked for now.
  const uint32_t left = length - from;
  ByteClasses c;
  // Whether a quoted field's runs may be copied 32 bytes at a time: the
  // copies read up to 94 bytes from the block's start.
  bool roomForRuns = true;
  if (left > kFetchAhead) [[likely]] {
    __builtin_prefetch(data + from + kFetchAhead);
    c = Scan::Classify(data + from);
  } else {
    c = ClassifyAt<Scan>(data, length, from);
    roomForRuns = left >= kBlockBytes + 32;
  }
  const uint64_t ends = c.returns | c.feeds;
  // Whether a byte lies inside quotes is the parity of the quotes up to it.
  const uint64_t inside = Scan::PrefixXor(c.quotes) ^ (insideAtStart ? ~uint64_t{0} : 0);
  block.outside = roomForRuns ? ~(c.quotes | inside) : ~uint64_t{0};
  block.start = from;
  block.boundaries = (c.separators | ends) & ~inside;
  block.specials = c.quotes | (ends & inside);
  block.quotes = c.quotes;
  block.pairedLineFeeds = c.feeds & c.returns << 1;
}

// The value is what lies between the quotes when nothing special does. When
// the inside never leaves the quotes, its quotes come in pairs: a run of them
// gives one quote, and each line end one CR. Any other field is walked.
template <class Scan>
inline __attribute__((always_inline)) void CSVReader::QuotedField(const char* base,
                                                                  const char* from, const char* end,
                                                                  uint64_t last, uint64_t special,
                                                                  std::string& field) {
  // The opening quote is the field's lowest special, the closing one its
  // highest.
  const uint64_t innerSpecial = special & (special - 1) & ~last;
  if (innerSpecial == 0) {
    SetField(field, from + 1, static_cast<size_t>(end - from) - 2);
    return;
  }
  // The bytes between the quotes: below the last, above the first.
  const uint64_t inner = (last - 1) & ~(special ^ (special - 1));
  const Block& block = block_;
  // The closing quote needs no test: the boundary after it lies outside
  // quotes, or else the field is the data's last, and walked.
  if ((inner & block.outside) != 0) [[unlikely]] {
    WalkField(static_cast<uint32_t>(from - data_), static_cast<uint32_t>(end - data_), block.start,
              special, field);
    return;
  }
  const uint64_t innerQuotes = innerSpecial & block.quotes;
  uint64_t dropped = (innerQuotes & innerQuotes << 1) | (inner & block.pairedLineFeeds);
  // The field lies in one block; the room after it lets CopyRun store past
  // what it copies.
  static_assert(sizeof runs_ >= 2 * kBlockBytes);
  char* const begin = runs_;
  char* out = begin;
  const char* next = from + 1;
  while (dropped != 0) {
    const char* const at = base + __builtin_ctzll(dropped);
    dropped &= dropped - 1;
    Scan::CopyRun(out, next, static_cast<uint32_t>(at - next));
    out += at - next;
    next = at + 1;
  }
  Scan::CopyRun(out, next, static_cast<uint32_t>(end - 1 - next));
  out += end - 1 - next;
  SetField(field, begin, static_cast<size_t>(out - begin));
}

template <class Scan>
inline __attribute__((always_inline)) void CSVReader::SpecialField(const char* base,
                                                                   const char* from,
                                                                   const char* end, uint64_t last,
                                                                   uint64_t special,
                                                                   std::string& field) {
  // Quotes at both ends, and not one quote alone.
  if (*from == kQuote && end[-1] == kQuote && (special & (special - 1)) != 0) {
    QuotedField<Scan>(base, from, end, last, special, field);
  } else [[unlikely]] {
    WalkField(static_cast<uint32_t>(from - data_), static_cast<uint32_t>(end - data_), block_.start,
              special, field);
  }
}

// Read follows the rules of ParseLines over the data itself. The data is
// classified 64 bytes at a time, and a field ends at the next separator or
// line end outside quotes. A plain field and a quoted one with only line ends
// and doubled quotes inside are copied at once, any other field walked quote
// by quote.
int CSVReader::Read(std::vector<std::string>& fields) {
  return wideScans_ ? ReadWide(fields) : ReadWith<BaseScan>(fields);
}

__attribute__((flatten)) VARDA_CSV_WIDE_TARGET int CSVReader::ReadWide(
    std::vector<std::string>& fields) {
  return ReadWith<WideScan>(fields);
}

template <class Scan>
inline __attribute__((always_inline)) int CSVReader::ReadWith(std::vector<std::string>& fields) {
  const char* const d = data_;
  const uint32_t length = length_;
  const uint32_t p = position_;
  // No data has no length either.
  if (p >= length) [[unlikely]] {
    fields.clear();
    return -1;
  }
  // Where the line that ends at a CR or LF at i goes on; CR LF is one line end.
  const auto afterLineEnd = [d](uint32_t i) {
    return i + (d[i] == '\r' && d[i + 1] == '\n' ? 2 : 1);
  };
  // A record begins outside quotes. The block left by the last record is
  // still right when nothing else moved the position since, and p lies in it.
  if (blockValidAt_ != p || p - block_.start >= kBlockBytes) {
    LoadBlock<Scan>(block_, d, length, p, false);
  }
  // What every field looks at is kept in locals, which the stores into the
  // strings cannot touch, so that it can stay in registers; block_ keeps the
  // rest for the fields that need it. Bit i of the masks is the byte base[i].
  const char* base = d + block_.start;
  const uint64_t first = uint64_t{1} << (p - block_.start);
  uint64_t boundaries = block_.boundaries & ~(first - 1);
  // A boundary at p is a separator or a line end: only the second, when it is
  // not the data's last byte (never a boundary), is an empty line.
  if ((boundaries & first) != 0 && d[p] != kSeparator) [[unlikely]] {
    // An empty line: it is consumed, and the reading ends. The block stays
    // right for the line after it.
    position_ = afterLineEnd(p);
    blockValidAt_ = position_;
    fields.clear();
    return -1;
  }
  uint64_t specials = block_.specials;
  // The caller's strings are reused from record to record, keeping their memory.
  std::string* field = fields.data();
  const char* from = d + p;
  uint32_t next;  // where the next record begins
  bool trim;      // whether the last field may end in a CR or LF
  for (;; ++field) {
    if (field == fields.data() + fields.size()) [[unlikely]] {
      // One more string than the caller had; the vector may move them.
      fields.emplace_back();
      field = &fields.back();
    }
    if (boundaries == 0) [[unlikely]] {
      // A field that runs past its block is looked at again from its start,
      // in a block of its own (at the data's end, one with no boundary).
      const uint32_t at = static_cast<uint32_t>(from - d);
      if (from > base) {
        LoadBlock<Scan>(block_, d, length, at, false);
        base = from;
        boundaries = block_.boundaries;
        specials = block_.specials;
      }
      if (boundaries == 0) {
        uint32_t end = length;
        if (length - block_.start <= kBlockBytes) {
          // The last field of the data.
          if (specials == 0) {
            SetField(*field, from, length - at);
          } else {
            const uint64_t last = uint64_t{1} << (length - 1 - block_.start);
            SpecialField<Scan>(base, from, d + length, last, specials, *field);
          }
          specials = 0;
        } else {
          block_.boundaries = boundaries;
          block_.specials = specials;
          end = LongField(at, *field);
          base = d + block_.start;
          boundaries = block_.boundaries;
          specials = block_.specials;
        }
        if (end < length && d[end] == kSeparator) {
          from = d + end + 1;
          continue;
        }
        next = end < length ? afterLineEnd(end) : length;
        trim = true;
        break;
      }
    }
    // The field ends at the next boundary: the specials before it are its own
    // (those not yet read all lie at or after its start).
    const uint64_t bit = boundaries & (~boundaries + 1);
    const char* const end = base + __builtin_ctzll(boundaries);
    boundaries ^= bit;
    if ((specials & (bit - 1)) == 0) {
      // A plain field: it holds no CR or LF, so it needs no trim.
      SetField(*field, from, static_cast<size_t>(end - from));
      if (*end != kSeparator) {
        next = afterLineEnd(static_cast<uint32_t>(end - d));
        trim = false;
        break;
      }
    } else {
      const uint64_t special = specials & (bit - 1);
      specials ^= special;
      SpecialField<Scan>(base, from, end, bit >> 1, special, *field);
      if (*end != kSeparator) {
        next = afterLineEnd(static_cast<uint32_t>(end - d));
        trim = true;
        break;
      }
    }
    from = end + 1;
  }
  position_ = next;
  block_.boundaries = boundaries;
  block_.specials = specials;
  blockValidAt_ = next;
  if (trim && lastFieldEnd_ == LastFieldEnd::kTrim) TrimLineEnd(*field);
  if (field + 1 != fields.data() + fields.size())
    fields.resize(static_cast<size_t>(field - fields.data()) + 1);
  return 0;
}

__attribute__((noinline)) uint32_t CSVReader::LongField(uint32_t from, std::string& field) {
  Block& block = block_;
  // The blocks before the one where the field ends have no boundary.
  bool special = block.specials != 0;
  // Whether the bytes up to the block's end lie inside quotes: the first
  // block begins at from, outside them.
  bool inside = false;
  do {
    inside ^= (__builtin_popcountll(block.quotes) & 1) != 0;
    LoadBlock<BaseScan>(block, data_, length_, block.start + kBlockBytes, inside);
    // The bits before the lowest boundary, or all when there is none.
    const uint64_t before = (block.boundaries & (~block.boundaries + 1)) - 1;
    special = special || (block.specials & before) != 0;
  } while (block.boundaries == 0 && length_ - block.start > kBlockBytes);
  const uint64_t upTo = block.boundaries ^ (block.boundaries - 1);
  const uint32_t end = block.boundaries != 0
                           ? block.start + static_cast<uint32_t>(__builtin_ctzll(block.boundaries))
                           : length_;
  block.boundaries &= block.boundaries - 1;
  block.specials &= ~upTo;
  if (!special) {
    SetField(field, data_ + from, end - from);
  } else {
    const ByteClasses first = ClassifyAt<BaseScan>(data_, length_, from);
    WalkField(from, end, from, first.quotes | first.returns | first.feeds, field);
  }
  return end;
}

__attribute__((noinline)) void CSVReader::WalkField(uint32_t from, uint32_t end, uint32_t base,
                                                    uint64_t specials, std::string& field) {
  const char* d = data_;
  const uint32_t length = length_;
  // The value is never longer than its bytes and one CR; the room after it
  // lets a copy store 16 bytes at a time.
  const size_t room = size_t{end - from} + 32;
  if (scratch_.size() < room) scratch_.resize(room);
  char* const begin = scratch_.data();
  char* out = begin;
#if defined(__SSE2__)
  // A copy may also load up to 15 bytes past what it copies, when they are data.
  const bool wide = length - end >= 16;
#endif
  const auto copy = [&](uint32_t a, uint32_t b) {
    const uint32_t n = b - a;
#if defined(__SSE2__)
    if (wide) {
      for (uint32_t k = 0; k < n; k += 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + a + k)));
      }
      out += n;
      return;
    }
#endif
    std::memcpy(out, d + a, n);
    out += n;
  };
  // A run of quotes that reaches a field becomes one.
  const auto addQuote = [&] {
    if (out == begin || out[-1] != kQuote) *out++ = kQuote;
  };
  bool inQuotes = false;
  uint32_t next = from;  // the first byte not yet taken
  for (;;) {
    while (specials != 0) {
      const uint32_t i = base + static_cast<uint32_t>(__builtin_ctzll(specials));
      specials &= specials - 1;
      if (i < next) continue;
      copy(next, i);
      if (d[i] == kQuote) {
        // A quote before the field's last byte has the next byte on its line
        // unless that byte ends the line.
        bool keep = false;
        if (i + 1 < end) {
          const char after = d[i + 1];
          if (inQuotes && after == kQuote) {
            addQuote();
            next = i + 2;
            continue;
          }
          const bool afterEndsLine = (after == '\r' || after == '\n') && i + 2 < length;
          // See ParseLines for which quotes stay in the value.
          keep = !NearLineStart(d, i) && d[i - 1] != kSeparator && after != kSeparator &&
                 !afterEndsLine;
        }
        inQuotes = !inQuotes;
        if (keep) addQuote();
        next = i + 1;
      } else {
        // A line end inside quotes (outside, the field would have ended here):
        // every line break becomes one CR.
        *out++ = '\r';
        next = i + (d[i] == '\r' && d[i + 1] == '\n' ? 2 : 1);
      }
    }
    if (end - base <= kBlockBytes) break;
    base += kBlockBytes;
    const uint32_t left = end - base;
    const ByteClasses window = ClassifyAt<BaseScan>(d, length, base);
    specials = (window.quotes | window.returns | window.feeds) & Below(left);
  }
  if (next < end) copy(next, end);
  // The data ends inside quotes: the end of its last line is a line break too,
  // unless a line end was the data's last bytes (a CR LF: a lone CR or LF
  // there is part of the line).
  const bool endsInLineEnd = length >= 2 && d[length - 2] == '\r' && d[length - 1] == '\n';
  if (inQuotes && end == length && !endsInLineEnd) *out++ = '\r';
  SetField(field, begin, static_cast<size_t>(out - begin));
}
