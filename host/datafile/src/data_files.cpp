/*
 * Reads data files into CP932 for the plug-ins and writes them back in the encoding they came in.
 * read() loads the bytes, toCp932() picks the encoding and converts, and what it found is
 * remembered in known_ under the path. write() looks that record up, fromCp932() reverses the
 * conversion, and an atomic write replaces the file. A file's own encoding is therefore kept only
 * if it was read, or named through like, before the write. Failures go through fail(), which words
 * the message, stores the problem and then calls the handler.
 */
#include "host/datafile/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <set>
#include <unordered_map>

#include "host/atomic_file.h"
#include "host/unicode/utf.h"
#include "text_position.h"

namespace host::datafile {

namespace {

DataFiles* gCurrent = nullptr;

constexpr std::string_view kBOM = "\xEF\xBB\xBF";

// Characters that CP932 holds under another code point: iconv writes the
// second as the first's bytes, which read back as the first. These are the
// same characters in Japanese text (the JIS and Microsoft mappings differ), so
// they are taken; any other character whose bytes read back as something else
// (U+00A5 YEN SIGN, written as the backslash byte) has no CP932 form.
constexpr struct {
  char32_t cp932, other;
} kVariants[] = {
    {0xFF5E, 0x301C},  // FULLWIDTH TILDE / WAVE DASH
    {0xFF0D, 0x2212},  // FULLWIDTH HYPHEN-MINUS / MINUS SIGN
    {0x2225, 0x2016},  // PARALLEL TO / DOUBLE VERTICAL LINE
    {0xFFE0, 0x00A2},  // FULLWIDTH CENT SIGN / CENT SIGN
    {0xFFE1, 0x00A3},  // FULLWIDTH POUND SIGN / POUND SIGN
    {0xFFE2, 0x00AC},  // FULLWIDTH NOT SIGN / NOT SIGN
    {0x2015, 0x2014},  // HORIZONTAL BAR / EM DASH
};

bool isVariant(char32_t cp932, char32_t other) {
  for (const auto& v : kVariants)
    if (v.cp932 == cp932 && v.other == other) return true;
  return false;
}

std::string utf8Of(char32_t c) {
  std::u16string units;
  if (c < 0x10000) {
    units += static_cast<char16_t>(c);
  } else {
    // Characters beyond U+FFFF need a surrogate pair: U+1F600 leaves 0xF600, whose high bits 0x3D
    // give 0xD83D and whose low ten bits 0x200 give 0xDE00.
    units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  }
  return unicode::encodeUtf8(units);
}

// The character the CP932 bytes read back as.
char32_t readBack(const std::string& cp932) {
  size_t bad = 0;
  const std::string utf8 = unicode::cp932ToUtf8(cp932, &bad);
  // Zero stands for bytes that do not convert or do not yield exactly one character. It matches
  // neither the original nor a listed variant, so toCp932() refuses the form.
  if (bad != std::string::npos) return 0;
  size_t at = 0;
  char32_t c = 0;
  return unicode::nextUtf8(utf8, &at, &c) && at == utf8.size() ? c : 0;
}

bool hasHighBytes(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

bool wellFormedUtf8(std::string_view text) {
  size_t at = 0;
  char32_t c = 0;
  while (at < text.size())
    if (!unicode::nextUtf8(text, &at, &c)) return false;
  return true;
}

void locate(std::string_view text, size_t offset, Problem* problem) {
  const TextPosition p = positionOf(text, offset);
  problem->line = p.line;
  problem->column = p.column;
  problem->title = p.title;
}

// Regular files only, opened without waiting (a FIFO would block open()).
std::optional<std::string> readRegular(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  // The type is checked on the open descriptor, not on the path, so that the file checked is the
  // file read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string data;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    data.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return data;
}

}  // namespace

DataFiles::DataFiles()
    : onFailure_([](const Problem& p) {
        std::cerr << "varda-host: data file " << p.path << ": " << p.message << "\n";
      }),
      previous_(gCurrent) {
  gCurrent = this;
}

DataFiles::~DataFiles() {
  if (gCurrent == this) gCurrent = previous_;
}

DataFiles* DataFiles::current() {
  return gCurrent;
}

void DataFiles::fail(Problem problem) {
  problem.message = describe(problem);
  problems_.push_back(problem);
  if (onFailure_) onFailure_(problems_.back());
}

std::optional<std::string> DataFiles::toCp932(std::string_view bytes, EncodingChoice choice,
                                              FileEncoding* found, Problem* problem) {
  const bool bom = bytes.substr(0, kBOM.size()) == kBOM;
  const std::string_view body = bom ? bytes.substr(kBOM.size()) : bytes;
  bool utf8 = choice == EncodingChoice::kUTF8;
  // Under auto, pure ASCII without a BOM counts as CP932. The bytes are the same either way, but a
  // later save that adds Japanese text to that file writes it as CP932.
  if (choice == EncodingChoice::kAuto) utf8 = bom || (hasHighBytes(body) && wellFormedUtf8(body));
  *found = FileEncoding{};
  // CP932 input passes through whole and unchecked, including a leading BOM when the choice forces
  // CP932.
  if (!utf8) return std::string(bytes);
  found->utf8 = true;
  found->bom = bom;

  std::string out;
  out.reserve(body.size());
  // Holds the CP932 bytes by character, so that encoding and the read-back check run once for each
  // distinct one.
  std::unordered_map<char32_t, std::string> forms;
  std::set<char32_t> usedDirectly;  // CP932's own forms of variant pairs
  size_t at = 0;
  while (at < body.size()) {
    const auto b = static_cast<unsigned char>(body[at]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++at;
      continue;
    }
    // nextUtf8() moves at, so the start is kept for locate(). It counts within body, which begins
    // after the BOM, so the BOM does not end up in the first column's title.
    const size_t start = at;
    char32_t c = 0;
    if (!unicode::nextUtf8(body, &at, &c)) {
      problem->kind = Problem::Kind::kNotUTF8;
      locate(body, start, problem);
      return std::nullopt;
    }
    auto it = forms.find(c);
    if (it == forms.end()) {
      std::string form = unicode::encodeCp932Char(c);
      const char32_t back = form.empty() ? 0 : readBack(form);
      // A form is accepted when its bytes read back as the same character or as its listed
      // partner. U+301C reads back as U+FF5E and passes, and variants[U+FF5E] = U+301C is noted
      // for the save. U+00A5 reads back as a backslash, which is not a listed pair, so its form is
      // emptied and the conversion fails below.
      if (back != c && !isVariant(back, c)) form.clear();
      if (!form.empty() && back != c) found->variants[back] = c;
      if (!form.empty() && back == c) usedDirectly.insert(c);
      it = forms.emplace(c, std::move(form)).first;
    }
    if (it->second.empty()) {
      problem->kind = Problem::Kind::kNoCP932Form;
      problem->character = c;
      locate(body, start, problem);
      return std::nullopt;
    }
    out += it->second;
  }
  // A file that uses both forms of a pair gets CP932's form back on a save.
  for (char32_t c : usedDirectly) found->variants.erase(c);
  return out;
}

std::optional<std::string> DataFiles::fromCp932(std::string_view cp932,
                                                const FileEncoding& encoding, Problem* problem) {
  if (!encoding.utf8) return std::string(cp932);
  size_t bad = 0;
  std::string utf8 = unicode::cp932ToUtf8(cp932, &bad);
  if (bad != std::string::npos) {
    problem->kind = Problem::Kind::kNotCP932;
    locate(cp932, bad, problem);
    return std::nullopt;
  }
  // Matching whole UTF-8 sequences is exact, as one character's bytes cannot start inside
  // another's. Lengths may differ (U+FFE0 takes three bytes, U+00A2 two), so the search resumes
  // after the replacement, not after the original.
  for (const auto& [own, other] : encoding.variants) {
    const std::string from = utf8Of(own), to = utf8Of(other);
    for (size_t i = utf8.find(from); i != std::string::npos; i = utf8.find(from, i + to.size()))
      utf8.replace(i, from.size(), to);
  }
  return encoding.bom ? std::string(kBOM) + utf8 : utf8;
}

std::optional<std::string> DataFiles::read(const std::string& path) {
  std::optional<std::string> bytes = readRegular(path);
  Problem problem;
  problem.path = path;
  if (!bytes) {
    fail(problem);
    return std::nullopt;
  }
  FileEncoding found;
  std::optional<std::string> cp932 = toCp932(*bytes, choice_, &found, &problem);
  if (!cp932) {
    fail(problem);
    return std::nullopt;
  }
  known_[path] = std::move(found);
  return cp932;
}

bool DataFiles::write(const std::string& path, const std::string& like, std::string_view cp932) {
  FileEncoding encoding;
  // The record of like comes first, then that of path. With neither, the file is written as UTF-8
  // without a BOM if UTF-8 is forced, and otherwise, auto included, as CP932.
  if (auto it = known_.find(like.empty() ? path : like); it != known_.end()) {
    encoding = it->second;
  } else if (auto own = known_.find(path); own != known_.end()) {
    encoding = own->second;
  } else {
    encoding.utf8 = choice_ == EncodingChoice::kUTF8;
  }
  Problem problem;
  problem.path = path;
  std::optional<std::string> bytes = fromCp932(cp932, encoding, &problem);
  std::string why;
  if (!bytes || !host::writeFileAtomically(path, *bytes, &why)) {
    if (bytes) problem.message = "cannot be written (" + why + ")";
    fail(problem);
    return false;
  }
  // Recorded only after success, so that a later write to path without like keeps this encoding,
  // its BOM and its variants.
  known_[path] = std::move(encoding);
  return true;
}

std::optional<FileEncoding> DataFiles::encodingOf(const std::string& path) const {
  auto it = known_.find(path);
  if (it == known_.end()) return std::nullopt;
  return it->second;
}

std::string describe(const Problem& p) {
  std::string where;
  if (p.line > 0) {
    where = "line " + std::to_string(p.line) + ", column " + std::to_string(p.column);
    if (!p.title.empty()) where += " (\"" + p.title + "\")";
    where += ": ";
  }
  switch (p.kind) {
    case Problem::Kind::kNoCP932Form: {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(p.character));
      return where + "the character \"" + utf8Of(p.character) + "\" (" + code +
             ") has no Shift-JIS (CP932) form, which the merge plug-in works in";
    }
    case Problem::Kind::kNotUTF8:
      return where + "the bytes are not UTF-8";
    case Problem::Kind::kNotCP932:
      return where + "the plug-in's data is not Shift-JIS (CP932)";
    case Problem::Kind::kCannotOpen:
      break;
  }
  return p.message.empty() ? "cannot be opened: it is not a readable regular file" : p.message;
}

}  // namespace host::datafile
