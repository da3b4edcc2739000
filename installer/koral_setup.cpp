// Loading the install script: language, sets, modes, options, comments, and
// the counting of the commands of a run.
#include <cstdlib>
#include <cstring>
#include <string>

#include "koral_prot.h"
#include "platform/platform.h"
#include "univstr.h"

namespace {

// Cuts the source to size - 1 bytes and terminates it; size must be at least 1.
void CopyBounded(char* dst, size_t size, const char* src) {
  size_t n = strnlen(src, size - 1);
  memcpy(dst, src, n);
  dst[n] = 0;
}

bool ReadScriptFile(const std::string& posix) {
  std::string bytes;
  if (!plat::ReadFileBytes(posix, kScriptMax, &bytes)) return false;
  // The extra byte holds a NUL that iniFileLn does not count. The old script is replaced only
  // after the read has succeeded.
  auto buf = std::make_unique<char[]>(bytes.size() + 1);
  memcpy(buf.get(), bytes.data(), bytes.size());
  buf[bytes.size()] = 0;
  ApplData.iniFileBf = std::move(buf);
  ApplData.iniFileLn = static_cast<int32_t>(bytes.size());
  return true;
}

// Reads lines from the offset to one equal to "[GENERAL]"; true when found.
bool SeekGeneral(int* offset) {
  char line[kTextLen];
  int n;
  while ((n = GetSentence(offset, line)) >= 0) {
    *offset += n + 1;
    // The offset has already been moved, so it points at the line after the heading.
    if (strcmp(line, "[GENERAL]") == 0) return true;
  }
  return false;
}

// Skips blanks and stops at the first character that is no digit, so "12K" gives 12. The limit
// lets through at most nine digits, which an int holds.
int LeadingNumber(const char* s) {
  while (*s == ' ' || *s == '\t') ++s;
  long v = 0;
  while (*s >= '0' && *s <= '9' && v < 100000000) v = v * 10 + (*s++ - '0');
  return static_cast<int>(v);
}

// INSTALLMODE n or OPTION n: "title [, size]".
void AddListItem(int number, const char* line, int offset, int ctype) {
  char title[kTextLen], sizeText[kTextLen];
  GetOpecode(',', &offset, line, title);
  // An item without a title is dropped before it can affect the highest number or the default
  // mode.
  if (title[0] == 0) return;
  int size = 0;
  if (line[offset] == ',') {
    ++offset;
    GetOpecode(',', &offset, line, sizeText);
    size = LeadingNumber(sizeText);
  }
  APPLDATAREC& a = ApplData;
  if (ctype == 2) {
    if (number > a.maxModeId) a.maxModeId = number;
    // The first mode in the script becomes the default one.
    if (a.fInstMode == -1) a.fInstMode = number;
  } else {
    if (number > a.maxOptnId) a.maxOptnId = number;
  }
  // Numbers end at 255, so options take 1000 to 1255 and modes 1300 to 1555 and never meet. IsSkip
  // builds the same IDs.
  WORD resid = static_cast<WORD>((ctype == 2 ? 1300 : 1000) + number);
  if (ctype == 1 && a.lsCntItem == -1) a.lsCntItem = resid;
  // The first item of a number wins; repeats and items beyond the table are dropped.
  if (FindLsCntItem(resid) != nullptr || a.numofctrl >= kMaxCtrl) return;
  KoralCTRL& item = a.ctrlitems[a.numofctrl++];
  item = KoralCTRL{};
  item.resid = resid;
  item.value = 0;
  item.ctype = static_cast<int16_t>(ctype);
  item.isize = size;
  item.hctrl = nullptr;
  CopyBounded(item.title, sizeof item.title, title);
}

}  // namespace

void InitFileBuff() {
  APPLDATAREC& a = ApplData;
  // The LANGUAGE line itself is read under language 0, which also stays when no script or no such
  // line is found.
  a.fLanguage = 0;
  a.iniFileBf.reset();
  a.iniFileLn = 0;
  a.cmLineOfst = 0;
  std::string base = plat::BaseFolderPosix();
  // SETUP.INI is tried only when KORALSET.INI cannot be read.
  if (!ReadScriptFile(base + "/KORALSET.INI") && !ReadScriptFile(base + "/SETUP.INI")) return;
  int offset = 0;
  if (!SeekGeneral(&offset)) return;
  char line[kTextLen], key[kTextLen], value[kTextLen];
  int n;
  while ((n = GetSentence(&offset, line)) >= 0) {
    offset += n + 1;
    // Only the unbroken block under [GENERAL] is searched; a blank line or the next heading ends
    // it.
    if (line[0] == 0 || line[0] == '[') return;
    int pos = 0;
    GetOpecode('=', &pos, line, key);
    if (strcmp(key, "LANGUAGE") != 0) continue;
    if (line[pos] != 0) ++pos;
    // A line holds no newline, so this separator takes everything that is left.
    GetOpecode('\n', &pos, line, value);
    if (strcmp(value, "ENGLISH") == 0)
      a.fLanguage = 100;
    else if (strcmp(value, "KOREAN") == 0)
      a.fLanguage = 500;
    else
      a.fLanguage = 0;
    return;
  }
}

// Reads the script once from [GENERAL] to its end, filling the sets, modes, options and settings
// and noting where the script sections and comments begin. InitSetup must have run before it,
// since it loads the buffer and empties the tables filled here.
void GeneralSetup() {
  APPLDATAREC& a = ApplData;
  a.cmLineOfst = 0;
  a.maxModeId = a.maxOptnId = a.fInstMode = a.lsCntItem = -1;
  a.cmScptOfst[0] = a.cmScptOfst[1] = -1;
  char installDir[kTextLen];
  int p0 = 0;
  // The default folder is the startup volume; an INSTALLDIR line with a value replaces it.
  GetOpecode(',', &p0, "$R:", installDir);
  if (!SeekGeneral(&a.cmLineOfst)) return;
  int k = 0;
  char line[kTextLen], key[kTextLen], value[kTextLen];
  int n;
  for (;;) {
    // Kept because CommentSetup has to read a comment's line again from its start.
    int lineStart = a.cmLineOfst;
    n = GetSentence(&a.cmLineOfst, line);
    if (n < 0) break;
    a.cmLineOfst += n + 1;
    // Blank lines and headings do not end this pass. The first heading of each script is
    // remembered by the offset of the line after it, and later ones are ignored.
    if (line[0] == 0 || line[0] == '[') {
      if (strcmp(line, "[INSTALL-SCRIPT]") == 0 && a.cmScptOfst[0] == -1)
        a.cmScptOfst[0] = a.cmLineOfst;
      if (strcmp(line, "[DELETE-SCRIPT]") == 0 && a.cmScptOfst[1] == -1)
        a.cmScptOfst[1] = a.cmLineOfst;
      continue;
    }
    int pos = 0;
    if (GetOpecode('=', &pos, line, key) == 0) continue;
    if (line[pos] != 0) ++pos;
    int num = 0;
    if (GetInstOption(key, "INSTALLSET", &num)) {
      int vpos = pos;
      GetOpecode('\n', &vpos, line, value);
      if (value[0] != 0 && a.numofiset < kMaxIset) {
        // Sets are numbered in the order they appear, not by the number in their key: an
        // INSTALLSET5 that comes first gets string 2001.
        ++k;
        AddSetString(static_cast<WORD>(2000 + k), value);
        a.isetitems[a.numofiset++].resid = static_cast<WORD>(2000 + k);
      }
    } else if (GetInstOption(key, "INSTALLMODE", &num)) {
      AddListItem(num, line, pos, 2);
    } else if (GetInstOption(key, "OPTION", &num)) {
      AddListItem(num, line, pos, 1);
    } else if (strcmp(key, "INSTALLDIR") == 0) {
      int vpos = pos;
      // Quotes let the folder name contain commas; without them the first comma ends it.
      if (line[vpos] == '"') {
        ++vpos;
        GetOpecode('"', &vpos, line, value);
      } else {
        GetOpecode(',', &vpos, line, value);
      }
      if (value[0] != 0) CopyBounded(installDir, sizeof installDir, value);
    } else if (strcmp(key, "SEARCHKEY") == 0) {
      int vpos = pos;
      GetOpecode('\n', &vpos, line, value);
      if (value[0] != 0) CopyBounded(a.schKeys, sizeof a.schKeys, value);
    } else if (strcmp(key, "COVERPAGE") == 0) {
      int vpos = pos;
      GetOpecode('\n', &vpos, line, value);
      a.fCovrPage = strcmp(value, "TRUE") == 0 ? 1 : 0;
    } else {
      // Only the first line of each kind is noted; CommentSetup searches onwards from it.
      static const char* const kComments[3] = {"MCOMMENT", "SCOMMENT", "OCOMMENT"};
      for (int kind = 0; kind < 3; ++kind)
        if (GetInstOption(key, kComments[kind], &num) && a.cmCmntOfst[kind] == -1)
          a.cmCmntOfst[kind] = lineStart;
    }
  }
  if (installDir[0] != 0) CopyBounded(a.edTextBuff, sizeof a.edTextBuff, installDir);
  SetupOption();
}

// Puts the comment for the given entry into cmCmntBuff. The search starts at the first comment of
// the kind and ends at a blank line or heading; when nothing matches, the buffer keeps its former
// text.
void CommentSetup(int kind, int index) {
  static const char* const kComments[3] = {"MCOMMENT", "SCOMMENT", "OCOMMENT"};
  APPLDATAREC& a = ApplData;
  if (kind < 0 || kind > 2 || a.cmCmntOfst[kind] == -1) return;
  a.cmLineOfst = a.cmCmntOfst[kind];
  char line[kTextLen], key[kTextLen], value[kTextLen];
  int count = 0;
  int n;
  while ((n = GetSentence(&a.cmLineOfst, line)) >= 0) {
    a.cmLineOfst += n + 1;
    if (line[0] == 0 || line[0] == '[') return;
    int pos = 0;
    GetOpecode('=', &pos, line, key);
    int num = 0;
    if (!GetInstOption(key, kComments[kind], &num)) continue;
    // Set comments go by position from 0, as the sets do, so index 0 takes the first SCOMMENT
    // whatever its number. Mode and option comments go by the number in the key.
    bool match = kind == 1 ? count == index : num == index;
    ++count;
    if (!match) continue;
    if (line[pos] != 0) ++pos;
    GetOpecode(',', &pos, line, value);
    if (value[0] == 0) continue;
    CopyBounded(a.cmCmntBuff, sizeof a.cmCmntBuff, value);
    return;
  }
}

// Returns 1 when a command is to be left out. A negative number sets no condition; with mode 2 and
// option 3, both items 1302 and 1003 must be checked for the command to run.
int IsSkip(int16_t mode, int16_t option) {
  if (mode >= 0 && !IsCheckLsCntItem(1300 + mode)) return 1;
  if (option < 0) return 0;
  return IsCheckLsCntItem(1000 + option) ? 0 : 1;
}

bool IsKnownOpcode(const char* op) {
  static const char* const kOps[] = {
      "MKDIR",     "FLMOVE",       "FLCOPY",      "LZCOPY",      "XFLCOPY", "XLZCOPY", "MERGE",
      "SNDPRG",    "SETATTRIBUTE", "WINEXEC",     "WINEXECSYNC", "ADDCONF", "ADDAUTO", "ADDPATH",
      "ADDWSYS",   "ADDWINI",      "ADDINIT",     "RMDIR",       "REMOVE",  "XREMOVE", "DELCONF",
      "DELAUTO",   "DELPATH",      "DELWSYS",     "DELWINI",     "DELINIT", "REGOPEN", "REGCLOSE",
      "REGCREATE", "REGDELETE",    "REGSETVALDW", "REGSETVALSZ"};
  for (const char* k : kOps)
    if (strcmp(op, k) == 0) return true;
  return false;
}

// Splits ":DISK1 Second disk" into the label "DISK1" and the comment "Second disk". A first word
// without a colon gives an empty label.
void ReadDiskLine(const char* line, char label[kTextLen], char comment[kTextLen]) {
  int pos = 0;
  char token[kTextLen];
  GetOpecode(' ', &pos, line, token);
  CopyBounded(label, kTextLen, token[0] == ':' ? token + 1 : "");
  if (line[pos] != 0) ++pos;
  GetOpecode('\n', &pos, line, comment);
}

// Counts the commands that will run under the present choices, per disk and in total. Two
// commands, then ":A" with three and ":B" with four, give the table 2, 3, 4, a maxDiskID of 2 and
// the result 9. The counts hold only while the checked items stay the same.
int GetCommandNum() {
  APPLDATAREC& a = ApplData;
  // Set modes 1 to 3 run the install script, all others the delete script.
  int section = (a.fInstSetMd >= 1 && a.fInstSetMd <= 3) ? a.cmScptOfst[0] : a.cmScptOfst[1];
  memset(a.cmdInDisk, 0, sizeof a.cmdInDisk);
  a.maxDiskID = 0;
  if (section == -1) return 0;
  // Equal start values keep commands ahead of the first disk line from closing an entry; they are
  // carried into entry 0, which is 0 when there are none.
  std::string cur = "#", prev = "#";
  int idx = 0, carried = 0, pending = 0;
  auto close = [&]() {
    if (idx >= kMaxDisk - 1) return;  // beyond the table the last section takes the rest
    a.cmdInDisk[idx++] = carried;
    carried = 0;
    prev = cur;
  };
  a.cmLineOfst = section;
  char line[kTextLen], token[kTextLen];
  int n;
  while ((n = GetSentence(&a.cmLineOfst, line)) >= 0) {
    if (line[0] == '[') break;
    a.cmLineOfst += n + 1;
    int pos = 0;
    if (GetOpecode(' ', &pos, line, token) == 0) continue;
    if (token[0] == ':') {
      char label[kTextLen], comment[kTextLen];
      ReadDiskLine(line, label, comment);
      if (label[0] == 0) continue;
      // An entry is closed only once the new disk has a command to run, so a disk with none gets
      // no entry. Two sections in a row with the same label are counted as one.
      if (pending > 0 && cur != prev) close();
      carried += pending;
      pending = 0;
      cur = label;
      continue;
    }
    if (!IsKnownOpcode(token)) continue;
    int suffix;
    uint32_t sw = GetCmdSwitch(line, &suffix);
    if (IsSkip(static_cast<int16_t>(sw >> 16), static_cast<int16_t>(sw & 0xFFFF))) continue;
    ++pending;
  }
  // The last section has no disk line after it, so the same test is made once more here.
  if (pending > 0 && cur != prev) close();
  a.cmdInDisk[idx] = carried + pending;
  a.maxDiskID = idx;
  int sum = 0;
  for (int i = 0; i <= idx; ++i) sum += a.cmdInDisk[i];
  return sum;
}

// Finds the disk of the n-th command, counted from 1, by adding up the table. With 2, 3, 4,
// command 2 is on disk 0, command 3 on disk 1 and command 6 on disk 2; a number past the total
// gives 0.
int GetNowDisk(int n) {
  int sum = 0;
  for (int i = 0; i <= ApplData.maxDiskID && i < kMaxDisk; ++i) {
    sum += ApplData.cmdInDisk[i];
    if (sum >= n) return i;
  }
  return 0;
}

// With the buffer gone, GetSentence returns -1 at once and the script readers find nothing.
void DeleteFileBuff() {
  ApplData.iniFileBf.reset();
  ApplData.iniFileLn = 0;
}

void InitSetup() {
  APPLDATAREC& a = ApplData;
  // The script is found beside the program before its language is known; the
  // base folder's colon path is made after, in the script's encoding.
  InitFileBuff();
  plat::SetNameEncoding(a.fLanguage);
  // A path that is already set is kept, so a second start-up does not work it out again.
  if (a.sysPath[0] == 0) {
    char path[kTextLen];
    PathNameFromDirID(plat::BaseFolderPosix().c_str(), path);
    std::string s = path;
    // Cuts the path at the application bundle: "Disk:Apps:Installer.app:Contents:" becomes
    // "Disk:Apps". The loop after it drops trailing colons but spares the one that ends a bare
    // volume name.
    size_t cut = s.find(":Installer.app:");
    if (cut != std::string::npos) s.resize(cut);
    while (!s.empty() && s.back() == ':' && s.find(':') != s.size() - 1) s.pop_back();
    CopyBounded(a.sysPath, sizeof a.sysPath, s.c_str());
  }
  // The order must follow the string numbers: the fields take 303 to 317 above the language
  // number, so strOk1 is string 403 in English.
  char* fields[] = {a.strOk1,   a.strCancel1, a.strAbort1, a.strMessage, a.strAbort,
                    a.strBreak, a.strRetry,   a.strIgnore, a.strYes,     a.strNo,
                    a.strOk2,   a.strCancel2, a.strAllOk,  a.strOk3,     a.strChdir};
  for (int i = 0; i < 15; ++i) {
    long len = KoralLoadString(a.fLanguage + 303 + i, fields[i], 16);
    fields[i][len] = 0;
  }
  long len = KoralLoadString(a.fLanguage + 318, a.strFail, 64);
  a.strFail[len] = 0;
  a.mainpage = static_cast<int16_t>(0xFFFF);
  // Emptied first, or a second start-up would add the same strings again.
  a.hStrList.clear();
  a.hStrSize = 0;
  for (WORD id = 101; id <= 106; ++id) AddResString(id);
  for (WORD id = 1001; id <= 1049; ++id) AddResString(id);
  a.schKeys[0] = 0;
  for (KoralPATH& p : a.schPath) {
    p.p[0] = 0;
    memset(p.version, 0, sizeof p.version);
    p.country = 0;
  }
  a.edTextBuff[0] = a.cmCmntBuff[0] = a.cmLineMesg[0] = 0;
  a.simMsgText[0] = a.simMsgTitle[0] = 0;
  a.simMsgStyle = 0;
  a.instCounta = -1;
  a.maxCounta = 0;
  a.fInstallAll = a.fEditCONF = a.fEditAUTO = a.fEditWINI = a.fEditWSYS = 0;
  a.cmfPose = a.cmfProcess = 0;
  a.cmLineOfst = 0;
  // -1 marks a place not found yet, because 0 is a valid offset.
  for (int& o : a.cmCmntOfst) o = -1;
  for (int& o : a.cmScptOfst) o = -1;
  memset(a.cmdInDisk, 0, sizeof a.cmdInDisk);
  a.maxDiskID = a.nowDiskID = 0;
  a.fInstSet = a.fInstSetMd = 0;
  a.fInstMode = -1;
  a.fCovrPage = a.fFindDisk = 0;
  a.lsCntItem = -1;
  a.lsNumOfOp = 0;
  a.maxModeId = a.maxOptnId = a.maxDiskId = -1;
  a.availDisk = -1;
  a.diridx = a.maxdir = 0;
  // A second start-up must not add the sets and items again.
  a.numofiset = a.numofctrl = 0;
  a.fonosx = 1;  // the system is newer than 10.0 in every sense that mattered
  // The page is set up last, when the fields above have their start values.
  PageSetup(0);
}
