// Speed of the script reader on a full-size script and of the application
// finder on a volume of many folders.
#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "koral_find.h"
#include "koral_prot.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// Times two jobs that work through the global ApplData: splitting a script into lines and tokens,
// and searching a folder tree for an application. LoadScript resets that state and then installs
// the text, which GetSentence reads by offset. The search benchmark builds its own volume on disk,
// points the platform layer at it and reloads the volume list before the first FindFile.
void LoadScript(const std::string& s) {
  ResetApplData();
  ApplData.fLanguage = 100;
  // One byte more than the text, for the terminating zero; iniFileLn leaves that byte out.
  auto buf = std::make_unique<char[]>(s.size() + 1);
  memcpy(buf.get(), s.c_str(), s.size() + 1);
  ApplData.iniFileBf = std::move(buf);
  ApplData.iniFileLn = static_cast<int32_t>(s.size());
}

// Every line of a 32000-byte script through the line and token readers.
void BM_ReadWholeScript(benchmark::State& state) {
  std::string s = "[GENERAL]\nLANGUAGE=ENGLISH\n[INSTALL-SCRIPT]\n";
  while (s.size() < 32000) s += "FLCOPY \"Source Folder:File\\, one.txt\" $A:Plug-ins:*.* 1 2\n";
  // Cuts the last line short so that the script is exactly the 32000 bytes counted as processed
  // below.
  s.resize(32000);
  LoadScript(s);
  strcpy(ApplData.edTextBuff, "Disk:Applications:Host");
  for (auto _ : state) {
    int offset = 0, n;
    char line[kTextLen], token[kTextLen];
    while ((n = GetSentence(&offset, line)) >= 0) {
      // Moves past the line and its one-byte end: [GENERAL] has 9 characters, so the next line
      // starts at 10. An empty line still advances by one, and a negative n ends the loop.
      offset += n + 1;
      int pos = 0;
      while (line[pos] != 0) {
        GetOpecode(' ', &pos, line, token);
        // Steps over the separator after a token. At the terminating zero pos stays put, so the
        // loop ends instead of running past the line.
        if (line[pos] != 0) ++pos;
      }
      int suffix;
      benchmark::DoNotOptimize(GetCmdSwitch(line, &suffix));
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 32000);
}
BENCHMARK(BM_ReadWholeScript);

// A volume of 20 x 20 x 5 folders with one application package at the bottom.
void BM_FindFile(benchmark::State& state) {
  fs::path root = fs::temp_directory_path() / "varda-installer-bench";
  fs::remove_all(root);
  for (int a = 0; a < 20; ++a)
    for (int b = 0; b < 20; ++b)
      for (int c = 0; c < 5; ++c)
        fs::create_directories(root / "Disk" / ("A" + std::to_string(a)) /
                               ("B" + std::to_string(b)) / ("C" + std::to_string(c)));
  fs::path contents = root / "Disk/A19/B19/C4/Host.app/Contents";
  fs::create_directories(contents);
  plist_t d = plist_new_dict();
  plist_dict_set_item(d, "CFBundlePackageType", plist_new_string("APPL"));
  // The dictionary takes ownership of the string nodes, so the single plist_free below releases
  // them too.
  plist_dict_set_item(d, "CFBundleSignature", plist_new_string("ART5"));
  char* bin = nullptr;
  uint32_t len = 0;
  plist_to_bin(d, &bin, &len);
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the search reads it.
  std::ofstream(contents / "Info.plist", std::ios::binary).write(bin, len);
  plist_to_bin_free(bin);
  plist_free(d);
  std::ofstream(root / "volumes.txt") << "Disk = " << (root / "Disk").string() << "\n";
  setenv("VARDA_INSTALLER_VOLUMES", (root / "volumes.txt").c_str(), 1);
  plat::ReloadVolumes();
  for (auto _ : state) {
    ResetApplData();
    // Set after the reset on every pass. The keys match the signature and package type written to
    // Info.plist above.
    strcpy(ApplData.schKeys, "ART5,APPL");
    benchmark::DoNotOptimize(FindFile());
  }
  state.counters["entries"] = static_cast<double>(gFindProgressCounter);
  fs::remove_all(root);
}
BENCHMARK(BM_FindFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
