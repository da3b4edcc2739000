// The host's menus: named groups of items, items with option values, groups
// that are sub-menus of an item. Texts are UTF-8 here.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "varda_sdk/types.h"

namespace host {

struct MenuGroup;

struct MenuItem {
  std::string name;  // several plug-ins may use the same name
  std::string group;
  std::string text;
  int32_t options = 0;
  SPPluginRef plugin = nullptr;
  bool enabled = true;
  bool checked = false;
  MenuGroup* submenu = nullptr;
};

struct MenuGroup {
  std::string name;
  int32_t options = 0;
  MenuItem* parent = nullptr;  // null for the host's own groups
  std::vector<MenuItem*> items;
};

class MenuModel {
 public:
  MenuModel();  // the host's groups: "About", "Window", "Tool Palettes"

  MenuGroup* group(std::string_view name);
  // The first item of that name (in a group, when group is given).
  MenuItem* item(std::string_view name, std::string_view group = {});
  const std::deque<MenuGroup>& groups() const { return groups_; }
  const std::deque<MenuItem>& items() const { return items_; }

  // kSPBadParameterError for an unknown group.
  ASErr addItem(SPPluginRef plugin, std::string name, std::string_view group, std::string text,
                int32_t options, MenuItem** out);
  // kSPBadParameterError when the group exists or the item has a sub-menu already.
  ASErr addSubmenu(std::string name, int32_t options, MenuItem* parent, MenuGroup** out);

 private:
  std::deque<MenuGroup> groups_;  // deques keep addresses stable for the handles
  std::deque<MenuItem> items_;
};

}  // namespace host
