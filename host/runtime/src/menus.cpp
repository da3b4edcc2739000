/*
 * Keeps menu groups and items and links them in both directions: a group lists its items, an item
 * may point to the submenu it opens, and that submenu points back to its parent item. An item can
 * join only an existing group, from the constructor or addSubmenu().
 */
#include "host/menus.h"

namespace host {

MenuModel::MenuModel() {
  for (const char* name : {"About", "Window", "Tool Palettes"})
    groups_.push_back({name, 0, nullptr, {}});
}

MenuGroup* MenuModel::group(std::string_view name) {
  for (MenuGroup& g : groups_)
    if (g.name == name) return &g;
  return nullptr;
}

MenuItem* MenuModel::item(std::string_view name, std::string_view group) {
  // An empty group name matches items in every group; the first match wins.
  for (MenuItem& i : items_)
    if (i.name == name && (group.empty() || i.group == group)) return &i;
  return nullptr;
}

ASErr MenuModel::addItem(SPPluginRef plugin, std::string name, std::string_view groupName,
                         std::string text, int32_t options, MenuItem** out) {
  if (out != nullptr) *out = nullptr;
  MenuGroup* g = group(groupName);
  if (g == nullptr) return kSPBadParameterError;
  MenuItem& i = items_.emplace_back();
  i.name = std::move(name);
  i.group = g->name;
  i.text = std::move(text);
  i.options = options;
  i.plugin = plugin;
  // The group stores the item's address, so items_ must not move its elements.
  g->items.push_back(&i);
  if (out != nullptr) *out = &i;
  return kNoErr;
}

ASErr MenuModel::addSubmenu(std::string name, int32_t options, MenuItem* parent, MenuGroup** out) {
  if (out != nullptr) *out = nullptr;
  if (parent == nullptr || parent->submenu != nullptr || group(name) != nullptr)
    return kSPBadParameterError;
  MenuGroup& g = groups_.emplace_back();
  g.name = std::move(name);
  g.options = options;
  g.parent = parent;
  parent->submenu = &g;
  if (out != nullptr) *out = &g;
  return kNoErr;
}

}  // namespace host
