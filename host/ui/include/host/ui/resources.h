// The plug-ins' resources (dialog layouts, string lists, menus, pictures, cursors),
// read from the JSON data files under plugins/resources/. Texts are kept in UTF-8
// here; the suites hand them to the plug-ins in CP932.
//
// Layout of a resource folder: common/*.json hold what every plug-in shares,
// <PluginName>/*.json (the module's name without ".so") what one plug-in has.
// A plug-in sees its own resources first, then the common ones.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "varda_sdk/types.h"

namespace host::ui {

struct ItemLayout {
  int id = 0;
  std::string type;  // "button", "text", "static", "checkbox", "picture", "frame", ...
  std::string text;
  ASRect bounds{};
  bool enabled = true;
  bool visible = true;
  int value = 0;
};

struct DialogLayout {
  int id = 0;
  std::string name;
  std::string title;
  ASRect bounds{};
  int defaultItem = 1;
  int cancelItem = 2;
  std::vector<ItemLayout> items;
};

struct PictureResource {
  int id = 0;
  std::string file;  // relative to the resource folder
  int width = 0, height = 0;
};

struct CursorResource {
  int id = 0;
  std::string name;
  ASPoint hotspot{};
};

struct ResourceSet {
  std::map<int, std::vector<std::string>> stringLists;
  std::map<int, DialogLayout> dialogs;
  std::map<int, std::vector<std::string>> menus;
  std::map<int, PictureResource> pictures;
  std::map<int, CursorResource> cursors;
};

class ResourceStore {
 public:
  // Reads every set under dir. Files that fail to parse are skipped and named in
  // errors(); a missing dir leaves the store empty.
  void load(const std::filesystem::path& dir);
  // Parses one file's text into set (later entries of the same number win).
  // Returns an error description, empty on success.
  static std::string parseInto(std::string_view jsonText, ResourceSet& set);

  // Adds or replaces one set ("common" or a plug-in's name), as a program or a test
  // that builds resources in memory does.
  void add(std::string name, ResourceSet set) { sets_[std::move(name)] = std::move(set); }

  const std::string* stringAt(std::string_view plugin, int list, int index) const;
  bool hasStringList(std::string_view plugin, int list) const;
  const DialogLayout* dialog(std::string_view plugin, int id) const;
  const CursorResource* cursor(std::string_view plugin, int id) const;
  const PictureResource* picture(std::string_view plugin, int id) const;
  const std::vector<std::string>* menu(std::string_view plugin, int id) const;

  const std::vector<std::string>& errors() const { return errors_; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  template <class T, class M>
  const T* lookup(std::string_view plugin, int id, M ResourceSet::*member) const;

  std::filesystem::path folder_;
  std::map<std::string, ResourceSet, std::less<>> sets_;  // "common" and one per plug-in
  std::vector<std::string> errors_;
};

}  // namespace host::ui
