// The install and uninstall engine: install sets onto check states, sizes,
// page setup, the directory check, and the run, one command per timer step.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "koral_cmd.h"
#include "koral_dlg.h"
#include "koral_find.h"
#include "koral_format.h"
#include "koral_msg.h"
#include "koral_prot.h"
#include "platform/platform.h"
#include "univstr.h"

// Turns the chosen install set into check states and sizes, then runs the script's commands one at
// a time from the window's timer. PageSetup prepares the folder and options on its first call;
// StartInstall checks space and paths, asks for confirmation and sets the counters;
// WindowTimerStep then calls DoInstall, which reads one command and hands it to Execute. The steps
// share ApplData, where cmLineOfst holds the place in the script and instCounta the command
// number. ForEachRunCommand walks the same script section ahead of the run, so its filter has to
// match DoInstall's. This flag tells a broken-off run from a finished one.
bool gRunAborted = false;

namespace {

// Size must be at least 1, since size - 1 would wrap at zero. Longer text is cut to size - 1 bytes
// to leave room for the terminator.
void CopyBounded(char* dst, size_t size, const std::string& src) {
  size_t n = src.size() < size - 1 ? src.size() : size - 1;
  memcpy(dst, src.data(), n);
  dst[n] = 0;
}

std::string Message(int id, std::initializer_list<FmtArg> args) {
  char text[kTextLen];
  GetResString(static_cast<WORD>(id), text);
  return KoralFormat(text, args);
}

// The text has to be in ApplData before SetCmLineMesg is called, as that call is given no text of
// its own.
void Status(int id, std::initializer_list<FmtArg> args) {
  CopyBounded(ApplData.cmLineMesg, kTextLen, Message(id, args));
  SetCmLineMesg();
}

std::string Shown(const char* scriptPath) {
  FSSpec s;
  INMakeFSSpec(scriptPath, &s);
  return ShownPath(s.path);
}

// The mode whose title carries the key of the found application (":19J").
int ModeFromApplication() {
  APPLDATAREC& a = ApplData;
  // Without a found application the mode is 0, which SetupOption turns into a check on item 1300.
  if (a.maxdir <= 0 || a.diridx < 0 || a.diridx >= a.maxdir) return 0;
  const KoralPATH& app = a.schPath[a.diridx];
  // The found version counts only while the install folder is still the one it was found in.
  if (strcmp(a.edTextBuff, app.p) != 0) return 0;
  const char* fmt = app.country == 0    ? ":%dE"
                    : app.country == 14 ? ":%dJ"
                    : app.country == 51 ? ":%dK"
                                        : ":%d";
  // The version byte is packed decimal but printed as a plain number: major version 13 is stored
  // as 0x13, which is 19, so with country 14 the key becomes ":19J".
  std::string key = KoralFormat(fmt, {static_cast<int>(app.version[3])});
  for (int i = 0; i < a.numofctrl; ++i) {
    const KoralCTRL& item = a.ctrlitems[i];
    if (item.ctype == 2 && CStrIdxStr(item.title, key.c_str()) > 0) return item.resid - 1300;
  }
  return 0;
}

// One argument of a command line: in double quotes to the next quote, else to
// the next space; then the separator and at most one further space.
void ReadArg(const char* line, int* pos, char out[kTextLen], bool quotes = true) {
  if (quotes && line[*pos] == '"') {
    ++*pos;
    GetOpecode('"', pos, line, out);
  } else {
    GetOpecode(' ', pos, line, out);
  }
  // The position rests on the delimiter here. For "A B" C with the quotes, this step passes the
  // closing quote and the next one the space, leaving the position on C. At the end of the line it
  // stays on the terminator, so further reads give empty arguments.
  if (line[*pos] != 0) ++*pos;
  if (line[*pos] == ' ') ++*pos;
}

// A lone minus sign or an empty token is not a number.
bool IsNumberToken(const char* s) {
  if (*s == '-') ++s;
  if (*s == 0) return false;
  for (; *s; ++s)
    if (*s < '0' || *s > '9') return false;
  return true;
}

// Prompts for the disk of a new section until OK; false when the run ends.
bool CheckDisk(const std::string& label) {
  APPLDATAREC& a = ApplData;
  std::string base = a.sysPath;
  // The label "#" means that no disk line named a folder, and the source folder itself is looked
  // for.
  std::string folder = base;
  if (label != "#") {
    // The search starts before the last character so that a trailing colon is not taken for the
    // parent's: from "Vol:Disk1:" and the label "Disk2" it finds the colon after Vol and gives
    // "Vol:Disk2".
    size_t c = base.find_last_of(':', base.size() > 1 ? base.size() - 2 : 0);
    folder = (c == std::string::npos ? "" : base.substr(0, c + 1)) + label;
  }
  if (base.size() >= 3 && plat::ItemKind(folder) == plat::Kind::kFolder) return true;
  std::string text = label == "#" ? Message(1003, {}) : Message(1002, {label.c_str()});
  for (;;) {
    if (KoralMesgBox(text.c_str(), a.strMessage, 65) == kIdOk) return true;
    // A declined abort goes round the loop and shows the same prompt again.
    if (ConfirmAbort()) return false;
  }
}

bool Is(const char* opcode, const char* name) {
  return strcmp(opcode, name) == 0;
}

bool IsCopyLike(const char* opcode) {
  return Is(opcode, "FLMOVE") || Is(opcode, "FLCOPY") || Is(opcode, "LZCOPY") ||
         Is(opcode, "XFLCOPY") || Is(opcode, "XLZCOPY");
}

// The arguments of a command line, read from pos (just after the opcode).
struct Command {
  std::string first, second;
  std::vector<std::string> sources;  // MERGE
};

Command ReadCommand(const char* opcode, const char* line, int pos) {
  Command c;
  char arg[kTextLen];
  ReadArg(line, &pos, arg);
  c.first = arg;
  if (Is(opcode, "SETATTRIBUTE")) {
    // Quotes are off here, so a leading quote would stay in the attribute text as an ordinary
    // character.
    ReadArg(line, &pos, arg, false);
    c.second = arg;
  } else if (Is(opcode, "MERGE")) {
    // Sources run up to the switch numbers at the end of the line.
    int suffix = 0;
    GetCmdSwitch(line, &suffix);
    // The suffix is the length of the switches at the end of the line. A numeric token ends the
    // source list only from this position on, so a source file named "12" earlier in the line is
    // still merged.
    int switchesAt = static_cast<int>(strlen(line)) - suffix;
    while (line[pos] != 0) {
      int start = pos;
      ReadArg(line, &pos, arg);
      if (start >= switchesAt && IsNumberToken(arg)) break;
      if (arg[0] != 0) c.sources.push_back(arg);
      // Guards against an endless loop should a read leave the position where it was.
      if (pos == start) break;
    }
  } else if (IsCopyLike(opcode)) {
    ReadArg(line, &pos, arg);
    c.second = arg;
  }
  return c;
}

// Returns -1 to end the run and 0 to go on. Of the results looked at for that, only kCmdAbort ends
// it; a command that fails in another way lets the next one follow.
int Execute(const char* opcode, const Command& c) {
  const char* first = c.first.c_str();
  const char* second = c.second.c_str();
  auto aborted = [](int r) { return r == kCmdAbort ? -1 : 0; };
  if (Is(opcode, "SETATTRIBUTE")) {
    if (first[0] != 0 && second[0] != 0) INSetAttribute(first, second);
    return 0;
  }
  if (first[0] == 0) return 0;
  if (Is(opcode, "MKDIR")) {
    Status(1005, {Shown(first).c_str()});
    return aborted(INMakeDir(first));
  }
  if (Is(opcode, "RMDIR")) {
    Status(1022, {Shown(first).c_str()});
    INRemoveDir(first);
    return 0;
  }
  if (Is(opcode, "REMOVE")) {
    Status(1023, {Shown(first).c_str()});
    INFileDelete(first, 0);
    return 0;
  }
  if (Is(opcode, "XREMOVE")) {
    Status(1023, {Shown(first).c_str()});
    INDirDelete(first);
    return 0;
  }
  if (Is(opcode, "MERGE")) {
    Status(1006, {Shown(first).c_str()});
    if (c.sources.empty()) return 0;
    if (INInstCheck(first, c.sources[0].c_str(), false) == kCmdAbort) return 0;
    INMergeFiles(first, c.sources);
    return 0;
  }
  if (!IsCopyLike(opcode)) return 0;  // the commands of another system do nothing here
  if (second[0] == 0) return 0;
  // The script names the source first and the destination second, while these functions take the
  // destination first. The LZ commands differ from the plain ones just by the 1 passed as third
  // argument.
  if (Is(opcode, "FLMOVE")) return aborted(INFileMove(second, first));
  if (Is(opcode, "FLCOPY")) return aborted(INFileCopy(second, first, 0, 0));
  if (Is(opcode, "LZCOPY")) return aborted(INFileCopy(second, first, 1, 0));
  if (Is(opcode, "XFLCOPY")) return aborted(INDirCopy(second, first, 0));
  return aborted(INDirCopy(second, first, 1));
}

std::string Resolved(const std::string& scriptPath) {
  FSSpec s;
  INMakeFSSpec(scriptPath.c_str(), &s);
  return s.path;
}

// "Apps:Koral:Readme" gives "Apps:Koral", while "Apps:Readme" gives "Apps:". A name without a
// colon comes back unchanged.
std::string FolderOf(const std::string& colon) {
  size_t c = colon.find_last_of(':');
  if (c == std::string::npos) return colon;
  // A volume's root keeps its colon ("Apps:").
  return colon.substr(0, colon.find(':') == c ? c + 1 : c);
}

// The folders a command writes in (creates, fills or removes items from).
std::vector<std::string> FoldersWritten(const char* opcode, const Command& c) {
  std::vector<std::string> out;
  if (c.first.empty()) return out;
  std::string first = Resolved(c.first);
  if (Is(opcode, "MKDIR")) {
    out.push_back(first);
  } else if (Is(opcode, "REMOVE")) {
    // When the target is a folder, it is itself the place items are removed from; for a file it is
    // the folder around it.
    out.push_back(plat::ItemKind(first) == plat::Kind::kFolder ? first : FolderOf(first));
  } else if (Is(opcode, "XREMOVE") || Is(opcode, "RMDIR") || Is(opcode, "MERGE") ||
             Is(opcode, "SETATTRIBUTE")) {
    out.push_back(FolderOf(first));
  } else if (IsCopyLike(opcode) && !c.second.empty()) {
    std::string second = Resolved(c.second);
    bool tree = Is(opcode, "XFLCOPY") || Is(opcode, "XLZCOPY");
    // A tree copy fills the destination folder itself, while a single file is written into the
    // folder that holds the destination name.
    out.push_back(tree ? second : FolderOf(second));
    // A move also takes the file out of its old folder, so that one is listed too.
    if (Is(opcode, "FLMOVE")) out.push_back(FolderOf(first));
  }
  return out;
}

// Every command line of the run, in order, with its line number (from 1).
template <class F>
void ForEachRunCommand(F&& f) {
  APPLDATAREC& a = ApplData;
  // Modes 1 to 3 install and use the first script section; the others remove and use the second.
  // StartInstall makes the same choice for the run itself.
  int offset = (a.fInstSetMd >= 1 && a.fInstSetMd <= 3) ? a.cmScptOfst[0] : a.cmScptOfst[1];
  if (offset < 0) return;
  char line[kTextLen], token[kTextLen];
  int n;
  while ((n = GetSentence(&offset, line)) >= 0 && line[0] != '[') {
    int lineNo = 1;
    // Counted after GetSentence, which may move the offset, so the number belongs to the line just
    // read.
    for (int i = 0; i < offset && i < a.iniFileLn; ++i) lineNo += a.iniFileBf[i] == '\n';
    offset += n + 1;
    int pos = 0;
    // Disk lines, unknown opcodes and skipped switches are passed over just as in DoInstall. If
    // the two filters drift apart, the path check and the folder list no longer cover the commands
    // that run.
    if (GetOpecode(' ', &pos, line, token) == 0 || token[0] == ':' || !IsKnownOpcode(token))
      continue;
    int suffix;
    uint32_t sw = GetCmdSwitch(line, &suffix);
    if (IsSkip(static_cast<int16_t>(sw >> 16), static_cast<int16_t>(sw & 0xFFFF))) continue;
    if (line[pos] != 0) ++pos;
    if (line[pos] == ' ') ++pos;
    f(lineNo, line, token, ReadCommand(token, line, pos));
  }
}

// A path with a name "." or ".." would leave the folder it names; the run is
// refused before anything is touched, with the line that holds it.
bool CheckScriptPaths() {
  bool ok = true;
  ForEachRunCommand([&](int lineNo, const char* line, const char*, const Command& c) {
    // The walk cannot be stopped from in here, so after the first bad line the remaining ones are
    // ignored and a single box is shown.
    if (!ok) return;
    std::vector<std::string> paths = c.sources;
    paths.push_back(c.first);
    if (!c.second.empty()) paths.push_back(c.second);
    for (const std::string& p : paths) {
      // The test is made on the resolved path, since that is the form the folder list shows as
      // well.
      if (!plat::HasDotName(Resolved(p))) continue;
      std::string where = std::to_string(lineNo) + ": " + line;
      KoralMesgBox(KoralFormat(ApplData.strFail, {where.c_str(), -37}).c_str(), ApplData.strMessage,
                   64);
      ok = false;
      return;
    }
  });
  return ok;
}

// The confirmation names every folder the run will write in, with its real folder.
std::string FolderList() {
  std::vector<std::string> folders;
  ForEachRunCommand([&](int, const char*, const char* opcode, const Command& c) {
    for (const std::string& f : FoldersWritten(opcode, c))
      if (std::find(folders.begin(), folders.end(), f) == folders.end()) folders.push_back(f);
  });
  std::string out;
  // Each folder brings its own leading line break, which lets StartInstall insert the whole block
  // in front of the question's line break.
  for (const std::string& f : folders) out += "\r" + ShownPath(f);
  return out;
}

}  // namespace

// Returns a pointer into ApplData's own item table, or null when no item has this number. With
// duplicates the first one wins.
KoralCTRL* FindLsCntItem(int resid) {
  for (int i = 0; i < ApplData.numofctrl; ++i)
    if (ApplData.ctrlitems[i].resid == resid) return &ApplData.ctrlitems[i];
  return nullptr;
}

int IsCheckLsCntItem(int resid) {
  KoralCTRL* c = FindLsCntItem(resid);
  return c == nullptr ? 0 : c->value;
}

int32_t GetSizeLsCntItem(int resid) {
  KoralCTRL* c = FindLsCntItem(resid);
  return c == nullptr ? 0 : c->isize;
}

// Numbers without an item are ignored, which lets SetupOption sweep whole ranges without knowing
// which items exist.
void SetCheckLsCntItem(int resid, int value) {
  KoralCTRL* c = FindLsCntItem(resid);
  if (c != nullptr) c->value = static_cast<int16_t>(value);
}

// Volumes are numbered from 1, so 0 is free to mean that no volume name begins the path.
int VolumeOfPath(const char* path) {
  for (int i = 1; i <= plat::VolumeCount(); ++i) {
    plat::Volume v;
    if (plat::GetVolume(i, &v) && !v.name.empty() &&
        strncmp(path, v.name.c_str(), v.name.size()) == 0)
      return i;
  }
  return 0;
}

// Applies the install set's resource line. For "Name,CI,2,0,3" the name is dropped, CI gives mode
// 3, the 2 checks item 1302, and the 0 and 3 check items 1000 and 1003. The sizes are worked out
// last because they depend on those checks.
void SetupOption() {
  APPLDATAREC& a = ApplData;
  char value[kTextLen], token[kTextLen];
  GetResString(static_cast<WORD>(2001 + a.fInstSet), value);
  int pos = 0;
  GetOpecode(',', &pos, value, token);
  if (value[pos] == ',') {
    ++pos;
    char rest[kTextLen];
    GetOpecode('\n', &pos, value, rest);
    memcpy(value, rest, kTextLen);
  }
  // Checks left from the previous set are cleared first, since the code below only adds checks.
  for (int i = 0; i < 255; ++i) {
    SetCheckLsCntItem(1300 + i, 0);
    SetCheckLsCntItem(1000 + i, 0);
  }
  pos = 0;
  GetOpecode(',', &pos, value, token);
  a.fInstSetMd = strcmp(token, "SI") == 0   ? 1
                 : strcmp(token, "MI") == 0 ? 2
                 : strcmp(token, "CI") == 0 ? 3
                 : strcmp(token, "SD") == 0 ? 4
                 : strcmp(token, "CD") == 0 ? 5
                                            : 3;
  bool more = value[pos] == ',';
  // Stays -2 when the line has no mode field, and then no item of the 1300 range is checked.
  a.fInstMode = -2;
  if (more) {
    ++pos;
    GetOpecode(',', &pos, value, token);
    a.fInstMode = atoi(token);
    more = value[pos] == ',';
  }
  // A mode of -3 asks for the mode of the found application, so the search must have been done
  // before this call.
  if (a.fInstMode == -3) a.fInstMode = ModeFromApplication();
  if (a.fInstMode == -1) {
    for (int i = 0; i < 255; ++i) SetCheckLsCntItem(1300 + i, 1);
  } else if (a.fInstMode >= 0) {
    SetCheckLsCntItem(1300 + a.fInstMode, 1);
  }
  while (more) {
    ++pos;
    // An empty field ends the option list, even if more fields follow.
    if (GetOpecode(',', &pos, value, token) == 0) break;
    more = value[pos] == ',';
    int n = atoi(token);
    if (n == -1) {
      for (int i = 0; i <= 255; ++i) SetCheckLsCntItem(1000 + i, 1);
      break;
    }
    SetCheckLsCntItem(1000 + n, 1);
  }
  CalcInstSize();
  CalcAvailSize();
}

void CalcInstSize() {
  long sum = 0;
  for (int i = 0; i < ApplData.numofctrl; ++i) {
    const KoralCTRL& c = ApplData.ctrlitems[i];
    bool counted = (c.resid >= 1300 && c.resid <= 1555) || (c.resid >= 1000 && c.resid <= 1255);
    if (counted && c.value) sum += c.isize;
  }
  // The total stops at the top of the 32-bit field, where a larger sum would turn negative when
  // narrowed.
  ApplData.instSize = static_cast<int32_t>(sum > INT32_MAX ? INT32_MAX : sum);
}

void CalcAvailSize() {
  int vol = VolumeOfPath(ApplData.edTextBuff);
  if (vol == 0) vol = 1;
  // Free space is read once per volume. Another call for the same volume keeps the earlier figure
  // unless availDisk has been changed in between.
  if (vol == ApplData.availDisk) return;
  // Kilobytes in a 32-bit field: a volume of 2 TB or more would overflow to a
  // negative figure and refuse every install, so the figure stops at the top.
  uint64_t kb = plat::VolumeFreeBytes(vol) / 1024;
  ApplData.availSize = kb > INT_MAX ? INT_MAX : static_cast<int>(kb);
  ApplData.availDisk = vol;
}

// The default install folder is the application's wherever it was found: when
// the install volume has none, the other volumes are searched in turn, and
// the install folder stays as it was when none has one either.
static void FindOnOtherVolumes() {
  APPLDATAREC& a = ApplData;
  // FindFile takes the volume to search from the install folder text, so that text is overwritten
  // for each try and put back if none succeeds.
  std::string dir = a.edTextBuff;
  int home = VolumeOfPath(a.edTextBuff);
  for (int i = 1; i <= plat::VolumeCount(); ++i) {
    plat::Volume v;
    if (i == home || !plat::GetVolume(i, &v)) continue;
    CopyBounded(a.edTextBuff, kTextLen, v.name + ":");
    if (FindFile()) {
      CopyBounded(a.edTextBuff, kTextLen, a.schPath[a.diridx].p);
      return;
    }
  }
  CopyBounded(a.edTextBuff, kTextLen, dir);
  a.maxdir = 0;
  a.fFindDisk = 0;
}

void PageSetup(int page) {
  APPLDATAREC& a = ApplData;
  // The value 0xFFFF marks the first call. The block runs once, as the page number is stored at
  // the end.
  if (a.mainpage == static_cast<int16_t>(0xFFFF)) {
    a.maxDiskId = -1;
    for (int i = 1; i <= plat::VolumeCount(); ++i) a.maxDiskId = i;
    GeneralSetup();
    if (a.availSize > 0 && FindFile()) {
      CopyBounded(a.edTextBuff, kTextLen, a.schPath[a.diridx].p);
    } else if (a.availSize > 0) {
      FindOnOtherVolumes();
    }
    // Comes after the search because the mode may depend on the found application, and the free
    // space on the folder's volume.
    SetupOption();
  }
  if (page == 0 && !a.fCovrPage) page = 1;
  if (page == 1) {
    a.cmCmntBuff[0] = 0;
    CommentSetup(1, a.fInstSet);
  } else if (page == 2) {
    a.cmCmntBuff[0] = 0;
    // The selected row decides the comment: item 1003 asks for kind 2, number 3, and item 1305 for
    // kind 0, number 5.
    if (a.lsCntItem >= 1000 && a.lsCntItem <= 1255)
      CommentSetup(2, a.lsCntItem - 1000);
    else if (a.lsCntItem >= 1300 && a.lsCntItem <= 1555)
      CommentSetup(0, a.lsCntItem - 1300);
  } else if (page == 3) {
    a.cmCmntBuff[0] = 0;
  }
  // Storing page 3 is what lets WindowTimerStep start working.
  a.mainpage = static_cast<int16_t>(page);
}

void ChangeDisk(int /*direction: only -1, the next volume, is used*/) {
  APPLDATAREC& a = ApplData;
  int cur = VolumeOfPath(a.edTextBuff);
  if (cur == 0) return;
  plat::Volume cv;
  plat::GetVolume(cur, &cv);
  int next = cur + 1;
  // VolumeOfPath matches by the beginning of the name and takes the first hit, so a path on "Disk
  // 2" would lead back to "Disk". Volumes whose names begin with the current one's are therefore
  // passed over.
  for (plat::Volume v;
       plat::GetVolume(next, &v) && strncmp(v.name.c_str(), cv.name.c_str(), cv.name.size()) == 0;)
    ++next;
  plat::Volume nv;
  // Past the last volume the choice wraps round to the first.
  if (!plat::GetVolume(next, &nv)) plat::GetVolume(1, &nv);
  const char* colon = strchr(a.edTextBuff, ':');
  // The part from the first colon on is kept: "Disk A:Apps:Koral" becomes "Disk B:Apps:Koral", and
  // the search below may then replace it with a found folder.
  std::string dir = nv.name + (colon != nullptr ? std::string(colon) : std::string(a.edTextBuff));
  CopyBounded(a.edTextBuff, kTextLen, dir);
  CalcAvailSize();
  a.diridx = 0;
  if (a.availSize > 0 && FindFile()) CopyBounded(a.edTextBuff, kTextLen, a.schPath[0].p);
  SetupOption();
}

int CheckAppDir() {
  APPLDATAREC& a = ApplData;
  std::string path = a.edTextBuff;
  if (!path.empty() && path.back() == ':') path.pop_back();
  bool valid = true;
  for (size_t i = 0; i < path.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    // The second byte of a two-byte character must not be tested as a character by itself.
    if (IsLeadByte(c)) {
      ++i;
      continue;
    }
    // The test for zero is needed because strchr also finds the terminator of its string.
    if (strchr("*?/<>", c) != nullptr && c != 0) valid = false;
  }
  // An install may create the last folder, so just its parent has to exist: "Apps:Koral" is
  // checked as "Apps:". Removal needs the folder itself.
  if (a.fInstSetMd >= 1 && a.fInstSetMd <= 3) {
    size_t c = path.find_last_of(':');
    if (c != std::string::npos) path.resize(c + 1);
  }
  if (valid && a.availSize > 0 && KoralAccess(path.c_str()) == 0) return 1;
  // The box says which folder was looked for, and how to pick another.
  std::string text =
      Message(1033, {ShownPath(path).c_str()}) + "\r" + ChooseFolderHint(a.fLanguage);
  KoralMesgBox(text.c_str(), a.strMessage, 64);
  return 0;
}

int StartInstall() {
  APPLDATAREC& a = ApplData;
  // A count of -1 means no run has been started; any other value turns a second start away.
  if (a.instCounta != -1) return 0;
  CalcInstSize();
  CalcAvailSize();
  bool install = a.fInstSetMd >= 1 && a.fInstSetMd <= 3;
  long need = a.instSize, avail = a.availSize;
  // The free space must exceed the need; an equal figure is refused. Removal skips this test.
  if (install && need >= avail) {
    KoralMesgBox(Message(1014, {need, avail}).c_str(), a.strMessage, 64);
    return 0;
  }
  if (!CheckScriptPaths()) return 0;
  std::string text = Message(install ? 1013 : 1015, {need, avail});
  // The folder list goes before the last line of the message, so the question stays at the bottom.
  // A message of one line gets the list at its end.
  size_t question = text.find_last_of('\r');
  text.insert(question == std::string::npos ? text.size() : question, FolderList());
  if (KoralMesgBox(text.c_str(), a.strMessage, 65) != kIdOk) return 0;
  // DoInstall counts up before it works, so the first command has number 1.
  a.instCounta = 0;
  a.nowDiskID = 0;
  a.maxCounta = GetCommandNum();
  a.cmLineOfst = install ? a.cmScptOfst[0] : a.cmScptOfst[1];
  return 1;
}

int INInstallFin() {
  APPLDATAREC& a = ApplData;
  // Edited CONF or AUTO files take precedence over WINI and WSYS, and the plain closing messages
  // are used when none of the four flags is set.
  int id = (a.fEditCONF || a.fEditAUTO)               ? 1029
           : (a.fEditWINI || a.fEditWSYS)             ? 1028
           : (a.fInstSetMd >= 1 && a.fInstSetMd <= 3) ? 1040
                                                      : 1041;
  return KoralMesgBox(Message(id, {}).c_str(), a.strMessage, 64);
}

int DoInstall() {
  APPLDATAREC& a = ApplData;
  ++a.instCounta;
  // Marks a step in progress, so that a timer call arriving before it is done starts no second
  // command. Each return below has to clear it, or the run would stand still.
  a.cmfPose = 1;
  // The end is decided by the count: with 12 commands the 13th step shows the closing message and
  // returns -1.
  if (a.instCounta > a.maxCounta) {
    INInstallFin();
    a.cmfPose = 0;
    return -1;
  }
  std::string label = "#", comment;
  if (a.cmLineOfst == -1) {
    a.cmfPose = 0;
    return 0;
  }
  DrawPercent();
  int prevDisk = a.nowDiskID;
  a.nowDiskID = GetNowDisk(a.instCounta);
  char line[kTextLen], token[kTextLen];
  for (;;) {
    int n = GetSentence(&a.cmLineOfst, line);
    // At the end of the section the step does nothing but count; the following steps lead to the
    // closing message.
    if (n < 0 || line[0] == '[') {
      a.cmfPose = 0;
      return 0;
    }
    a.cmLineOfst += n + 1;
    int pos = 0;
    if (GetOpecode(' ', &pos, line, token) == 0) continue;
    // A disk line is not a command. Its label and comment are kept for the command found next in
    // this same step.
    if (token[0] == ':') {
      char l[kTextLen], c[kTextLen];
      ReadDiskLine(line, l, c);
      if (l[0] != 0) label = l;
      comment = c;
      continue;
    }
    if (!IsKnownOpcode(token)) continue;
    int suffix;
    uint32_t sw = GetCmdSwitch(line, &suffix);
    if (IsSkip(static_cast<int16_t>(sw >> 16), static_cast<int16_t>(sw & 0xFFFF))) continue;
    // The comment changes with the disk, and is also shown for the very first command.
    if ((a.nowDiskID != prevDisk || a.instCounta == 1) && !comment.empty()) {
      CopyBounded(a.cmCmntBuff, kTextLen, comment);
      SetCmCmntBuff();
    }
    if (a.nowDiskID != prevDisk && !CheckDisk(label)) {
      gRunAborted = true;
      a.cmfPose = 0;
      return -1;
    }
    if (line[pos] != 0) ++pos;
    if (line[pos] == ' ') ++pos;
    // The script offset already lies behind this line, so the next step goes on with the following
    // one.
    int r = Execute(token, ReadCommand(token, line, pos));
    a.cmfPose = 0;
    if (r != 0) gRunAborted = true;
    return r;
  }
}

// Returns true once the run is over, whether it finished or was broken off.
bool WindowTimerStep(uint32_t nowTicks) {
  APPLDATAREC& a = ApplData;
  if (a.mainpage != 3 || a.cmfPose || nowTicks - a.lastTicks < 31) return false;
  // Stored before the command runs, so the interval is measured from the start of one step to the
  // start of the next.
  a.lastTicks = nowTicks;
  return DoInstall() != 0;
}
