// The application finder: searches one volume for the host application by the
// creator and type codes of SEARCHKEY and records the folders that hold it.
#pragma once

#include <cstdint>
#include <string>

extern uint32_t gFindProgressCounter;

int FindFile();
// Searches the folder (a colon path) or its subfolder of that name.
int FindFileProcess(const std::string& folder, const std::string& name, uint32_t creator,
                    uint32_t type, int level);
void FindFileAddPath(const uint8_t version[4], int16_t region, const char* path);
void UTF16ToUTF8(const unsigned char* text, size_t textBytes, char* out, size_t size);
uint8_t hatoi(const char* text);

// The four keys the finder reads from an Info.plist (binary or XML).
struct BundleKeys {
  char packageType[32] = "";
  char signature[32] = "";
  char version[32] = "";
  char region[32] = "";
};
BundleKeys ReadInfoPlist(const std::string& bytes);
// Major and minor-and-bug bytes of CFBundleVersion, with the 1 -> 16 rule.
void VersionFromBundle(const BundleKeys& keys, uint8_t version[4]);
int16_t RegionFromBundle(const char* region);
