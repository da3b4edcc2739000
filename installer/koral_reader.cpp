// The line and token readers of the install script.
#include <cstdlib>
#include <cstring>
#include <string>

#include "koral_prot.h"
#include "platform/platform.h"

// The answer follows fLanguage, so the language must be set before double-byte text is read.
// Languages other than 0 and 500, such as 100, have no lead bytes.
bool IsLeadByte(unsigned char c) {
  if (ApplData.fLanguage == 0) return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
  if (ApplData.fLanguage == 500) return c >= 0x81 && c <= 0xFE;
  return false;
}

// Returns the bytes consumed, not the length stored, and leaves the offset alone; the caller adds
// the result plus 1 to pass the newline. "MKDIR" ended by CR LF stores 5 characters and returns 6,
// so the offset moves by 7. An empty line gives 0 and the end of the script -1.
int GetSentence(int* offset, char line[kTextLen]) {
  line[0] = 0;
  const char* buf = ApplData.iniFileBf.get();
  const int end = ApplData.iniFileLn;
  if (buf == nullptr || *offset < 0 || *offset >= end) return -1;
  int pos = *offset;
  int n = 0;
  // Characters beyond the buffer are dropped while pos runs on, so an overlong line is still
  // consumed whole.
  auto store = [&](char c) {
    if (n < kTextLen - 1) line[n++] = c;
  };
  while (pos < end && buf[pos] != '\n') {
    unsigned char c = static_cast<unsigned char>(buf[pos]);
    // A lead byte at the very end has no partner; it is read as one byte.
    if (IsLeadByte(c) && pos + 1 < end) {
      char second = buf[pos + 1];
      store(static_cast<char>(c));
      store(second);
      // Doubled so that the token reader takes it as a literal byte.
      if (second == '\\' || second == '$') store(second);
      pos += 2;
      continue;
    }
    if (c != '\r') store(static_cast<char>(c));
    pos += 1;
  }
  line[n] = 0;
  return pos - *offset;
}

namespace {

// The colon path of a folder variable, without a trailing ":"; empty when the
// folder cannot be found.
std::string FolderVariable(char letter) {
  std::string path;
  // Keeps the text up to the first colon: "Disk:Apps:" gives "Disk:".
  auto volumePart = [](const std::string& p) {
    size_t c = p.find(':');
    return c == std::string::npos ? p : p.substr(0, c + 1);
  };
  switch (letter) {
    case 'A':
      path = ApplData.edTextBuff;
      break;
    case 'I':
      path = volumePart(ApplData.edTextBuff);
      break;
    default: {
      // R has no folder of its own: it looks up the folder of S and keeps only the volume.
      char lookup = letter == 'R' ? 'S' : letter;
      std::string posix = plat::FolderForLetter(lookup, lookup != 'E');
      char colon[kTextLen] = "";
      if (!posix.empty()) PathNameFromDirID(posix.c_str(), colon);
      path = colon;
      if (letter == 'R') path = volumePart(path);
      // The startup volume is volume 1 when the system folder lies on none of
      // the volumes (a volume table of test folders).
      plat::Volume v;
      if (letter == 'R' && path.empty() && plat::GetVolume(1, &v)) path = v.name + ":";
      break;
    }
  }
  if (strchr("UWMCEFN", letter) != nullptr) ApplData.fEditWSYS = 1;
  while (!path.empty() && path.back() == ':') path.pop_back();
  return path;
}

bool IsFolderLetter(char c) {
  return c != 0 && strchr("AISRDTZPUWMCEFNYX", c) != nullptr;
}

}  // namespace

// Copies characters up to the separator, resolving "\" and "$" pairs, and returns the token's
// length. The offset is left on the separator or at the line's end, so a caller must step over the
// separator before reading the next token.
int GetOpecode(char separator, int* offset, const char* line, char token[kTextLen]) {
  token[0] = 0;
  int len = static_cast<int>(strnlen(line, kTextLen));
  if (*offset < 0) *offset = 0;
  if (*offset > len) *offset = len;
  int pos = *offset;
  int n = 0;
  char prev = 0;  // 0: none
  bool prevStored = false;
  auto append = [&](char c) {
    if (n >= kTextLen - 1) return false;
    token[n++] = c;
    return true;
  };
  for (; pos < len; ++pos) {
    char c = line[pos];
    // A protected character cannot end the token: with a comma as separator, "a\,b" is read whole
    // and gives "a,b".
    bool isProtected = (prev == '\\' && c != 0 && strchr("0abfnrtv,.\\?'\"", c) != nullptr) ||
                       (prev == '$' && c != 0 && strchr("AISRDTEPUWMCEFNYX", c) != nullptr);
    if (!isProtected && c == separator) break;
    // An escape character is stored like any other at first and taken back when its partner
    // arrives; as the last character of a line it stays.
    if (prev != '\\' && prev != '$') {
      prevStored = append(c);
      prev = c;
      continue;
    }
    // The escape character was appended; the pair becomes what it stands for.
    if (prevStored) --n;
    if (prev == '\\') {
      switch (c) {
        case 'n':
        case 'r':
          append(13);
          break;
        case 'a':
          append(7);
          break;
        case 'b':
          append(8);
          break;
        case 't':
          append(9);
          break;
        case 'v':
          append(11);
          break;
        case 'f':
          append(12);
          break;
        case '0':
          // The NUL lands inside the token, so the returned length can exceed what strlen sees.
          append(0);
          break;
        case '\\':
        case '?':
        case '\'':
        case '"':
        case ',':
        case '.':
          append(c);
          break;
        default:
          break;  // both disappear
      }
    } else if (c == '$') {
      append('$');
    } else if (IsFolderLetter(c)) {
      // The folder comes without its last colon, so the script writes it: on a volume named Disk,
      // "$R:" becomes "Disk:".
      for (char f : FolderVariable(c)) append(f);
    }
    // The result of a pair starts no new pair: two backslashes and an n give a backslash and an n.
    prev = 0;
  }
  token[n] = 0;
  *offset = pos;
  return n;
}

// Matches a name followed by one to four more characters and reads them as a number from 0 to 255.
// "OPTION12" gives 12, while a bare "OPTION" and "OPTION300" fail.
int GetInstOption(const char* key, const char* name, int* number) {
  *number = 0;
  size_t klen = strnlen(key, 20);
  size_t nlen = strlen(name);
  if (klen >= 20 || klen < nlen + 1 || klen > nlen + 4 || strncmp(key, name, nlen) != 0) return 0;
  char rest[8] = {0};
  memcpy(rest, key + nlen, klen - nlen);
  // atoi-like: leading blanks and a sign, then the leading digits.
  const char* p = rest;
  while (*p == ' ' || *p == '\t') ++p;
  bool neg = false;
  if (*p == '+' || *p == '-') neg = *p++ == '-';
  int v = 0;
  while (*p >= '0' && *p <= '9') v = v * 10 + (*p++ - '0');
  if (neg) v = -v;
  if (v < 0 || v > 255) return 0;
  *number = v;
  return 1;
}

// Reads up to two numbers backwards from the end of the line; the last goes to the low half, the
// one before it to the high half. "MKDIR Foo 2 3" gives 0x00020003 with a suffix of 3 characters.
// GetCommandNum takes the high half as the mode and the low half as the option.
uint32_t GetCmdSwitch(const char* line, int* suffixLength) {
  int len = static_cast<int>(strnlen(line, kTextLen));
  *suffixLength = 0;
  if (len == 0) return 0xFFFFFFFFu;
  int slot[2] = {0, 0};
  int mult[2] = {1, 1};
  int s = 0;
  int i = len - 1;
  for (; i >= 0; --i) {
    char c = line[i];
    if (c >= '0' && c <= '9') {
      // A digit before a minus sign means the text is part of a name, as in "1-2", and not a
      // switch.
      if (slot[s] < 0) {
        slot[s] = -2;
        if (s == 0) slot[1] = -2;
        break;
      }
      if (mult[s] <= 100000) {  // more digits than a switch has cannot overflow
        slot[s] += (c - '0') * mult[s];
        mult[s] *= 10;
      } else {
        slot[s] = 0x7FFF;
      }
    } else if (c == '-') {
      slot[s] = -slot[s];
    } else if (c == ' ') {
      if (s == 0) {
        s = 1;
      } else {
        break;
      }
    } else {
      // Other text ends the scan and marks its slot as -2, no switch. "MKDIR Foo 5" gives option 5
      // and mode -2; a line ending in a letter gives -2 for both.
      slot[s] = -2;
      if (s == 0) slot[1] = -2;
      break;
    }
  }
  *suffixLength = len - 1 - i;
  if (slot[0] == -2 && slot[1] != -2) std::swap(slot[0], slot[1]);
  return (static_cast<uint32_t>(static_cast<uint16_t>(slot[1])) << 16) |
         static_cast<uint16_t>(slot[0]);
}

// Returns the first position of part within the first 255 bytes of text, or -1. An empty part is
// found at 0 unless text is empty too.
int CStrIdxStr(const char* text, const char* part) {
  size_t plen = strnlen(part, 255);
  for (int i = 0; i < 255; ++i) {
    if (text[i] == 0) return -1;
    if (strncmp(text + i, part, plen) == 0) return i;
  }
  return -1;
}

void PathNameFromDirID(const char* posixFolder, char path[kTextLen]) {
  path[0] = 0;
  std::string colon;
  if (!plat::PosixToColon(posixFolder, &colon)) return;
  if (colon.back() != ':') colon.push_back(':');
  // A path that does not fit is refused, not cut, so the caller sees an empty path and never a
  // wrong folder.
  if (colon.size() >= kTextLen) return;
  memcpy(path, colon.c_str(), colon.size() + 1);
}
