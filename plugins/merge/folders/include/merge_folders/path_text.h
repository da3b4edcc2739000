// Paths as the file system holds them (UTF-8 bytes) and as the user sees them
// and the folder list file stores them: the display form, Shift-JIS (CP932).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varda {

// The display form of a file-system path; characters without a Shift-JIS form
// are left out (FileSystemPath then gives back another path).
std::string DisplayPath(std::string_view fsPath);

// The file-system path of a display form; none when the bytes are not CP932.
std::optional<std::string> FileSystemPath(std::string_view display);

// True when the path survives the trip to the display form and back, so that a
// stored line names the same folder again.
bool HasDisplayForm(std::string_view fsPath);

// The last component of a path (after its last '/'); the path itself without one.
std::string_view LastComponent(std::string_view path);

// Paths of this many bytes or more in display form fit no 256-byte path field.
constexpr size_t kPathFieldBytes = 256;

}  // namespace varda
