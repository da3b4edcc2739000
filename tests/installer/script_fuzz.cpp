// libFuzzer target: any bytes as an install script.
#include <cstdlib>
#include <filesystem>

#include "script_harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Folder variables create the folders they name; keep them out of the real home.
  auto home = std::filesystem::temp_directory_path() / "varda-installer-fuzz-home";
  std::filesystem::create_directories(home);
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("XDG_DATA_HOME");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadScriptBytes(data, size);
  return 0;
}
