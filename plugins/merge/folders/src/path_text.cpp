/*
 * Converts paths between the UTF-8 of the file system and the Shift-JIS of the display.
 */
#include "merge_folders/path_text.h"

#include "varda_units/text_convert.h"

namespace varda {

std::string DisplayPath(std::string_view fsPath) {
  // The view need not end in a zero byte, which c_str() supplies.
  std::string copy(fsPath);
  return UTF8toSJIS(copy.c_str());
}

std::optional<std::string> FileSystemPath(std::string_view display) {
  size_t bad = 0;
  std::string path = SJIStoUTF8(display, &bad);
  // Only npos means that every byte converted; one bad position rejects the whole path.
  if (bad != std::string::npos) return std::nullopt;
  return path;
}

// Tests by a round trip: a path that comes back changed, or not at all, has no display form.
bool HasDisplayForm(std::string_view fsPath) {
  std::optional<std::string> back = FileSystemPath(DisplayPath(fsPath));
  return back.has_value() && *back == fsPath;
}

std::string_view LastComponent(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace varda
