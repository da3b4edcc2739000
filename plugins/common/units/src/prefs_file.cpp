/*
 * Reads and writes the plug-ins' preferences as "key = value" lines, driven by key tables that
 * give each field's kind, offset and size. On reading, the text is cut into lines with blanks
 * outside quotes removed, each line is split into parts, and the value is stored in the record
 * through its table entry. On writing, each table entry is turned into text and sent through
 * WriteResLines to a temporary file, which replaces the old one only if no write failed. Both
 * directions run under the C locale, and g_open carries the open file between WriteFile and
 * WriteResLines.
 */
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "prefs_keys.h"
#include "varda_units/prefs.h"
#include "varda_units/save_temp.h"

namespace {

// Only the first 256 kept characters of a line count; parts after the value
// are cut to 31 characters and not used.
constexpr size_t kLineMax = 256;
constexpr size_t kUnusedPartMax = 31;
constexpr int kParts = 5;

// Numbers are read and written in the C locale whatever the host has set, so
// that a decimal comma never splits a line.
locale_t CLocale() {
  // Made once and kept for the life of the process. If it fails, ScopedCLocale leaves the locale
  // alone.
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

// uselocale changes the calling thread only, so the host's other threads keep their own locale.
// The destructor puts the old one back on each way out of the scope.
class ScopedCLocale {
 public:
  ScopedCLocale() : old_(CLocale() != nullptr ? uselocale(CLocale()) : nullptr) {}
  ~ScopedCLocale() {
    if (old_ != nullptr) uselocale(old_);
  }
  ScopedCLocale(const ScopedCLocale&) = delete;
  ScopedCLocale& operator=(const ScopedCLocale&) = delete;

 private:
  locale_t old_;
};

// Needs a size of at least 1, since size - 1 would wrap at 0. With size 4, "abcdef" is stored as
// "abc" and a NUL; bytes after the NUL keep their old content.
void CopyCut(char* field, size_t size, std::string_view value) {
  const size_t n = value.size() < size - 1 ? value.size() : size - 1;
  std::memcpy(field, value.data(), n);
  field[n] = '\0';
}

// The C library's decimal conversion, cut to the field's width (the cut wraps
// as the stored file's readers always did).
long DecimalValue(const std::string& value) {
  return std::strtol(value.c_str(), nullptr, 10);
}

// Writes one value into the record at the key's offset. memcpy is used because base is a plain
// char pointer. A value with no leading number stores 0, as strtol and strtof give 0 for it.
void StoreValue(const PrefKey& key, char* base, const std::string& value) {
  char* field = base + key.offset;
  switch (key.kind) {
    case PrefKind::kInt16:
    case PrefKind::kInt16Quoted: {
      // Wraps at 16 bits: 70000 is stored as 4464.
      const auto v = static_cast<int16_t>(static_cast<uint16_t>(DecimalValue(value)));
      std::memcpy(field, &v, sizeof v);
      break;
    }
    case PrefKind::kUInt8:
    case PrefKind::kUInt8Quoted:
    case PrefKind::kBoolAsDigit: {
      // Keeps the low 8 bits: 300 is stored as 44.
      const auto v = static_cast<uint8_t>(DecimalValue(value));
      std::memcpy(field, &v, sizeof v);
      break;
    }
    case PrefKind::kFlag8Quoted: {
      const uint8_t v = DecimalValue(value) != 0 ? 1 : 0;
      std::memcpy(field, &v, sizeof v);
      break;
    }
    case PrefKind::kFloat: {
      const float v = std::strtof(value.c_str(), nullptr);
      std::memcpy(field, &v, sizeof v);
      break;
    }
    case PrefKind::kString:
      CopyCut(field, key.size, value);
      break;
    case PrefKind::kLanguage: {
      // Any other word, JAPANESE included, stores 0. The comparison is case-sensitive.
      int32_t v = 0;
      if (value == "ENGLISH") {
        v = 1;
      } else if (value == "KOREAN") {
        v = 2;
      }
      std::memcpy(field, &v, sizeof v);
      break;
    }
    case PrefKind::kExtraPaths:
      break;  // handled by its key prefix
  }
}

// One collected line: split into key, value and the unused parts, then stored.
void ApplyLine(std::span<const PrefKey> keys, char* base, std::string_view line) {
  // A line that starts with an apostrophe is a comment.
  if (line.empty() || line.front() == '\'') return;
  std::string parts[kParts];
  int part = 0;
  bool quoted = false;
  for (const char c : line) {
    // Quotes are dropped but protect the separators between them: flCnvFnStr="a,b" gives the value
    // a,b rather than two parts.
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    if (!quoted && (c == '=' || c == ',')) {
      // Must stop here, as parts has no element for a sixth part.
      if (++part == kParts) break;
      continue;
    }
    if (part >= 2 && parts[part].size() >= kUnusedPartMax) continue;
    parts[part] += c;
  }
  const std::string& key = parts[0];
  const std::string& value = parts[1];
  if (key.empty()) return;

  constexpr std::string_view kExtra = "aidbfpathEx";
  if (key.compare(0, kExtra.size(), kExtra) == 0) {
    // The twelfth character picks the slot; what follows it is not looked at.
    if (key.size() <= kExtra.size()) return;
    const char digit = key[kExtra.size()];
    if (digit < '1' || digit > '5') return;
    for (const PrefKey& k : keys) {
      if (k.kind == PrefKind::kExtraPaths) {
        // aidbfpathEx3 goes to slot 2, which starts 2 * k.size bytes after the field's offset.
        CopyCut(base + k.offset + static_cast<size_t>(digit - '1') * k.size, k.size, value);
      }
    }
    return;
  }
  // Unknown keys are ignored, and a field whose key is not in the text keeps the value it had.
  for (const PrefKey& k : keys) {
    if (k.kind != PrefKind::kExtraPaths && key == k.name) {
      StoreValue(k, base, value);
      return;
    }
  }
}

// Rebuilds each line without tabs, carriage returns and unquoted blanks, so "toolMode = 3" reaches
// ApplyLine as "toolMode=3". Quotes stay in the line because ApplyLine needs them to tell
// separators from text.
void ReadText(std::span<const PrefKey> keys, char* base, const char* text, size_t length) {
  if (text == nullptr) return;
  ScopedCLocale c_locale;
  std::string line;
  line.reserve(kLineMax);
  size_t pos = 0;
  // The text ends at its length or at a NUL byte, whichever comes first.
  while (pos < length && text[pos] != '\0') {
    line.clear();
    // Starts afresh on each line, so an unclosed quote cannot affect the next one.
    bool quoted = false;
    while (pos < length && text[pos] != '\n' && text[pos] != '\0') {
      const char c = text[pos++];
      if (c == '\t' || c == '\r') continue;
      if (c == '"') {
        quoted = !quoted;
      } else if (c == ' ' && !quoted) {
        continue;
      }
      // Characters past the limit are still consumed, so that the next line starts at the right
      // place.
      if (line.size() < kLineMax) line += c;
    }
    if (pos < length && text[pos] == '\n') ++pos;
    ApplyLine(keys, base, line);
  }
}

// On false, text may hold part of the file and must not be used. An empty regular file succeeds
// with empty text.
bool ReadWholeFile(const std::string& path, std::string& text) {
  // Non-blocking open, so that a FIFO put in the file's place cannot stall
  // start-up; anything but a regular file is not read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok) {
    text.clear();
    char chunk[65536];
    for (;;) {
      const ssize_t got = ::read(fd, chunk, sizeof chunk);
      if (got == 0) break;
      if (got < 0) {
        if (errno == EINTR) continue;
        ok = false;
        break;
      }
      text.append(chunk, static_cast<size_t>(got));
    }
  }
  ::close(fd);
  return ok;
}

// The file SetBpStRes has open, for WriteResLines.
struct OpenPrefsFile {
  int fd = -1;
  bool failed = false;
};
// One state for the whole process, so two saves must not run at the same time. An fd of -1 means
// that no save is under way.
OpenPrefsFile g_open;

std::string FieldString(const char* field, size_t size) {
  // strnlen stops at the field's size even if the field has no NUL.
  return std::string(field, strnlen(field, size));
}

void WriteKeyLine(const PrefKey& key, const char* base) {
  const char* field = base + key.offset;
  std::string line;
  char number[64];
  // Reads two bytes for the 16-bit kinds and one for anything else, so the 8-bit cases pass kUInt8
  // whatever their own kind.
  auto int_of = [&](PrefKind kind) -> int {
    if (kind == PrefKind::kInt16 || kind == PrefKind::kInt16Quoted) {
      int16_t v;
      std::memcpy(&v, field, sizeof v);
      return v;
    }
    uint8_t v;
    std::memcpy(&v, field, sizeof v);
    return v;
  };
  switch (key.kind) {
    case PrefKind::kInt16:
    case PrefKind::kUInt8:
      std::snprintf(number, sizeof number, "%d", int_of(key.kind));
      line = std::string(key.name) + " = " + number + "\r\n";
      break;
    case PrefKind::kBoolAsDigit:
      // Any non-zero byte is written as 1, so a stored 5 comes back as 1.
      line = std::string(key.name) + " = " + (int_of(PrefKind::kUInt8) != 0 ? "1" : "0") + "\r\n";
      break;
    case PrefKind::kFlag8Quoted:
    case PrefKind::kInt16Quoted:
    case PrefKind::kUInt8Quoted:
      std::snprintf(number, sizeof number, "%d",
                    int_of(key.kind == PrefKind::kInt16Quoted ? key.kind : PrefKind::kUInt8));
      line = std::string(key.name) + " = \"" + number + "\"\r\n";
      break;
    case PrefKind::kFloat: {
      float v;
      std::memcpy(&v, field, sizeof v);
      // %g keeps six significant digits, so 12.34567 is written as 12.3457.
      std::snprintf(number, sizeof number, "%g", static_cast<double>(v));
      line = std::string(key.name) + " = " + number + "\r\n";
      break;
    }
    case PrefKind::kString:
      line = std::string(key.name) + " = \"" + FieldString(field, key.size) + "\"\r\n";
      break;
    case PrefKind::kLanguage: {
      int32_t v;
      std::memcpy(&v, field, sizeof v);
      // Values other than 1 and 2 are written as JAPANESE, which reads back as 0.
      line = std::string(key.name) + " = " +
             (v == 1   ? "ENGLISH"
              : v == 2 ? "KOREAN"
                       : "JAPANESE") +
             "\r\n";
      break;
    }
    case PrefKind::kExtraPaths:
      // The slots are numbered from 1 in the file, matching the digit that ApplyLine reads.
      for (int i = 0; i < kPrefsExtraPaths; ++i) {
        std::snprintf(number, sizeof number, "%d", i + 1);
        line += std::string(key.name) + number + " = \"" +
                FieldString(field + static_cast<size_t>(i) * key.size, key.size) + "\"\r\n";
      }
      break;
  }
  // Lines go out one key at a time, as the stored files always had them.
  size_t start = 0;
  while (start < line.size()) {
    // The text built above ends in "\r\n", so a newline is found each time round.
    const size_t end = line.find('\n', start);
    const std::string one = line.substr(start, end - start + 1);
    WriteResLines(one.c_str());
    start = end + 1;
  }
}

// Until Commit succeeds the old file is untouched, and leaving early lets SaveTemp's destructor
// delete the temporary file.
bool WriteFile(std::span<const PrefKey> keys, const char* base, const std::string& path) {
  if (path.empty()) return false;
  varda::SaveTemp temp(path);
  if (!temp.ok()) return false;
  // The new file keeps the old one's permissions; a first one gets the
  // usual 0666 less the umask.
  struct stat st {};
  mode_t mode = 0;
  if (::stat(path.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    // The umask can only be read by setting it, so it is put straight back. A umask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(temp.fd(), mode) != 0) {
    // mkstemp's owner-only mode stays; the settings are still saved.
  }
  // WriteResLines writes only while this is set. It is cleared before Commit, which closes the
  // descriptor.
  g_open.fd = temp.fd();
  g_open.failed = false;
  {
    ScopedCLocale c_locale;
    for (const PrefKey& key : keys) WriteKeyLine(key, base);
  }
  g_open.fd = -1;
  return !g_open.failed && temp.Commit();
}

}  // namespace

// Returns the bytes written, or 0 when no save is open. A short write is continued from where it
// stopped; an error marks the save as failed, so that WriteFile does not commit it.
size_t WriteResLines(const char* line) {
  if (line == nullptr || g_open.fd < 0) return 0;
  const size_t length = std::strlen(line);
  size_t done = 0;
  while (done < length) {
    const ssize_t n = ::write(g_open.fd, line + done, length - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      g_open.failed = true;
      break;
    }
    done += static_cast<size_t>(n);
  }
  return done;
}

// Also creates the folders on the way, even for a read. An empty path means that no folder was
// found; reading then changes nothing and writing fails.
std::string PrefsFilePath(PluginKind kind) {
  std::string folder;
  if (GetPrefsFolderSpecification(folder) != kNoErr) return {};
  return folder + "/" + PluginFolderName(kind) + ".ini";
}

void ReadPrefsText(const char* text, size_t length, VardaPrefs& prefs) {
  // The table's offsets belong to this record type. Pairing it with the other table would write
  // into the wrong fields.
  ReadText(MergePrefKeys(), reinterpret_cast<char*>(&prefs), text, length);
}

void ReadPrefsText(const char* text, size_t length, VardaTagPrefs& prefs) {
  ReadText(TagPrefKeys(), reinterpret_cast<char*>(&prefs), text, length);
}

// If the file cannot be read, prefs stays as it was, so the caller should fill in its defaults
// first.
void ReadPrefsFile(const std::string& path, VardaPrefs& prefs) {
  std::string text;
  if (ReadWholeFile(path, text)) ReadPrefsText(text.data(), text.size(), prefs);
}

void ReadPrefsFile(const std::string& path, VardaTagPrefs& prefs) {
  std::string text;
  if (ReadWholeFile(path, text)) ReadPrefsText(text.data(), text.size(), prefs);
}

bool WritePrefsFile(const std::string& path, const VardaPrefs& prefs) {
  return WriteFile(MergePrefKeys(), reinterpret_cast<const char*>(&prefs), path);
}

bool WritePrefsFile(const std::string& path, const VardaTagPrefs& prefs) {
  return WriteFile(TagPrefKeys(), reinterpret_cast<const char*>(&prefs), path);
}

void GetBpStRes(VardaPrefs& prefs) {
  ReadPrefsFile(PrefsFilePath(PluginKind::kMerge), prefs);
}
void GetBpStRes(VardaTagPrefs& prefs) {
  ReadPrefsFile(PrefsFilePath(PluginKind::kTag), prefs);
}
// The result of the write is dropped, so callers that need to know of a failure must use
// WritePrefsFile.
void SetBpStRes(const VardaPrefs& prefs) {
  WritePrefsFile(PrefsFilePath(PluginKind::kMerge), prefs);
}
void SetBpStRes(const VardaTagPrefs& prefs) {
  WritePrefsFile(PrefsFilePath(PluginKind::kTag), prefs);
}
