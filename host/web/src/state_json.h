// The UI model as JSON for the page: dialogs and palettes with their items,
// list entries with what their draw procedures drew, the host's menus.
#pragma once

#include <nlohmann/json.hpp>

#include "host/menus.h"
#include "host/ui/dialog.h"
#include "host/ui/palette_driver.h"

namespace host::web {

// One dialog or palette; number identifies it in the page's events. The
// list entries and items with draw procedures are drawn through driver.
nlohmann::json dialogJson(const ui::Dialog& dialog, int number, ui::PaletteDriver& driver,
                          const std::string& plugin);
// The groups of the host's menus that have no parent, each with its items
// (sub-menus nested); an item's number is its place in the model.
nlohmann::json menusJson(const MenuModel& menus);
// What a drawer recorded.
nlohmann::json drawingJson(const ui::Drawer& drawer);

}  // namespace host::web
