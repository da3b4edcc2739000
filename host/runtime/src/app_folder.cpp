/*
 * Checks that a folder is laid out as an application folder, reads the application's name and
 * version from its property list, and finds the plug-in modules below it. openAppFolder() fills an
 * AppFolder, from which appFolderOptions() derives the host's options. findPluginModules() stands
 * apart from both and needs only a directory; it walks the tree with search() and then sorts the
 * result.
 */
#include "host/app_folder.h"

#include <plist/plist.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace host {
namespace fs = std::filesystem;

namespace {

// Deep enough for Plug-ins/Maker/Product/Name.aip/Contents/...; a folder link
// that loops back is not walked for ever.
constexpr int kMaxDepth = 8;

// A missing key and a value that isn't a string both give "". The library allocates the string it
// returns, so it is copied and then freed.
std::string dictString(plist_t dict, const char* key) {
  plist_t node = plist_dict_get_item(dict, key);
  if (node == nullptr || plist_get_node_type(node) != PLIST_STRING) return "";
  char* value = nullptr;
  plist_get_string_val(node, &value);
  std::string out = value != nullptr ? value : "";
  free(value);
  return out;
}

// A folder that can't be opened adds nothing, as the error code makes its iterator empty. The top
// folder is depth 0, so modules are found at most eight folders below it.
void search(const fs::path& dir, int depth, std::vector<fs::path>* out) {
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
    std::string name = e.path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    if (e.is_directory(ec)) {
      if (name != "resources" && depth < kMaxDepth) search(e.path(), depth + 1, out);
    } else if (e.is_regular_file(ec) && e.path().extension() == ".so") {
      out->push_back(e.path());
    }
  }
}

}  // namespace

std::string openAppFolder(const fs::path& dir, AppFolder* out) {
  *out = AppFolder{};
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return dir.string() + " is not a folder";
  fs::path plist;
  // If several bundles qualify, the last one the iteration yields is used; directory order is
  // unspecified.
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".app" && fs::is_regular_file(e.path() / "Contents/Info.plist", ec))
      plist = e.path() / "Contents/Info.plist";
  if (plist.empty())
    return dir.string() +
           " is not an application folder: it holds no <Name>.app/Contents/Info.plist";
  std::ifstream in(plist, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string data = bytes.str();
  plist_t root = nullptr;
  plist_from_memory(data.data(), static_cast<uint32_t>(data.size()), &root);
  // root stays null when the bytes can't be parsed, and a list whose top node isn't a dictionary
  // is refused too.
  if (root == nullptr || plist_get_node_type(root) != PLIST_DICT) {
    if (root != nullptr) plist_free(root);
    return plist.string() + " is not a property list";
  }
  // Filled before the last two checks, so *out may hold values even when an error text is
  // returned.
  out->dir = dir;
  out->name = dictString(root, "CFBundleName");
  out->version = dictString(root, "CFBundleShortVersionString");
  if (out->version.empty()) out->version = dictString(root, "CFBundleVersion");
  plist_free(root);
  if (out->name.empty()) return plist.string() + " names no application (CFBundleName)";
  if (!fs::is_directory(out->plugins(), ec)) return dir.string() + " has no Plug-ins folder";
  return "";
}

// preferencesFile stays empty, so preferences live in memory unless the caller sets it.
HostOptions appFolderOptions(const AppFolder& app) {
  HostOptions o;
  o.pluginDir = app.plugins();
  return o;
}

std::vector<fs::path> findPluginModules(const fs::path& dir) {
  std::vector<fs::path> found;
  search(dir, 0, &found);
  // File names decide before folders do: b/Alpha.so comes ahead of a/Zed.so. The full path only
  // breaks ties, which keeps the order independent of how the directories were read.
  std::stable_sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename() != b.filename() ? a.filename() < b.filename() : a < b;
  });
  return found;
}

}  // namespace host
