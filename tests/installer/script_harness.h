// Reads a script given as bytes through every reader of the loader, the way
// the installer does after start-up (no file commands run). Used by the fuzz
// target and by the bad-input test.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "koral_prot.h"

inline void ReadScriptBytes(const uint8_t* data, size_t size) {
  ResetApplData();
  // The first byte picks the language so that every lead-byte rule is reached.
  static const int kLanguages[3] = {0, 100, 500};
  ApplData.fLanguage = size > 0 ? kLanguages[data[0] % 3] : 0;
  size_t n = size > static_cast<size_t>(kScriptMax) ? static_cast<size_t>(kScriptMax) : size;
  auto buf = std::make_unique<char[]>(n + 1);
  if (n > 0) memcpy(buf.get(), data, n);
  buf[n] = 0;
  ApplData.iniFileBf = std::move(buf);
  ApplData.iniFileLn = static_cast<int32_t>(n);
  strcpy(ApplData.sysPath, "Fuzz:base");
  GeneralSetup();
  for (int kind = 0; kind < 3; ++kind)
    for (int index = 0; index < 4; ++index) CommentSetup(kind, index);
  for (int md : {1, 4}) {
    ApplData.fInstSetMd = md;
    int count = GetCommandNum();
    for (int i = 0; i <= count + 1; ++i) GetNowDisk(i);
  }
  int offset = 0;
  char line[kTextLen], token[kTextLen], label[kTextLen], comment[kTextLen];
  int len;
  while ((len = GetSentence(&offset, line)) >= 0) {
    offset += len + 1;
    int suffix;
    GetCmdSwitch(line, &suffix);
    ReadDiskLine(line, label, comment);
    for (char sep : {' ', ',', '=', '"', '\n'}) {
      int pos = 0;
      while (line[pos] != 0) {
        int before = pos;
        GetOpecode(sep, &pos, line, token);
        if (line[pos] != 0) ++pos;
        if (pos == before) break;
      }
    }
    int number;
    GetInstOption(token, "OPTION", &number);
  }
  DeleteFileBuff();
}
