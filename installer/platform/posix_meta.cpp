// Finder information, creation dates and the 'vers' resource.
#include "posix_meta.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "platform.h"

namespace plat {
namespace {

constexpr const char* kFinderInfoAttr = "user.com.apple.FinderInfo";
constexpr const char* kCreatedAttr = "user.varda.creationDate";
// Set on a folder the installer made, so that removing what it installed can
// take the folder away again without touching folders that were there before.
constexpr const char* kMadeAttr = "user.varda.madeByInstaller";
constexpr const char* kMetaSuffix = ".varda-meta";
bool gForceSideFiles = false;

// Uses lstat, so a link whose target is gone still counts as an item.
bool Exists(const std::string& p) {
  struct stat st {};
  return lstat(p.c_str(), &st) == 0;
}

// Only these errors send GetMeta and SetMeta on to the side file. Any other, such as ENODATA for
// an attribute that is not set, makes them return false.
bool NoXattrSupport(int err) {
  return err == ENOTSUP || err == EPERM;
}

using Meta = std::map<std::string, std::string>;

// Each line splits at its first '='. A missing file gives an empty map, and a repeated key keeps
// its last value.
Meta ReadSide(const std::string& posix) {
  Meta m;
  std::ifstream in(SideFileOf(posix, kMetaSuffix));
  std::string line;
  while (std::getline(in, line)) {
    size_t eq = line.find('=');
    if (eq != std::string::npos) m[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return m;
}

// Writes the whole map to a temporary file and renames it over the side file, so a reader finds
// either the old contents or the new, not a half-written file.
bool WriteSide(const std::string& posix, const Meta& m) {
  std::string file = SideFileOf(posix, kMetaSuffix);
  std::string tmp = file + ".tmp";
  {
    // The inner block destroys the stream, which flushes and closes the file before the rename.
    std::ofstream out(tmp, std::ios::trunc);
    for (const auto& [k, v] : m) out << k << '=' << v << '\n';
    if (!out) return false;
  }
  return rename(tmp.c_str(), file.c_str()) == 0;
}

// An attribute, from the item or its side file; "" when it has none.
bool GetMeta(const std::string& posix, const char* attr, std::string* value) {
  if (!gForceSideFiles) {
    // Large enough for what this file stores: 32 bytes of Finder information, a decimal date or
    // "1". A longer value fails with ERANGE and reads as absent.
    char buf[64];
    ssize_t n = lgetxattr(posix.c_str(), attr, buf, sizeof buf);
    if (n >= 0) {
      value->assign(buf, static_cast<size_t>(n));
      return true;
    }
    if (!NoXattrSupport(errno)) return false;
  }
  Meta m = ReadSide(posix);
  auto it = m.find(attr);
  if (it == m.end()) return false;
  // Side files hold the value in hexadecimal.
  value->clear();
  // Two digits make one byte, so "31" becomes the character '1'. An odd digit at the end is
  // ignored.
  for (size_t i = 0; i + 1 < it->second.size(); i += 2)
    value->push_back(static_cast<char>(std::stoi(it->second.substr(i, 2), nullptr, 16)));
  return true;
}

bool SetMeta(const std::string& posix, const char* attr, const std::string& value) {
  if (!gForceSideFiles) {
    if (lsetxattr(posix.c_str(), attr, value.data(), value.size(), 0) == 0) return true;
    if (!NoXattrSupport(errno)) return false;
  }
  // Reads the existing entries first, because WriteSide replaces the file and would otherwise drop
  // the item's other attributes.
  Meta m = ReadSide(posix);
  std::string hex;
  char b[3];
  for (unsigned char c : value) {
    // Zero padding keeps every byte at two digits (10 gives "0a"), which the pairwise decoding in
    // GetMeta depends on.
    snprintf(b, sizeof b, "%02x", c);
    hex += b;
  }
  m[attr] = hex;
  return WriteSide(posix, m);
}

// The casts come before the shifts because a byte of 0x80 or more, promoted to int, would overflow
// when shifted by 24.
uint32_t Be32(const unsigned char* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

void PutBe32(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v >> 24);
  p[1] = static_cast<unsigned char>(v >> 16);
  p[2] = static_cast<unsigned char>(v >> 8);
  p[3] = static_cast<unsigned char>(v);
}

}  // namespace

void ForceSideFiles(bool on) {
  gForceSideFiles = on;
}

// rmdir on a folder that still has contents fails with ENOTEMPTY, so DeleteItem reports kFBsyErr
// there. Unlisted errors become kIoErr.
int ErrnoToMac(int err) {
  switch (err) {
    case ENOENT:
      return kFnfErr;
    case ENOTDIR:
      return kDirNFErr;
    case EEXIST:
      return kDupFNErr;
    case EACCES:
    case EPERM:
      return kPermErr;
    case EROFS:
      return kWPrErr;
    case ENOTEMPTY:
      return kFBsyErr;
    default:
      return kIoErr;
  }
}

// "/a/b" with ".rsrc" gives "/a/.b.rsrc"; a bare "b" gives "./.b.rsrc".
std::string SideFileOf(const std::string& posix, const char* suffix) {
  size_t slash = posix.find_last_of('/');
  std::string dir = slash == std::string::npos ? "." : posix.substr(0, slash);
  std::string name = slash == std::string::npos ? posix : posix.substr(slash + 1);
  return dir + "/." + name + suffix;
}

// The length test demands at least one character between the leading dot and the suffix, so a file
// named just ".varda-meta" is an ordinary item.
bool IsSideFileName(const std::string& name) {
  size_t n = strlen(kMetaSuffix);
  return name.size() > n + 1 && name[0] == '.' &&
         name.compare(name.size() - n, n, kMetaSuffix) == 0;
}

// The kernel returns the names back to back, each ended by a NUL, hence the step of nlen + 1. When
// listing fails, len is -1 and the loop does not run. Attributes outside "user." are left alone.
void CopyUserXattrs(const std::string& from, const std::string& to) {
  char names[4096];
  ssize_t len = llistxattr(from.c_str(), names, sizeof names);
  for (ssize_t i = 0; i < len;) {
    const char* name = names + i;
    size_t nlen = strnlen(name, static_cast<size_t>(len - i));
    if (strncmp(name, "user.", 5) == 0) {
      char value[1024];
      ssize_t vlen = lgetxattr(from.c_str(), name, value, sizeof value);
      if (vlen >= 0) lsetxattr(to.c_str(), name, value, static_cast<size_t>(vlen), 0);
    }
    i += static_cast<ssize_t>(nlen) + 1;
  }
}

void RemoveSideFiles(const std::string& posix) {
  unlink(SideFileOf(posix, kMetaSuffix).c_str());
}

// True means the item exists, not that it has Finder information; without any, the fields stay
// zero.
bool GetFinderInfo(const std::string& colon, FinderInfo* out) {
  std::string p;
  *out = FinderInfo{};
  if (!ColonToPosix(colon, &p) || !Exists(p)) return false;
  std::string v;
  // Type takes bytes 0-3, creator 4-7 and flags 8-9, so ten bytes suffice. Flag bytes 0x40 0x00
  // read as 0x4000.
  if (GetMeta(p, kFinderInfoAttr, &v) && v.size() >= 10) {
    const auto* b = reinterpret_cast<const unsigned char*>(v.data());
    out->type = Be32(b);
    out->creator = Be32(b + 4);
    out->flags = static_cast<uint16_t>((b[8] << 8) | b[9]);
  }
  return true;
}

bool SetFinderInfo(const std::string& colon, const FinderInfo& info) {
  std::string p;
  if (!ColonToPosix(colon, &p) || !Exists(p)) return false;
  // Keep the other 22 bytes of the Mac layout as they were.
  std::string v;
  // A missing value or one of the wrong length starts over as 32 zero bytes, so the writes below
  // stay in bounds.
  if (!GetMeta(p, kFinderInfoAttr, &v) || v.size() != 32) v.assign(32, '\0');
  auto* b = reinterpret_cast<unsigned char*>(v.data());
  PutBe32(b, info.type);
  PutBe32(b + 4, info.creator);
  b[8] = static_cast<unsigned char>(info.flags >> 8);
  b[9] = static_cast<unsigned char>(info.flags);
  return SetMeta(p, kFinderInfoAttr, v);
}

// Prefers the recorded date, then the file system's birth time, then the modification time.
int64_t CreationDate(const std::string& colon) {
  std::string p;
  if (!ColonToPosix(colon, &p)) return 0;
  struct stat st {};
  if (lstat(p.c_str(), &st) != 0) return 0;
  std::string v;
  if (GetMeta(p, kCreatedAttr, &v)) {
    try {
      // stoll throws on text that is not a number or is out of range; the date then comes from the
      // file system.
      return std::stoll(v);
    } catch (...) {
    }
  }
  struct statx sx {};
  // statx can succeed without supplying a birth time, so the mask has to be checked too.
  if (statx(AT_FDCWD, p.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &sx) == 0 &&
      (sx.stx_mask & STATX_BTIME) != 0)
    return sx.stx_btime.tv_sec;
  return st.st_mtime;
}

bool SetCreationDate(const std::string& colon, int64_t seconds) {
  std::string p;
  if (!ColonToPosix(colon, &p) || !Exists(p)) return false;
  return SetMeta(p, kCreatedAttr, std::to_string(seconds));
}

bool MarkMadeByInstaller(const std::string& colon) {
  std::string p;
  return ColonToPosix(colon, &p) && Exists(p) && SetMeta(p, kMadeAttr, "1");
}

bool MadeByInstaller(const std::string& colon) {
  std::string p, v;
  return ColonToPosix(colon, &p) && Exists(p) && GetMeta(p, kMadeAttr, &v) && v == "1";
}

void CopyCatalogInfo(const std::string& fromColon, const std::string& toColon) {
  FinderInfo fi;
  // A missing source leaves the target untouched.
  if (!GetFinderInfo(fromColon, &fi)) return;
  SetFinderInfo(toColon, fi);
  // Records the source's date explicitly, since a fresh copy's own birth time would be the moment
  // of copying.
  SetCreationDate(toColon, CreationDate(fromColon));
}

bool ReadVersResource(const std::string& colon, uint8_t version[4], int16_t* country) {
  std::string p;
  if (!ColonToPosix(colon, &p)) return false;
  std::string bytes;
  // Four version bytes and two region bytes are required. Bytes 07 12 80 00 00 03 give version
  // {00, 80, 12, 07} and country 3; on failure neither output is changed.
  if (!ReadFileBytes(SideFileOf(p, ".rsrc"), 64, &bytes) || bytes.size() < 6) return false;
  // The resource holds major, minor-and-bug, stage, non-release; the record
  // keeps them the other way round.
  for (int i = 0; i < 4; ++i) version[3 - i] = static_cast<uint8_t>(bytes[static_cast<size_t>(i)]);
  *country = static_cast<int16_t>((static_cast<unsigned char>(bytes[4]) << 8) |
                                  static_cast<unsigned char>(bytes[5]));
  return true;
}

// Contents beyond maxBytes are cut off and the call still returns true, so callers must check the
// length they need.
bool ReadFileBytes(const std::string& posix, size_t maxBytes, std::string* out) {
  out->clear();
  int fd = open(posix.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // Tests the opened descriptor rather than the path, so the check applies to the very file being
  // read.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  char buf[8192];
  while (out->size() < maxBytes) {
    size_t want = std::min(sizeof buf, maxBytes - out->size());
    ssize_t n = read(fd, buf, want);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out->append(buf, static_cast<size_t>(n));
  }
  close(fd);
  return true;
}

}  // namespace plat
