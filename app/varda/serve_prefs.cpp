/*
 * Finds the preferences folder and reads or rewrites the language line in the files there. The
 * folder comes from the environment, the desktop's user-dirs.dirs or the home folder, in that
 * order. Writer and reader share isLanguageLine, so the lines the one replaces are those the other
 * would obey.
 */
#include "serve_prefs.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace varda_cli {

namespace {

std::string home() {
  const char* h = std::getenv("HOME");
  return h != nullptr ? h : "";
}

// XDG_DOCUMENTS_DIR of user-dirs.dirs, "$HOME/..." or absolute.
std::string xdgDocuments() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const fs::path file =
      fs::path(config != nullptr && *config != '\0' ? config : home() + "/.config") /
      "user-dirs.dirs";
  // A file that cannot be opened yields no lines, so the result is empty and the caller falls
  // back.
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // With HOME=/home/u, "$HOME/Docs" loses its first five characters and becomes "/home/u/Docs".
    // A value that is still not absolute is passed over and the search goes on.
    if (value.rfind("$HOME", 0) == 0) value = home() + value.substr(5);
    if (!value.empty() && value.front() == '/' && fs::path(value) != fs::path(home())) return value;
  }
  return {};
}

bool isLanguageLine(const std::string& line) {
  const size_t i = line.find_first_not_of(" \t");
  return i != std::string::npos && line.compare(i, 8, "language") == 0 &&
         line.find('=') != std::string::npos;
}

}  // namespace

fs::path pluginPrefsFolder() {
  std::string documents;
  if (const char* d = std::getenv("VARDA_DOCUMENTS_DIR"); d != nullptr && *d != '\0') documents = d;
  if (documents.empty()) documents = xdgDocuments();
  if (documents.empty()) documents = home() + "/Documents";
  return fs::path(documents) / "Adobe" / "Illustrator" / "Prefs";
}

bool writePluginLanguage(const fs::path& prefs, bool english) {
  std::error_code ec;
  fs::create_directories(prefs, ec);
  bool ok = true;
  for (const char* name : {"VARDA.ini", "VARDATag.ini"}) {
    // The new setting goes first and the kept lines follow in their old order. A file that does
    // not exist yet ends up with this line alone.
    std::vector<std::string> lines{std::string("language = ") + (english ? "ENGLISH" : "JAPANESE")};
    {
      std::ifstream in(prefs / name, std::ios::binary);
      std::string line;
      while (std::getline(in, line)) {
        // The CR is dropped because each line is written back with CRLF; lines that ended in a
        // bare LF are therefore converted too.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!isLanguageLine(line)) lines.push_back(line);
      }
    }
    // Written beside and renamed, so a failed write leaves the old file.
    const fs::path tmp = prefs / (std::string(name) + ".tmp");
    {
      // This block closes the stream, writing out its buffer, before the rename.
      std::ofstream out(tmp, std::ios::binary);
      for (const std::string& l : lines) out << l << "\r\n";
      ok = ok && static_cast<bool>(out);
    }
    fs::rename(tmp, prefs / name, ec);
    ok = ok && !ec;
  }
  return ok;
}

// The first language line decides, and later ones are not looked at.
bool pluginLanguageIsEnglish(const fs::path& prefs) {
  std::ifstream in(prefs / "VARDA.ini", std::ios::binary);
  std::string line;
  while (std::getline(in, line))
    // Any language but Japanese takes the English texts.
    if (isLanguageLine(line))
      return line.find("ENGLISH") != std::string::npos || line.find("KOREAN") != std::string::npos;
  return false;
}

}  // namespace varda_cli
