/*
 * Searches a volume for installed copies of the application and records the folders that hold
 * them, with version and region. FindFile takes the volume from the install folder and the creator
 * and type from the search keys, then FindFileProcess walks the folders recursively. Packages are
 * recognised by their Info.plist and plain files by their Finder information, and both end in
 * FindFileAddPath, which fills ApplData.schPath and counts in maxdir. Version parts are kept as
 * packed decimal, so that they compare in numeric order.
 */
#include "koral_find.h"

#include <plist/plist.h>

#include <cstring>
#include <vector>

#include "appl_data.h"
#include "koral_dlg.h"
#include "platform/platform.h"

uint32_t gFindProgressCounter = 0;

namespace {

// The volume's own items are at level 0. Folders met at levels 0 to 4 are opened, so at level 5
// plain files are still examined but folders and packages are not.
constexpr int kMaxLevel = 4;
constexpr int kMaxIndex = 32000;

// Packs four characters with the first in the highest byte, so "APPL" gives 0x4150504C. It reads
// four bytes unchecked, so callers test the length first. The unsigned casts keep bytes from 0x80
// up from spreading their sign.
uint32_t Code(const char* s) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(s[0])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(s[1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(s[2])) << 8) |
         static_cast<unsigned char>(s[3]);
}

bool EndsWith(const std::string& s, const char* tail) {
  size_t n = strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

bool IsSkippedFolder(const std::string& name, uint16_t flags) {
  // Names are compared exactly, with regard to case, and at each level of the search, not just at
  // the root.
  static const char* const kSkip[] = {"System",
                                      "Headers",
                                      "Library",
                                      "Network",
                                      "sbin",
                                      "dev",
                                      "etc",
                                      "tmp",
                                      "usr",
                                      "var",
                                      "bin",
                                      "cores",
                                      "private",
                                      "Volumes",
                                      "automount",
                                      "Temporary Items",
                                      "TheVolumeSettingsFoldere",
                                      "mach",
                                      "mach.sym",
                                      "Resources"};
  for (const char* s : kSkip)
    if (name == s) return true;
  return name.empty() || name[0] == '.' || EndsWith(name, ".lproj") || (flags & 0x4000) != 0 ||
         (flags & 0x8000) != 0;
}

// Keeps at most 31 bytes, leaving the last of the 32 for the terminator.
void CopyKey(char out[32], const char* value) {
  size_t n = strnlen(value, 31);
  memcpy(out, value, n);
  out[n] = 0;
}

// The text after "<key>NAME</key>" ... "<string>" up to the next "<".
void XmlKey(const std::string& xml, const char* key, char out[32]) {
  // Emptied first, so a missing key reads as an empty string.
  out[0] = 0;
  std::string k = std::string("<key>") + key + "</key>";
  size_t at = xml.find(k);
  if (at == std::string::npos) return;
  size_t s = xml.find("<string>", at + k.size());
  if (s == std::string::npos) return;
  s += 8;
  size_t e = xml.find('<', s);
  std::string v = xml.substr(s, e == std::string::npos ? std::string::npos : e - s);
  CopyKey(out, v.c_str());
}

}  // namespace

// Gives the last two digits as packed decimal: "13" becomes 0x13, and "123" is cut to 23 and
// becomes 0x23. Text that does not start with a digit gives 0.
uint8_t hatoi(const char* text) {
  long v = 0;
  for (const char* p = text; *p >= '0' && *p <= '9'; ++p) v = (v * 10 + (*p - '0')) % 100;
  return static_cast<uint8_t>(((v / 10) << 4) | (v % 10));
}

void UTF16ToUTF8(const unsigned char* text, size_t textBytes, char* out, size_t size) {
  if (size == 0) return;
  size_t o = 0;
  size_t i = 2;  // after the byte-order mark
  // Units are read with the high byte first.
  auto unit = [&](size_t at) { return static_cast<uint32_t>((text[at] << 8) | text[at + 1]); };
  // Needs both bytes of a unit, so an odd byte at the end is left out.
  while (i + 1 < textBytes) {
    uint32_t c = unit(i);
    if (c == 0) break;
    i += 2;
    // A surrogate pair makes one character: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is
    // 0x1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < textBytes) {
      uint32_t lo = unit(i);
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
        i += 2;
      }
    }
    char enc[4];
    size_t n;
    if (c == 0xA5) {  // the yen sign is the platform's backslash
      enc[0] = '\\';
      n = 1;
    } else if (c < 0x80) {
      enc[0] = static_cast<char>(c);
      n = 1;
    } else if (c < 0x800) {
      enc[0] = static_cast<char>(0xC0 | (c >> 6));
      enc[1] = static_cast<char>(0x80 | (c & 0x3F));
      n = 2;
    } else if (c < 0x10000) {
      enc[0] = static_cast<char>(0xE0 | (c >> 12));
      enc[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      enc[2] = static_cast<char>(0x80 | (c & 0x3F));
      n = 3;
    } else {
      enc[0] = static_cast<char>(0xF0 | (c >> 18));
      enc[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      enc[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      enc[3] = static_cast<char>(0x80 | (c & 0x3F));
      n = 4;
    }
    // Stops before a character that would not fit whole together with the terminator, so the
    // output is never cut inside one.
    if (o + n + 1 > size) break;
    memcpy(out + o, enc, n);
    o += n;
  }
  out[o] = 0;
}

BundleKeys ReadInfoPlist(const std::string& bytes) {
  BundleKeys k;
  static const char* const kNames[4] = {"CFBundlePackageType", "CFBundleSignature",
                                        "CFBundleVersion", "CFBundleDevelopmentRegion"};
  // The order must match kNames, as both arrays are read with the same index.
  char* outs[4] = {k.packageType, k.signature, k.version, k.region};
  if (bytes.compare(0, 6, "bplist") == 0) {
    plist_t root = nullptr;
    plist_from_bin(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (root != nullptr && plist_get_node_type(root) == PLIST_DICT) {
      for (int i = 0; i < 4; ++i) {
        plist_t v = plist_dict_get_item(root, kNames[i]);
        // A missing key or one that is not a string is passed over, and the others are still read.
        if (v == nullptr || plist_get_node_type(v) != PLIST_STRING) continue;
        char* s = nullptr;
        plist_get_string_val(v, &s);
        if (s != nullptr) CopyKey(outs[i], s);
        // The string was allocated for the caller, while the node it came from belongs to the root
        // and goes with it.
        free(s);
      }
    }
    if (root != nullptr) plist_free(root);
    return k;
  }
  std::string xml = bytes;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
      static_cast<unsigned char>(bytes[1]) == 0xFF) {
    // A two-byte unit grows to at most three bytes and a four-byte pair stays at four, so double
    // the size is enough.
    std::vector<char> buf(bytes.size() * 2 + 16);
    UTF16ToUTF8(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), buf.data(),
                buf.size());
    xml = buf.data();
  }
  for (int i = 0; i < 4; ++i) XmlKey(xml, kNames[i], outs[i]);
  return k;
}

// The major part goes to version[3] and the minor to version[2], each with at most two digits.
// "7.0.1" gives 0x07 and 0x00, while "1001" has no separator and splits into 0x10 and 0x01.
void VersionFromBundle(const BundleKeys& keys, uint8_t version[4]) {
  memset(version, 0, 4);
  std::string major, minor;
  const char* p = keys.version;
  while (*p >= '0' && *p <= '9' && major.size() < 2) major.push_back(*p++);
  // The minor part starts after one non-digit, or right after two major digits.
  if (*p != 0 && !(*p >= '0' && *p <= '9')) ++p;
  while (*p >= '0' && *p <= '9' && minor.size() < 2) minor.push_back(*p++);
  if (!major.empty()) version[3] = hatoi(major.c_str());
  if (!minor.empty()) version[2] = hatoi(minor.c_str());
  // For this signature a major version of 1 counts as 10, which ranks it above 9 when entries are
  // compared.
  if (version[3] == 1 && strcmp(keys.packageType, "APPL") == 0 &&
      strcmp(keys.signature, "ART5") == 0)
    version[3] = 0x10;
}

// ModeFromApplication turns 14 into the suffix J, 51 into K and 0 into E, so a region not listed
// here is treated as E.
int16_t RegionFromBundle(const char* region) {
  if (strcmp(region, "Japanese") == 0) return 14;
  if (strcmp(region, "Korean") == 0) return 51;
  return 0;
}

void FindFileAddPath(const uint8_t version[4], int16_t region, const char* path) {
  APPLDATAREC& a = ApplData;
  std::string p = path;
  // The search passes folders with a trailing colon. It is dropped so that one folder is always
  // stored in the same form and duplicates are found.
  if (!p.empty() && p.back() == ':') p.pop_back();
  if (p.size() >= kTextLen) return;
  for (int i = 0; i < a.maxdir; ++i) {
    KoralPATH& e = a.schPath[i];
    if (p != e.p) continue;
    // A folder has one entry, which keeps the highest major version found in it. With equal major
    // versions the first one stays.
    if (version[3] > e.version[3]) {
      memcpy(e.version, version, 4);
      e.country = region;
    }
    return;
  }
  if (a.maxdir >= kMaxPath) return;
  KoralPATH& e = a.schPath[a.maxdir++];
  memcpy(e.version, version, 4);
  e.country = region;
  memcpy(e.p, p.c_str(), p.size() + 1);
}

int FindFileProcess(const std::string& folderIn, const std::string& name, uint32_t creator,
                    uint32_t type, int level) {
  // The folder passed in must not be empty, since its last character is read next.
  std::string folder = folderIn;
  if (folder.back() != ':') folder.push_back(':');
  if (!name.empty()) folder += name + ":";
  std::vector<plat::CatEntry> items;
  // A folder that cannot be listed ends just this branch; the recursive call ignores the result
  // and the search goes on with the next item.
  if (!plat::ListFolder(folder, &items)) return plat::kDirNFErr;
  int index = 0;
  for (const plat::CatEntry& e : items) {
    if (++index > kMaxIndex) break;
    UpdateProgress();
    uint8_t version[4] = {0, 0, 0, 0};
    int16_t region = 0;
    std::string item = folder + e.name;
    plat::FinderInfo fi;
    plat::GetFinderInfo(item, &fi);
    if (e.isFolder) {
      if (level > kMaxLevel || IsSkippedFolder(e.name, fi.flags)) continue;
      bool package =
          (fi.flags & 0x2000) != 0 || EndsWith(e.name, ".app") || EndsWith(e.name, ".APP");
      // Packages are treated as single items, so nothing inside them is searched.
      if (!package) {
        FindFileProcess(folder, e.name, creator, type, level + 1);
        continue;
      }
      std::string posix, bytes;
      // The Mac file system matched "info.plist" without regard to case.
      if (!plat::ColonToPosix(item + ":Contents", &posix)) continue;
      bool read = plat::ReadFileBytes(posix + "/Info.plist", 1 << 20, &bytes) ||
                  plat::ReadFileBytes(posix + "/info.plist", 1 << 20, &bytes);
      if (!read) continue;
      BundleKeys keys = ReadInfoPlist(bytes);
      // Code reads four characters, so shorter values have to be turned away first.
      if (strlen(keys.packageType) < 4 || strlen(keys.signature) < 4) continue;
      if (Code(keys.packageType) != type || Code(keys.signature) != creator) continue;
      VersionFromBundle(keys, version);
      region = RegionFromBundle(keys.region);
      // What is stored is the folder around the package, not the package itself.
      if (ApplData.maxdir < kMaxPath) FindFileAddPath(version, region, folder.c_str());
      continue;
    }
    if (fi.type != type || fi.creator != creator || ApplData.maxdir >= kMaxPath) continue;
    plat::ReadVersResource(item, version, &region);
    FindFileAddPath(version, region, folder.c_str());
  }
  return 0;
}

int FindFile() {
  APPLDATAREC& a = ApplData;
  ShowProgress(1);
  // Cleared before the early returns, so a search that cannot start leaves no old results behind.
  a.maxdir = 0;
  if (a.schKeys[0] == 0) {
    ShowProgress(0);
    return 0;
  }
  a.fFindDisk = 1;
  // An empty install folder means the first volume; a folder that matches no volume ends the
  // search with 0.
  int vol = 1;
  if (a.edTextBuff[0] != 0) {
    vol = 0;
    for (int i = 1; i <= plat::VolumeCount(); ++i) {
      plat::Volume v;
      if (plat::GetVolume(i, &v) && !v.name.empty() &&
          strncmp(a.edTextBuff, v.name.c_str(), v.name.size()) == 0) {
        vol = i;
        break;
      }
    }
    if (vol == 0) {
      ShowProgress(0);
      return 0;
    }
  }
  std::string key;
  for (const char* p = a.schKeys; *p; ++p)
    if (*p != '"') key.push_back(*p);
  plat::Volume v;
  // Without its quotes the key must have the form "CRTR,TYPE": four characters of creator, a comma
  // at index 4 and four of type from index 5. With another form nothing is searched and the result
  // is 0.
  if (key.size() == 9 && key[4] == ',' && plat::GetVolume(vol, &v))
    FindFileProcess(v.name + ":", "", Code(key.c_str()), Code(key.c_str() + 5), 0);
  ShowProgress(0);
  return a.maxdir > 0 ? 1 : 0;
}
