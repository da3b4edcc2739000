// Volumes and colon paths.
#include <sys/statvfs.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform.h"
#include "text_codec.h"

namespace plat {
namespace {

// Keeps a table of named volumes and uses it to translate between colon paths such as
// "Root:usr:lib" and POSIX paths. The table is filled on first use: functions that need it call
// Load, which reads a table file or the system's mounts and then does nothing until ReloadVolumes
// clears the flag. A colon path finds its volume by name, a POSIX path by the longest root that
// contains it, and the remaining names are converted one by one. The table, the flag and the
// language are shared by all these functions.
std::vector<Volume> gVolumes;
bool gLoaded = false;
int gLanguage = 100;

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

std::string StripSlash(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// Reads "name = root" lines, so " Work = /mnt/work/ " gives the name "Work" and the root
// "/mnt/work". A name holding ':' is dropped because ColonToPosix ends the volume name at the
// first colon. Equal names are both kept, and the lookup by name finds the earlier one.
void LoadTableFile(const char* file) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    size_t eq = t.find('=');
    if (eq == std::string::npos) continue;
    Volume v{Trim(t.substr(0, eq)), StripSlash(Trim(t.substr(eq + 1)))};
    if (v.name.empty() || v.root.empty() || v.name.find(':') != std::string::npos) continue;
    gVolumes.push_back(v);
  }
}

void LoadMounts() {
  // Goes in first so that it is volume 1 and its name is taken before the mounts get theirs; the
  // loop then passes over "/".
  gVolumes.push_back({"Root", "/"});
  std::ifstream in("/proc/self/mounts");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream f(line);
    std::string dev, dir;
    f >> dev >> dir;
    // Mounts whose device is not under /dev/, such as proc, are no volumes here.
    if (dev.rfind("/dev/", 0) != 0 || dir == "/" || dir.empty()) continue;
    // Mount points escape blanks as \040.
    std::string root;
    for (size_t i = 0; i < dir.size(); ++i) {
      // Needs a backslash and three more characters; "\040" is read as octal, 32, and becomes a
      // blank.
      if (dir[i] == '\\' && i + 3 < dir.size()) {
        root.push_back(static_cast<char>(std::strtol(dir.substr(i + 1, 3).c_str(), nullptr, 8)));
        i += 3;
      } else {
        root.push_back(dir[i]);
      }
    }
    // A root mounted more than once is listed once.
    if (std::any_of(gVolumes.begin(), gVolumes.end(),
                    [&](const Volume& v) { return v.root == root; }))
      continue;
    std::string name = root.substr(root.find_last_of('/') + 1);
    std::replace(name.begin(), name.end(), ':', '/');
    std::string unique = name;
    // Names must differ for ColonToPosix to reach every mount: a second "disk" becomes "disk 2", a
    // third "disk 3".
    for (int n = 2; std::any_of(gVolumes.begin(), gVolumes.end(),
                                [&](const Volume& v) { return v.name == unique; });
         ++n)
      unique = name + " " + std::to_string(n);
    gVolumes.push_back({unique, root});
  }
}

void Load() {
  if (gLoaded) return;
  // Set before the reading, so a table file that cannot be opened leaves an empty table that is
  // not tried again until ReloadVolumes.
  gLoaded = true;
  gVolumes.clear();
  const char* file = std::getenv("VARDA_INSTALLER_VOLUMES");
  if (file != nullptr && *file != 0)
    LoadTableFile(file);
  else
    LoadMounts();
}

// One name of a colon path as a POSIX name and back: ':' and '/' trade places,
// and the installer's encoding becomes UTF-8.
std::string NameToPosix(const std::string& name) {
  std::string n = name;
  std::replace(n.begin(), n.end(), '/', ':');
  if (gLanguage == 100) return n;
  std::string out;
  // When the conversion fails, the name is still returned with its separators swapped but its
  // bytes unconverted.
  if (ConvertText(n, "UTF-8", LanguageEncoding(gLanguage), &out)) return out;
  return n;
}

std::string NameFromPosix(const std::string& name) {
  std::string n = name;
  if (gLanguage != 100) {
    std::string out;
    if (ConvertText(n, LanguageEncoding(gLanguage), "UTF-8", &out)) n = out;
  }
  std::replace(n.begin(), n.end(), ':', '/');
  return n;
}

}  // namespace

std::string ColonToPosixName(const std::string& name) {
  return NameToPosix(name);
}

std::string ColonNameOf(const std::string& posixName) {
  return NameFromPosix(posixName);
}

// Looks at the names after the first colon, so "Root:a:..:b" is true and a path without a colon is
// false. ColonToPosix refuses such paths, since POSIX would read ".." as the parent folder and
// could leave the volume.
bool HasDotName(const std::string& colon) {
  size_t start = colon.find(':');
  while (start != std::string::npos) {
    size_t next = colon.find(':', start + 1);
    std::string comp =
        colon.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1);
    if (comp == "." || comp == "..") return true;
    start = next;
  }
  return false;
}

void ReloadVolumes() {
  gLoaded = false;
  Load();
}

int VolumeCount() {
  Load();
  return static_cast<int>(gVolumes.size());
}

// The index counts from 1; outside the table the result is false and out stays as it was.
bool GetVolume(int index, Volume* out) {
  Load();
  if (index < 1 || index > static_cast<int>(gVolumes.size())) return false;
  *out = gVolumes[static_cast<size_t>(index - 1)];
  return true;
}

uint64_t VolumeFreeBytes(int index) {
  Volume v;
  if (!GetVolume(index, &v)) return 0;
  struct statvfs st {};
  if (statvfs(v.root.c_str(), &st) != 0) return 0;
  // Widened before multiplying so that large disks do not overflow where the block count is 32
  // bits wide. f_bavail counts the blocks open to ordinary users, in units of f_frsize.
  return static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
}

bool VolumeLocked(int index) {
  Volume v;
  if (!GetVolume(index, &v)) return false;
  struct statvfs st {};
  if (statvfs(v.root.c_str(), &st) != 0) return false;
  return (st.f_flag & ST_RDONLY) != 0;
}

void SetNameEncoding(int language) {
  gLanguage = language;
}

// Starts from the volume's root and appends the names in turn; empty ones add nothing, so
// "Root:usr::lib:" gives "/usr/lib". Without a colon the whole text is the volume name and the
// result is its root. On failure posix is not written.
bool ColonToPosix(const std::string& colon, std::string* posix) {
  Load();
  size_t c = colon.find(':');
  std::string volName = colon.substr(0, c);
  const Volume* vol = nullptr;
  for (const Volume& v : gVolumes)
    if (v.name == volName) {
      vol = &v;
      break;
    }
  if (vol == nullptr || HasDotName(colon)) return false;
  std::string p = vol->root;
  while (c != std::string::npos) {
    size_t next = colon.find(':', c + 1);
    std::string comp =
        colon.substr(c + 1, next == std::string::npos ? std::string::npos : next - c - 1);
    if (!comp.empty()) {
      if (p.back() != '/') p.push_back('/');
      p += NameToPosix(comp);
    }
    c = next;
  }
  *posix = p;
  return true;
}

bool PosixToColon(const std::string& posixIn, std::string* colon) {
  Load();
  std::string posix = StripSlash(posixIn);
  const Volume* best = nullptr;
  for (const Volume& v : gVolumes) {
    // The slash after the root is checked so that "/mnt/workshop" does not fall inside
    // "/mnt/work".
    bool inside = posix == v.root || v.root == "/" ||
                  (posix.rfind(v.root, 0) == 0 && posix.size() > v.root.size() &&
                   posix[v.root.size()] == '/');
    // The longest root wins, otherwise "Root" would claim paths on every other volume.
    if (inside && (best == nullptr || v.root.size() > best->root.size())) best = &v;
  }
  if (best == nullptr || posix.empty() || posix[0] != '/') return false;
  std::string out = best->name + ":";
  // For a root other than "/" the rest begins with a slash, and the empty name before it is
  // skipped below. The root itself has no rest and gives just "Work:".
  std::string rest = posix.substr(best->root == "/" ? 1 : best->root.size());
  std::stringstream ss(rest);
  std::string comp;
  bool first = true;
  while (std::getline(ss, comp, '/')) {
    if (comp.empty()) continue;
    if (!first) out.push_back(':');
    out += NameFromPosix(comp);
    first = false;
  }
  *colon = out;
  return true;
}

}  // namespace plat
