#include "merge_folders/path_text.h"

#include <iconv.h>

#include <cerrno>

#include "varda_units/text_convert.h"

namespace varda {

std::string DisplayPath(std::string_view fsPath) {
  std::string copy(fsPath);
  return UTF8toSJIS(copy.c_str());
}

std::optional<std::string> FileSystemPath(std::string_view display) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  char* in = const_cast<char*>(display.data());
  size_t inLeft = display.size();
  bool ok = true;
  while (inLeft > 0) {
    char buf[512];
    char* o = buf;
    size_t oLeft = sizeof buf;
    size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    out.append(buf, static_cast<size_t>(o - buf));
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      ok = false;
      break;
    }
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  return out;
}

bool HasDisplayForm(std::string_view fsPath) {
  std::optional<std::string> back = FileSystemPath(DisplayPath(fsPath));
  return back.has_value() && *back == fsPath;
}

std::string_view LastComponent(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace varda
