// Scripts of any bytes are read without a crash or an overrun (the sanitizer
// build runs this too); the results that the rules fix are checked.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "script_harness.h"
#include "test_volumes.h"

namespace {

void Read(const std::string& s) {
  ReadScriptBytes(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

TEST(BadInput, NastyScriptsAreReadSafely) {
  TempVolumes vols{"Fuzz"};
  // HOME lies in the temporary volume, so a path taken from it stays out of the real home folder.
  setenv("HOME", vols.Dir("Fuzz").c_str(), 1);
  std::string longLine = "[GENERAL]\nINSTALLSET1=" + std::string(5000, 'A') + "\n";
  std::string deep = "[GENERAL]\nINSTALLDIR=" + std::string(600, 'x') + "\n";
  // This adds 160 times $A after a folder name of 600 characters; expanded in full, the $A alone
  // would make 96,000 characters from a short script.
  for (int i = 0; i < 40; ++i) deep += "$A$A$A$A$I$R";
  const std::string cases[] = {
      "",
      std::string("\0\0\0\xff\xfe", 5),
      "no general section\nOPTION1=x\n",
      longLine,
      deep,
      "[GENERAL]\nOPTION999=x,1\nOPTION-5=y\nINSTALLMODE300=z\nOCOMMENT77777=c\n",
      "[GENERAL]\nINSTALLSET1=a\\\n[INSTALL-SCRIPT]\nMKDIR abc\\\nFLCOPY x$\n",
      "[GENERAL]\nINSTALLSET1=a,CI,-3,-1\n[INSTALL-SCRIPT]\n" + std::string(3000, ':') + "\n",
      std::string(40000, '\x81'),
      "[GENERAL]\n[INSTALL-SCRIPT]\nMKDIR 99999999999999999999 -99999999\n",
  };
  for (const std::string& c : cases) Read(c);
  // Random bytes around the script's own tokens.
  std::mt19937 rng(12345);
  // In Shift-JIS the byte 0x82 begins a two-byte character, and here any token, or the end of the
  // script, can follow it.
  const char* words[] = {"[GENERAL]\n", "[INSTALL-SCRIPT]\n",
                         "OPTION",      "INSTALLSET",
                         "=",           ",",
                         "\\",          "$",
                         "\"",          ":",
                         " ",           "\n",
                         "MKDIR ",      "SCOMMENT1=",
                         "\x82",        "\xB0"};
  // The generator has a fixed seed, so the 300 scripts are the same on each run and a crash can be
  // repeated. A script has 0 to 199 parts, about a third of them raw bytes and the rest tokens.
  for (int round = 0; round < 300; ++round) {
    std::string s;
    int parts = static_cast<int>(rng() % 200);
    for (int p = 0; p < parts; ++p) {
      if (rng() % 3 == 0)
        s.push_back(static_cast<char>(rng() & 0xFF));
      else
        s += words[rng() % std::size(words)];
    }
    Read(s);
  }
  // Getting here is the whole check; the results of the reads are not compared with anything.
  SUCCEED();
}

TEST(BadInput, LimitsHold) {
  TempVolumes vols{"Fuzz"};
  std::string s = "[GENERAL]\nLANGUAGE=ENGLISH\n";
  for (int i = 0; i < 150; ++i) s += "INSTALLSET" + std::to_string(i % 200) + "=set,CI\n";
  // Sets and options both run from 0 to 149, fifty more than the record keeps of each.
  for (int i = 0; i < 150; ++i) s += "OPTION" + std::to_string(i) + "=o\n";
  ResetApplData();
  auto buf = std::make_unique<char[]>(s.size() + 1);
  memcpy(buf.get(), s.c_str(), s.size() + 1);
  ApplData.iniFileBf = std::move(buf);
  // The length leaves out the terminating zero, although the buffer holds it.
  ApplData.iniFileLn = static_cast<int32_t>(s.size());
  ApplData.fLanguage = 100;
  GeneralSetup();
  EXPECT_EQ(ApplData.numofiset, 100);  // the record has room for no more
  EXPECT_EQ(ApplData.numofctrl, 100);
  EXPECT_EQ(ApplData.maxOptnId, 149);  // read, though not kept
}

}  // namespace
