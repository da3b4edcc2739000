#include "koral_cmd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "appl_data.h"
#include "koral_dlg.h"
#include "koral_format.h"
#include "koral_msg.h"
#include "platform/platform.h"
#include "text_codec.h"

namespace {

constexpr size_t kPathMax = 255;

std::string FolderPart(const std::string& p) {
  size_t c = p.find_last_of(':');
  return c == std::string::npos ? "" : p.substr(0, c + 1);
}

std::string NamePart(const std::string& p) {
  size_t c = p.find_last_of(':');
  return c == std::string::npos ? p : p.substr(c + 1);
}

std::string Resolve(const char* name) {
  FSSpec s;
  INMakeFSSpec(name, &s);
  return s.path;
}

// A failure the user must hear of (message 318: the item and the code).
void ReportFailure(const std::string& what, int err) {
  KoralMesgBox(KoralFormat(ApplData.strFail, {what.c_str(), err}).c_str(), ApplData.strMessage, 64);
}

bool EndsWith(const std::string& s, const char* tail) {
  size_t n = strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

bool IsPackageName(const std::string& name) {
  return EndsWith(name, ".aip") || EndsWith(name, ".framework") ||
         EndsWith(name, ".InDesignPlugin");
}

std::string Message(int id, std::initializer_list<FmtArg> args) {
  char text[kTextLen];
  GetResString(static_cast<WORD>(id), text);
  return KoralFormat(text, args);
}

void Status(int id, std::initializer_list<FmtArg> args) {
  std::string s = Message(id, args);
  size_t n = s.size() < kTextLen - 1 ? s.size() : kTextLen - 1;
  memcpy(ApplData.cmLineMesg, s.data(), n);
  ApplData.cmLineMesg[n] = 0;
  SetCmLineMesg();
}

int Ask(int id, std::initializer_list<FmtArg> args, uint32_t style) {
  return KoralMesgBox(Message(id, args).c_str(), ApplData.strMessage, style);
}

// Removes an item whole, each file named in the status line as it goes.
int RemoveWhole(const std::string& colon) {
  return plat::RemoveTree(colon,
                          [](const std::string& file) { Status(1023, {ShownPath(file).c_str()}); });
}

// An uninstall gives back the tree it found: folders the install made are
// removed once they are empty again, from the innermost outwards; folders
// that were there before stay.
void PruneMadeFolders(std::string folder) {
  if (ApplData.fInstSetMd < 4) return;
  std::vector<plat::CatEntry> items;
  while (folder.find(':') != std::string::npos && plat::ItemKind(folder) == plat::Kind::kFolder &&
         plat::MadeByInstaller(folder) && plat::ListFolder(folder, &items) && items.empty() &&
         plat::DeleteItem(folder) == plat::kNoErr)
    folder = folder.substr(0, folder.find_last_of(':'));
}

int PosOfLastDot(const std::string& s) {
  size_t d = s.find_last_of('.');
  return d == std::string::npos ? -1 : static_cast<int>(d);
}

}  // namespace

// A source named without a wildcard that is not there would match nothing and
// the run would end "successful" without it; the user is asked for it instead
// (message 1012: Abort, Retry, Ignore), as for any missing source.
static int CheckNamedSource(const std::string& src) {
  if (NamePart(src).find('*') != std::string::npos || plat::ItemKind(src) != plat::Kind::kNone)
    return kCmdDone;
  int last = kCmdDone;
  while (KoralAccess(src.c_str()) != 0) {
    char text[kTextLen];
    GetResString(1012, text);
    int r = KoralMesgBox(KoralFormat(text, {src.c_str()}).c_str(), ApplData.strMessage, 274);
    if (r == kIdRetry) {
      last = kCmdRetried;
    } else if (r == kIdAbort) {
      if (ConfirmAbort()) return kCmdAbort;
      last = kCmdRetried;
    } else {
      return kCmdSkipped;
    }
  }
  return last;
}

std::string ShownPath(const std::string& colon) {
  std::string posix;
  if (!plat::ColonToPosix(colon, &posix)) return colon;
  return colon + " (" + FromDisplayUtf8(posix, ApplData.fLanguage) + ")";
}

int INMakeFSSpec(const char* name, FSSpec* desc) {
  desc->path.clear();
  std::string n = name == nullptr ? "" : name;
  const char* colon = strchr(n.c_str(), ':');
  std::string full = n;
  if (ApplData.sysPath[0] != 0 && (colon == nullptr || colon == n.c_str())) {
    full = ApplData.sysPath;
    if (n.empty() || n[0] != ':') full.push_back(':');
    full += n;
  }
  if (full.size() > kPathMax) return -37;  // bdNamErr: longer than a path may be
  desc->path = full;
  std::string posix;
  if (!plat::ColonToPosix(full, &posix)) return plat::kNsvErr;
  return plat::ItemKind(full) == plat::Kind::kNone ? plat::kFnfErr : plat::kNoErr;
}

int KoralAccess(const char* path) {
  FSSpec s;
  return INMakeFSSpec(path, &s);
}

int KoralMkdir(const char* path) {
  FSSpec s;
  int r = INMakeFSSpec(path, &s);
  if (r == plat::kNoErr) return plat::kDupFNErr;
  if (r != plat::kFnfErr) return r;
  return plat::MakeDir(s.path);
}

int FNMatch(const char* pattern, const char* name) {
  std::string P = NamePart(pattern), N = NamePart(name);
  int PD = PosOfLastDot(P), ND = PosOfLastDot(N);
  if (P == "*.*" && ND < 0) PD = -1;
  const int PL = static_cast<int>(P.size()), NL = static_cast<int>(N.size());
  int p = 0, n = 0;
  for (;;) {
    if (p >= PL) return n >= NL ? 1 : 0;
    if (P[static_cast<size_t>(p)] == '*') {
      p = PD > p ? PD : PL;
      n = ND >= n ? ND : NL;
      continue;
    }
    if (n >= NL) return 0;
    unsigned char a = static_cast<unsigned char>(P[static_cast<size_t>(p)]);
    unsigned char b = static_cast<unsigned char>(N[static_cast<size_t>(n)]);
    if (a < 0x80) a = static_cast<unsigned char>(tolower(a));
    if (b < 0x80) b = static_cast<unsigned char>(tolower(b));
    if (a != b) return 0;
    ++p;
    ++n;
  }
}

void FNFixed(const char* pattern, std::string* name) {
  std::string pat = pattern;
  std::string F = FolderPart(pat), P = NamePart(pat), N = *name;
  int PD = PosOfLastDot(P), ND = PosOfLastDot(N);
  if (P == "*.*" && ND < 0) PD = -1;
  if (P.empty()) {
    *name = F + N;
    return;
  }
  const int PL = static_cast<int>(P.size()), NL = static_cast<int>(N.size());
  std::string out;
  int i = 0, n = 0;
  while (i < PL && out.size() < kPathMax) {
    char c = P[static_cast<size_t>(i)];
    if (c == '*') {
      int stop = ND >= n ? ND : NL;
      if (n < stop) out.append(N, static_cast<size_t>(n), static_cast<size_t>(stop - n));
      n = stop;
      i = PD > i ? PD : PL;
      continue;
    }
    if (i == PD) n = ND >= 0 ? ND : NL;
    out.push_back(c);
    ++i;
    ++n;
  }
  *name = F + out;
}

int INFtimeComp(const char* destination, const char* source) {
  int64_t d = plat::CreationDate(Resolve(destination));
  int64_t s = plat::CreationDate(Resolve(source));
  return d > s ? 1 : d == s ? 0 : -1;
}

bool ConfirmAbort() {
  return KoralMesgBox(Message(1001, {}).c_str(), ApplData.strAbort, 324) == kIdYes;
}

int INInstCheck(const char* destination, const char* source, bool abortAllowed) {
  int last = kCmdDone;
  while (KoralAccess(source) != 0) {
    int r = Ask(1012, {source}, 274);
    if (r == kIdRetry) {
      last = kCmdRetried;
    } else if (r == kIdAbort) {
      if (ConfirmAbort()) return kCmdAbort;
      last = kCmdRetried;
    } else {
      return kCmdSkipped;  // Ignore, or a box closed without an answer
    }
  }
  if (KoralAccess(destination) != 0) return last;
  int cmp = INFtimeComp(destination, source);
  int id = cmp > 0 ? 1009 : cmp < 0 ? 1010 : 1011;
  if (cmp <= 0 && ApplData.fInstallAll) return kCmdDone;
  uint32_t style = cmp <= 0 ? (abortAllowed ? 71 : 67) : (abortAllowed ? 70 : 65);
  for (;;) {
    int r = Ask(id, {destination}, style);
    if (r == kIdYesAll) {
      ApplData.fInstallAll = 1;
      return kCmdDone;
    }
    if (r == kIdOk) return kCmdDone;
    if (r == kIdAbort) {
      if (ConfirmAbort()) return kCmdAbort;
      continue;
    }
    return abortAllowed ? kCmdSkipped : kCmdAbort;  // Cancel
  }
}

int INSetDefaultPermission(const FSSpec& desc) {
  return plat::SetDefaultPermission(desc.path);
}

// Asks message 1007 after a folder could not be made: kCmdDone to try again,
// kCmdSkipped (Ignore) or kCmdAbort.
static int AskFolderFailed(const char* folder) {
  for (;;) {
    int r = Ask(1007, {folder}, 66);
    if (r == kIdRetry) return kCmdDone;
    if (r != kIdAbort) return kCmdSkipped;  // Ignore, or a box closed without an answer
    if (ConfirmAbort()) return kCmdAbort;
  }
}

// INMakeDir, telling whether the folder was made now. Only a folder made now
// gets the standard modes: one that was there keeps its own.
static int MakeDirNoting(const char* folder, bool* made) {
  *made = false;
  if (KoralAccess(folder) == 0) return kCmdDone;
  while (KoralMkdir(folder) != 0) {
    int r = AskFolderFailed(folder);
    if (r != kCmdDone) return r;
  }
  *made = true;
  INSetDefaultPermission(FSSpec{Resolve(folder)});
  return kCmdDone;
}

int INMakeDir(const char* folder) {
  bool made;
  return MakeDirNoting(folder, &made);
}

int INFileCopy(const char* destination, const char* source, int expand, int subfolders) {
  std::string src = Resolve(source), dst = Resolve(destination);
  if (plat::ItemKind(src) == plat::Kind::kFolder && !IsPackageName(NamePart(src))) src += ":*.*";
  int result = kCmdDone;
  int named = CheckNamedSource(src);
  if (named != kCmdDone && named != kCmdRetried) return named;
  std::string srcFolder = FolderPart(src), dstFolder = FolderPart(dst);
  std::vector<plat::CatEntry> items;
  plat::ListFolder(srcFolder, &items);
  for (const plat::CatEntry& e : items) {
    if (e.name.empty() || e.name[0] == '.') continue;
    std::string item = srcFolder + e.name;
    if (e.isFolder && !IsPackageName(e.name)) {
      if (!subfolders) continue;
      std::string sub = dstFolder + e.name;
      bool made = false;
      int r = MakeDirNoting(sub.c_str(), &made);
      // A link where the folder belongs is not entered: the copy would land
      // wherever it points.
      while (r == kCmdDone && plat::ItemKind(sub) != plat::Kind::kFolder) {
        r = AskFolderFailed(sub.c_str());
        if (r == kCmdDone) r = MakeDirNoting(sub.c_str(), &made);
      }
      if (r == kCmdSkipped) continue;
      if (r != kCmdDone) return r;
      if (made) plat::CopyCatalogInfo(item, sub);
      r = INFileCopy((sub + ":*.*").c_str(), (item + ":*.*").c_str(), expand, 1);
      if (r == kCmdAbort) return kCmdAbort;
      continue;
    }
    if (!FNMatch(src.c_str(), item.c_str())) continue;
    std::string to = e.name;
    FNFixed(dst.c_str(), &to);
    Status(1004, {item.c_str(), ShownPath(to).c_str()});
    int r = INInstCheck(to.c_str(), item.c_str(), true);
    if (r == kCmdAbort) return kCmdAbort;
    result = r;
    if (r == kCmdSkipped) continue;
    std::string toFolder = FolderPart(to);
    std::string toFolderItem = toFolder.substr(0, toFolder.size() - 1);
    if (plat::ItemKind(toFolderItem) == plat::Kind::kNone &&
        plat::MakeDir(toFolderItem) == plat::kNoErr)
      INSetDefaultPermission(FSSpec{toFolderItem});
    // A file does not take the place of a folder (only a package replaces one).
    bool package = IsPackageName(e.name) && e.isFolder;
    if (!package && plat::ItemKind(to) == plat::Kind::kFolder) continue;
    // The copy is made under a passing name and then takes the place of what
    // was there, so a copy that fails leaves the old file or package whole.
    std::string passing = "." + NamePart(to) + ".varda-new";
    plat::RemoveTree(toFolder + passing, nullptr);
    if (plat::CopyObject(item, toFolderItem, passing) != plat::kNoErr ||
        plat::MoveItemTo(toFolder + passing, to) != plat::kNoErr) {
      plat::RemoveTree(toFolder + passing, nullptr);
      continue;
    }
    plat::CopyCatalogInfo(item, to);
    INSetDefaultPermission(FSSpec{to});
  }
  return result;
}

int INDirCopy(const char* destination, const char* source, int expand) {
  std::string src = Resolve(source), dst = Resolve(destination);
  if (plat::ItemKind(src) != plat::Kind::kFolder) return kCmdDone;
  if (plat::ItemKind(dst) == plat::Kind::kNone) {
    int r = INMakeDir(dst.c_str());
    if (r != kCmdDone) return r;
    plat::FinderInfo fi;
    if (plat::GetFinderInfo(src, &fi)) {
      plat::FinderInfo to;
      plat::GetFinderInfo(dst, &to);
      to.flags = fi.flags;
      plat::SetFinderInfo(dst, to);
    }
  }
  // The tree goes into a folder, never through a link (or onto a file) that
  // stands where the folder belongs.
  while (plat::ItemKind(dst) != plat::Kind::kFolder) {
    int r = AskFolderFailed(dst.c_str());
    if (r == kCmdDone && plat::ItemKind(dst) == plat::Kind::kNone) r = INMakeDir(dst.c_str());
    if (r != kCmdDone) return r;
  }
  return INFileCopy((dst + ":*.*").c_str(), (src + ":*.*").c_str(), expand, 1);
}

int INFileMove(const char* destination, const char* source) {
  std::string src = Resolve(source), dst = Resolve(destination);
  std::string srcFolder = FolderPart(src);
  int result = kCmdDone;
  int named = CheckNamedSource(src);
  if (named != kCmdDone && named != kCmdRetried) return named;
  std::vector<plat::CatEntry> items;
  plat::ListFolder(srcFolder, &items);
  for (const plat::CatEntry& e : items) {
    std::string item = srcFolder + e.name;
    if (!FNMatch(src.c_str(), item.c_str())) continue;
    std::string to = e.name;
    FNFixed(dst.c_str(), &to);
    Status(1039, {item.c_str(), ShownPath(to).c_str()});
    int r = INInstCheck(to.c_str(), item.c_str(), true);
    if (r == kCmdAbort) return kCmdAbort;
    result = r;
    if (r == kCmdSkipped || item == to) continue;
    // The item goes to the name the pattern gives it, also in another folder;
    // what it replaces goes only once it is in place. A move that cannot be
    // made (another volume, a failed rename) is reported and leaves both.
    int err = item.substr(0, item.find(':')) == to.substr(0, to.find(':'))
                  ? plat::MoveItemTo(item, to)
                  : plat::kNsvErr;
    if (err != plat::kNoErr) ReportFailure(item + " -> " + to, err);
  }
  return result;
}

void INFileDelete(const char* pattern, int subfolders) {
  std::string pat = Resolve(pattern);
  if (plat::ItemKind(pat) == plat::Kind::kFolder) pat += ":*.*";
  std::string folder = FolderPart(pat);
  // The listing is taken whole before anything is removed, so that removing
  // an entry cannot make the pass skip the one after it.
  std::vector<plat::CatEntry> items;
  plat::ListFolder(folder, &items);
  for (const plat::CatEntry& e : items) {
    std::string item = folder + e.name;
    if (e.isFolder) continue;
    if (!FNMatch(pat.c_str(), item.c_str())) continue;
    Status(1023, {ShownPath(item).c_str()});
    plat::DeleteItem(item);
  }
  if (subfolders) {
    for (const plat::CatEntry& e : items)
      if (e.isFolder) RemoveWhole(folder + e.name);
  }
  PruneMadeFolders(folder.substr(0, folder.size() - 1));
}

void INDirDelete(const char* folder) {
  std::string f = Resolve(folder);
  if (plat::ItemKind(f) == plat::Kind::kNone) return;
  for (int pass = 0; pass < 32; ++pass)
    if (RemoveWhole(f) == plat::kNoErr) break;
  PruneMadeFolders(FolderPart(f).substr(0, FolderPart(f).size() - 1));
}

int INRemoveDir(const char* folder) {
  std::string f = Resolve(folder);
  int r = plat::DeleteItem(f);
  PruneMadeFolders(FolderPart(f).substr(0, FolderPart(f).size() - 1));
  return r;
}

uint16_t AttributeFlags(const char* words) {
  std::string w = words;
  for (char& c : w) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  auto has = [&w](const char* s) { return w.find(s) != std::string::npos; };
  uint16_t flags = 0;
  if (has("ISONDESK")) flags |= 0x0001;
  for (int n = 1; n <= 7; ++n) {
    if (has(("COLOR" + std::to_string(n)).c_str())) {
      flags |= static_cast<uint16_t>(n * 2);
      break;
    }
  }
  if (has("ISSHARED")) flags |= 0x0040;
  if (has("HASNOINITS")) flags |= 0x0080;
  if (has("HASBEENINITED")) flags |= 0x0100;
  if (has("HASCUSTOMICON")) flags |= 0x0400;
  if (has("ISSTATIONERY")) flags |= 0x0800;
  if (has("NAMELOCKED")) flags |= 0x1000;
  if (has("HASBUNDLE")) flags |= 0x2000;
  if (has("ISINVISIBLE")) flags |= 0x4000;
  if (has("ISALIAS")) flags |= 0x8000;
  return flags;
}

void INSetAttribute(const char* pattern, const char* words) {
  uint16_t flags = AttributeFlags(words);
  std::string pat = Resolve(pattern);
  std::string folder = FolderPart(pat);
  std::vector<plat::CatEntry> items;
  plat::ListFolder(folder, &items);
  for (const plat::CatEntry& e : items) {
    std::string item = folder + e.name;
    if (e.isFolder || !FNMatch(pat.c_str(), item.c_str())) continue;
    Status(1016, {item.c_str()});
    plat::FinderInfo fi;
    if (!plat::GetFinderInfo(item, &fi)) continue;
    fi.flags = flags;
    plat::SetFinderInfo(item, fi);
  }
}

namespace {

// Appends what remains of in to out; false on a read or write error.
bool CopyRest(int in, int out) {
  char block[2048];
  for (;;) {
    ssize_t n = read(in, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0;
    for (ssize_t done = 0; done < n;) {
      ssize_t w = write(out, block + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      done += w;
    }
  }
}

}  // namespace

bool INMergeFiles(const char* destination, const std::vector<std::string>& sources) {
  std::string dst;
  if (!plat::ColonToPosix(Resolve(destination), &dst)) return true;
  const size_t slash = dst.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : dst.substr(0, slash);
  const std::string name = slash == std::string::npos ? dst : dst.substr(slash + 1);
  std::string staging = folder + "/." + name + ".merge-XXXXXX";
  const int out = mkstemp(staging.data());
  if (out < 0) return true;  // no folder to write in: nothing was there to lose
  struct stat target;
  const bool hadTarget = stat(dst.c_str(), &target) == 0;
  std::vector<std::string> merged;
  bool ok = true;
  for (const std::string& source : sources) {
    std::string src;
    if (!plat::ColonToPosix(Resolve(source.c_str()), &src)) continue;
    const int in = open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) continue;
    struct stat st;
    // The destination is replaced, so as a source of its own it is gone.
    const bool self = hadTarget && fstat(in, &st) == 0 && st.st_dev == target.st_dev &&
                      st.st_ino == target.st_ino;
    if (!self) {
      ok = CopyRest(in, out);
      if (ok) merged.push_back(source);
    }
    close(in);
    if (!ok) break;
  }
  ok = ok && fchmod(out, 0644) == 0 && fsync(out) == 0;
  if (close(out) != 0) ok = false;
  if (ok && !merged.empty() && rename(staging.c_str(), dst.c_str()) != 0) ok = false;
  if (!ok) {
    const int err = errno;
    unlink(staging.c_str());
    ReportFailure(destination, err);
    return false;
  }
  if (merged.empty()) {
    unlink(staging.c_str());
    return true;
  }
  for (const std::string& source : merged) plat::DeleteItem(Resolve(source.c_str()));
  return true;
}

void INFileMerge(const char* destination, const char* source) {
  std::string src, dst;
  if (!plat::ColonToPosix(Resolve(source), &src) || !plat::ColonToPosix(Resolve(destination), &dst))
    return;
  int in = open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return;
  int out = open(dst.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (out < 0) {
    close(in);
    return;
  }
  bool ok = CopyRest(in, out);
  close(in);
  if (close(out) != 0) ok = false;
  // The source goes only when all of it reached the destination.
  if (ok) plat::DeleteItem(Resolve(source));
}
