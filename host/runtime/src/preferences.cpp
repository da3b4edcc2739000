/*
 * Holds typed preference values under a prefix and a key, and carries them to and from a JSON
 * file. Between load() and save() changes live only in memory. Both return an empty string on
 * success or a message on failure, and an empty file path turns both into no-ops on disk.
 */
#include "host/preferences.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "host/atomic_file.h"

namespace host {

using nlohmann::json;

std::filesystem::path PreferenceStore::defaultFile() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path base;
  // An empty variable counts as unset; without HOME too, the path starts at the current folder.
  if (xdg != nullptr && *xdg != '\0') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::filesystem::path(home != nullptr ? home : ".") / ".config";
  }
  return base / "varda" / "host-preferences.json";
}

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {}

std::string PreferenceStore::load() {
  values_.clear();
  if (file_.empty()) return {};
  std::ifstream in(file_, std::ios::binary);
  // A file that cannot be opened, as on a first run, is no error and leaves the store empty.
  if (!in) return {};
  try {
    json j = json::parse(in);
    for (auto& [prefix, keys] : j.items()) {
      for (auto& [key, v] : keys.items()) {
        // Values of other kinds, such as 1.5 or null, are skipped, so the next save drops them.
        if (v.is_boolean()) {
          values_[prefix][key] = v.get<bool>();
        } else if (v.is_number_integer()) {
          values_[prefix][key] = v.get<int32_t>();
        } else if (v.is_string()) {
          values_[prefix][key] = v.get<std::string>();
        } else if (v.is_object() && v.contains("h") && v.contains("v")) {
          values_[prefix][key] = ASPoint{v["h"].get<int32_t>(), v["v"].get<int32_t>()};
        }
      }
    }
  } catch (const std::exception& e) {
    // Discards what was read before the failure, so the store is never half filled.
    values_.clear();
    return file_.string() + ": " + e.what();
  }
  return {};
}

std::string PreferenceStore::save() const {
  if (file_.empty()) return {};
  json j = json::object();
  for (const auto& [prefix, keys] : values_) {
    for (const auto& [key, v] : keys) {
      json& out = j[prefix][key];
      if (auto* i = std::get_if<int32_t>(&v)) out = *i;
      if (auto* b = std::get_if<bool>(&v)) out = *b;
      if (auto* s = std::get_if<std::string>(&v)) out = *s;
      if (auto* p = std::get_if<ASPoint>(&v)) out = json{{"h", p->h}, {"v", p->v}};
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::string why;
  // The replace handler substitutes invalid UTF-8, where the default would throw out of save().
  if (!writeFileAtomically(file_.string(),
                           j.dump(2, ' ', false, json::error_handler_t::replace) + "\n", &why))
    return file_.string() + ": " + why;
  return {};
}

void PreferenceStore::put(const std::string& prefix, const std::string& key, Value v) {
  values_[prefix][key] = std::move(v);
}

std::optional<PreferenceStore::Value> PreferenceStore::get(const std::string& prefix,
                                                           const std::string& key) const {
  auto p = values_.find(prefix);
  if (p == values_.end()) return std::nullopt;
  auto k = p->second.find(key);
  if (k == p->second.end()) return std::nullopt;
  return k->second;
}

}  // namespace host
