// The host's preferences (AI Preference Suite): integer, boolean, string and
// point values under a prefix and a key, kept in one JSON file. Strings are held
// in UTF-8 here; the suite converts from and to the plug-ins' encoding.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "varda_sdk/types.h"

namespace host {

class PreferenceStore {
 public:
  using Value = std::variant<int32_t, bool, std::string, ASPoint>;

  // The default file: $XDG_CONFIG_HOME/varda/host-preferences.json (or ~/.config/...).
  static std::filesystem::path defaultFile();

  // An empty path keeps the values in memory only.
  explicit PreferenceStore(std::filesystem::path file = {});

  // Reads the file; a missing file is an empty store. Returns an error text or "".
  std::string load();
  // Writes a temporary file beside the real one and renames it into place, so a
  // failed write leaves the old file whole. Returns an error text or "".
  std::string save() const;

  void put(const std::string& prefix, const std::string& key, Value v);
  std::optional<Value> get(const std::string& prefix, const std::string& key) const;
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::map<std::string, std::map<std::string, Value>> values_;
};

}  // namespace host
