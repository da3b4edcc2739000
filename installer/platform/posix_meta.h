// Shared between the POSIX files of the platform layer.
#pragma once

#include <string>

namespace plat {
int ErrnoToMac(int err);
std::string SideFileOf(const std::string& posix, const char* suffix);
bool IsSideFileName(const std::string& name);
// Copies the user extended attributes of one item onto another.
void CopyUserXattrs(const std::string& from, const std::string& to);
// Removes an item's side file with it.
void RemoveSideFiles(const std::string& posix);
}  // namespace plat
