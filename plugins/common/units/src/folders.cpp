/*
 * Works out where the plug-ins keep their data and creates those folders. Each lookup builds on
 * the one before: a documents folder is found from the environment, the XDG settings or the home
 * folder, the application folder is placed under it, and the Prefs and database folders hang off
 * that. An empty string means "not found" among the helpers, and the public functions turn it into
 * kFolderNotFoundErr with a cleared result. Folder creation ignores its errors, so kNoErr says
 * that a path was chosen, not that it exists on disk.
 */
#include "varda_units/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// HOME is taken only when absolute; otherwise the password entry of the real user decides. An
// empty result means that neither gave an absolute path.
std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system states no limit, hence the fallback size. The strings in pw
  // point into this buffer, so pw_dir has to be copied out before the function returns.
  std::string buffer(size > 0 ? static_cast<size_t>(size) : 16384, '\0');
  passwd pw{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return {};
}

// The value of XDG_DOCUMENTS_DIR in user-dirs.dirs, which holds shell-style
// lines such as XDG_DOCUMENTS_DIR="$HOME/Documents". Read here rather than
// through a shell; only the two forms the format allows ("$HOME/..." and an
// absolute path) are taken.
std::string XdgDocumentsFolder(const std::string& home) {
  std::string config;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x != nullptr && x[0] == '/') {
    config = x;
  } else if (!home.empty()) {
    config = home + "/.config";
  } else {
    return {};
  }
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
  // The first line with this key and an opening quote decides; later ones are not looked at.
  while (std::getline(in, line)) {
    std::string_view v = line;
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    if (v.substr(0, kKey.size()) != kKey) continue;
    v.remove_prefix(kKey.size());
    if (v.size() < 2 || v.front() != '"') continue;
    v.remove_prefix(1);
    std::string value;
    for (size_t i = 0; i < v.size() && v[i] != '"'; ++i) {
      // A backslash is dropped and the next character kept, so an escaped quote does not end the
      // value.
      if (v[i] == '\\' && i + 1 < v.size()) ++i;
      value += v[i];
    }
    constexpr std::string_view kHome = "$HOME";
    // With home "/home/u", "$HOME/Docs" becomes "/home/u/Docs". "$HOMEX/Docs" stays as it is and
    // then fails the leading slash test below.
    if (value.compare(0, kHome.size(), kHome) == 0 &&
        (value.size() == kHome.size() || value[kHome.size()] == '/')) {
      if (home.empty()) return {};
      value = home + value.substr(kHome.size());
    }
    if (value.empty() || value.front() != '/') return {};
    // A documents folder set to the home folder itself means "not set".
    if (fs::path(value).lexically_normal() == fs::path(home + "/").lexically_normal() ||
        fs::path(value).lexically_normal() == fs::path(home).lexically_normal()) {
      return {};
    }
    return value;
  }
  return {};
}

std::string LookUp(FolderDomain domain) {
  const std::string home = HomeFolder();
  if (domain == FolderDomain::kConfigured) {
    if (const char* d = std::getenv("VARDA_DOCUMENTS_DIR"); d != nullptr && d[0] != '\0') {
      return d;
    }
    return XdgDocumentsFolder(home);
  }
  if (home.empty()) return {};
  return home + "/Documents";
}

void CreateFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
}

}  // namespace

const char* PluginFolderName(PluginKind kind) {
  return kind == PluginKind::kTag ? "VARDATag" : "VARDA";
}

ASErr SafeFindFolders(FolderDomain domain, bool create, std::string& folder) {
  std::string found = LookUp(domain);
  // kConfigured falls back to Documents in the home folder here, not in LookUp.
  if (found.empty() && domain != FolderDomain::kUser) found = LookUp(FolderDomain::kUser);
  if (found.empty()) {
    folder.clear();
    return kFolderNotFoundErr;
  }
  if (create) CreateFolder(found);
  folder = found;
  return kNoErr;
}

ASErr GetAppFileSpecification(std::string& desc) {
  std::string documents;
  if (const ASErr err = SafeFindFolders(FolderDomain::kConfigured, true, documents);
      err != kNoErr) {
    desc.clear();
    return err;
  }
  const std::string app = documents + "/Adobe/Illustrator";
  CreateFolder(app + "/Prefs");
  desc = app;
  return kNoErr;
}

ASErr GetPrefsFolderSpecification(std::string& desc) {
  const ASErr err = GetAppFileSpecification(desc);
  if (err == kNoErr) desc += "/Prefs";
  return err;
}

ASErr GetAidbFileSpecification(const char* aidbfpath, PluginKind kind, std::string& desc) {
  std::string app;
  // Runs even when aidbfpath is given, so a missing documents folder fails the call in both cases.
  if (const ASErr err = GetAppFileSpecification(app); err != kNoErr) {
    desc.clear();
    return err;
  }
  if (aidbfpath != nullptr && aidbfpath[0] != '\0') {
    desc = aidbfpath;
  } else {
    desc = app + "/" + PluginFolderName(kind);
  }
  CreateFolder(desc);
  return kNoErr;
}
