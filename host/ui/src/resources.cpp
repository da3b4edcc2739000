/*
 * Loads UI resources from JSON files and hands them out by plug-in name and resource number. load
 * takes each subfolder of the given folder as one named set and runs its .json files through
 * parseInto, which adds them to that set. A file that fails to parse leaves a line in errors_ and
 * the loop goes on with the next file. The lookups share one rule: the plug-in's own set is asked
 * first, then the set named "common". They return pointers into the stored tables, so a result is
 * good only while its entry stays in the store.
 */
#include "host/ui/resources.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace host::ui {
namespace {

using nlohmann::json;

// Anything other than an array of exactly four elements gives the all-zero rectangle. The order in
// the array is left, top, right, bottom; an element that is not a number throws, which ends the
// parse in parseInto.
ASRect rectOf(const json& j) {
  ASRect r{};
  if (j.is_array() && j.size() == 4) {
    r.left = j[0].get<int32_t>();
    r.top = j[1].get<int32_t>();
    r.right = j[2].get<int32_t>();
    r.bottom = j[3].get<int32_t>();
  }
  return r;
}

// stoi stops quietly at the first character that is no digit, so the count of characters used is
// compared with the key's length: "12a" gives 12 with used 2 of 3 and is refused. A key without
// digits or beyond int makes stoi itself throw.
int numberOf(const std::string& key) {
  size_t used = 0;
  int n = std::stoi(key, &used);
  if (used != key.size()) throw std::invalid_argument("resource number \"" + key + "\"");
  return n;
}

void readDialog(int id, const json& j, DialogLayout& d) {
  d.id = id;
  d.name = j.value("name", "");
  d.title = j.value("title", "");
  d.bounds = rectOf(j.value("bounds", json::array()));
  // These defaults matter at run time: UiModel::defaultNotify ends a dialog when the button
  // pressed has one of these two ids.
  d.defaultItem = j.value("default", 1);
  d.cancelItem = j.value("cancel", 2);
  // The entry may already hold items from an earlier file of the same set; without this the new
  // items would be appended to the old ones.
  d.items.clear();
  const json items = j.value("items", json::array());
  for (const json& it : items) {
    ItemLayout s;
    // The id is the one field an item must have: at() throws when it is missing, while the others
    // fall back to defaults.
    s.id = it.at("id").get<int>();
    s.type = it.value("type", "static");
    s.text = it.value("text", "");
    s.bounds = rectOf(it.value("bounds", json::array()));
    s.enabled = it.value("enabled", true);
    s.visible = it.value("visible", true);
    s.value = it.value("value", 0);
    d.items.push_back(std::move(s));
  }
}

}  // namespace

// Returns an empty string on success, otherwise the text of the exception. The sections are stored
// one entry at a time, so what was stored before a throw stays in the set. A number that is
// already present is overwritten.
std::string ResourceStore::parseInto(std::string_view jsonText, ResourceSet& set) {
  try {
    json j = json::parse(jsonText);
    // value() returns a copy: keep each section alive for its loop.
    const json lists = j.value("stringLists", json::object());
    const json dialogs = j.value("dialogs", json::object());
    const json menus = j.value("menus", json::object());
    const json pictures = j.value("pictures", json::object());
    const json cursors = j.value("cursors", json::object());
    for (auto& [k, v] : lists.items())
      set.stringLists[numberOf(k)] = v.get<std::vector<std::string>>();
    for (auto& [k, v] : dialogs.items()) readDialog(numberOf(k), v, set.dialogs[numberOf(k)]);
    for (auto& [k, v] : menus.items()) set.menus[numberOf(k)] = v.get<std::vector<std::string>>();
    for (auto& [k, v] : pictures.items()) {
      PictureResource& p = set.pictures[numberOf(k)];
      p.id = numberOf(k);
      p.file = v.value("file", "");
      p.width = v.value("width", 0);
      p.height = v.value("height", 0);
    }
    for (auto& [k, v] : cursors.items()) {
      CursorResource& c = set.cursors[numberOf(k)];
      c.id = numberOf(k);
      c.name = v.value("name", "");
      // A missing hotspot means the top left corner. One that is given needs at least two
      // elements, since at() throws on a shorter array.
      json h = v.value("hotspot", json::array({0, 0}));
      c.hotspot = ASPoint{h.at(0).get<int32_t>(), h.at(1).get<int32_t>()};
    }
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

void ResourceStore::load(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  folder_ = dir;
  std::error_code ec;
  // A folder that does not exist is no error: the store simply gains no sets.
  if (!fs::is_directory(dir, ec)) return;
  for (const fs::directory_entry& sub : fs::directory_iterator(dir, ec)) {
    if (!sub.is_directory()) continue;
    std::vector<fs::path> files;
    for (const fs::directory_entry& f : fs::directory_iterator(sub.path(), ec))
      if (f.path().extension() == ".json") files.push_back(f.path());
    // Directory order is unspecified, and later files overwrite earlier ones. Sorting makes the
    // winner predictable: if a.json and b.json both define dialog 5, the one from b.json stays.
    std::sort(files.begin(), files.end());
    ResourceSet& set = sets_[sub.path().filename().string()];
    for (const fs::path& f : files) {
      std::ifstream in(f, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      std::string err = parseInto(text.str(), set);
      if (!err.empty()) errors_.push_back(f.string() + ": " + err);
    }
  }
}

// The member pointer picks the table, so one search serves all resource kinds. The fallback works
// per number, not per plug-in: a plug-in that has dialog 3 but no dialog 5 gets its own 3 and the
// common 5. Null means neither set has it.
template <class T, class M>
const T* ResourceStore::lookup(std::string_view plugin, int id, M ResourceSet::*member) const {
  for (std::string_view name : {plugin, std::string_view("common")}) {
    auto s = sets_.find(name);
    if (s == sets_.end()) continue;
    auto& table = s->second.*member;
    auto it = table.find(id);
    if (it != table.end()) return &it->second;
  }
  return nullptr;
}

// Indexes count from 1: a list of three strings accepts 1 to 3, and 1 yields element 0. The list
// is chosen before the index is checked, so an index past the end of the plug-in's own list gives
// null and does not go on to the common list.
const std::string* ResourceStore::stringAt(std::string_view plugin, int list, int index) const {
  auto* l = lookup<std::vector<std::string>>(plugin, list, &ResourceSet::stringLists);
  if (l == nullptr || index < 1 || static_cast<size_t>(index) > l->size()) return nullptr;
  return &(*l)[static_cast<size_t>(index) - 1];
}

bool ResourceStore::hasStringList(std::string_view plugin, int list) const {
  return lookup<std::vector<std::string>>(plugin, list, &ResourceSet::stringLists) != nullptr;
}

const DialogLayout* ResourceStore::dialog(std::string_view plugin, int id) const {
  return lookup<DialogLayout>(plugin, id, &ResourceSet::dialogs);
}
const CursorResource* ResourceStore::cursor(std::string_view plugin, int id) const {
  return lookup<CursorResource>(plugin, id, &ResourceSet::cursors);
}
const PictureResource* ResourceStore::picture(std::string_view plugin, int id) const {
  return lookup<PictureResource>(plugin, id, &ResourceSet::pictures);
}
const std::vector<std::string>* ResourceStore::menu(std::string_view plugin, int id) const {
  return lookup<std::vector<std::string>>(plugin, id, &ResourceSet::menus);
}

}  // namespace host::ui
