/*
 * Turns the host's menus, dialogs and drawings into the JSON that the page draws. A dialog is
 * converted item by item, and an item or list with its own drawing code is drawn through the
 * palette driver at that moment, so building the JSON also runs that code. The resulting
 * operations go through drawingJson, which other code can call as well. Menus start from the
 * groups without a parent and follow the submenus downward. Nothing is kept between calls.
 */
#include "state_json.h"

#include <string>

namespace host::web {

using nlohmann::json;

namespace {

json rectJson(const ASRect& r) {
  return json::array({r.left, r.top, r.right, r.bottom});
}

// Channels have 16 bits and the page's colours 8, so the high byte is kept: 65535, 32768 and 0
// give "#ff8000". The buffer holds the sign, six digits and the closing null.
std::string colorHex(const ADMRGBColor& c) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.red >> 8, c.green >> 8, c.blue >> 8);
  return buffer;
}

const char* kindName(ui::DrawOp::Kind k) {
  switch (k) {
    case ui::DrawOp::Kind::kFill:
      return "fill";
    case ui::DrawOp::Kind::kFrame:
      return "frame";
    case ui::DrawOp::Kind::kLine:
      return "line";
    case ui::DrawOp::Kind::kText:
      return "text";
    case ui::DrawOp::Kind::kIcon:
      return "icon";
  }
  // Reached only by a value outside the enumeration.
  return "fill";
}

json itemJson(const ui::Item& item, ui::PaletteDriver& driver, ui::Dialog& dialog,
              const std::string& plugin) {
  json j = {{"id", item.id},
            {"type", item.type},
            {"text", item.text},
            {"tip", item.tip},
            {"bounds", rectJson(item.bounds)},
            {"enabled", item.enabled},
            {"visible", item.visible},
            {"value", item.value},
            {"min", item.min},
            {"max", item.max},
            {"style", item.style},
            {"radioGroup", item.radioGroup}};
  // Picture 0 means that the item has none, and the key is then left out. The address carries the
  // plug-in's name because the number is looked up among that plug-in's resources.
  if (item.picture != 0)
    j["picture"] = "/api/picture/" + plugin + "/" + std::to_string(item.picture);
  if (item.selectedPicture != 0)
    j["selectedPicture"] = "/api/picture/" + plugin + "/" + std::to_string(item.selectedPicture);
  if (item.draw != nullptr) j["drawing"] = drawingJson(driver.drawItem(dialog, item.id));
  if (item.list != nullptr) {
    const ui::List& l = *item.list;
    json entries = json::array();
    for (const auto& e : l.entries) {
      json je = {{"id", e->id},
                 {"text", e->text},
                 {"selected", e->selected()},
                 {"enabled", e->enabled},
                 {"checked", e->checked},
                 {"separator", e->separator},
                 {"rect", rectJson(ui::entryRect(*e))}};
      // The driver finds the entry by its index in the list, not by the id sent to the page.
      if (l.draw != nullptr)
        je["drawing"] = drawingJson(driver.drawEntry(dialog, item.id, e->index()));
      entries.push_back(std::move(je));
    }
    j["list"] = {{"entries", std::move(entries)},
                 {"entryHeight", l.entryHeight},
                 {"entryWidth", l.entryWidth},
                 {"menuId", l.menuId}};
  }
  return j;
}

json menuItemsJson(const MenuModel& menus, const MenuGroup& group) {
  json items = json::array();
  for (const MenuItem* m : group.items) {
    // The number is the item's place in the model's whole item list, not in its group, so it stays
    // unique across submenus. The item is found by address; the third item of the list gets 2.
    int number = 0;
    for (const MenuItem& candidate : menus.items()) {
      if (&candidate == m) break;
      ++number;
    }
    json j = {{"number", number},      {"name", m->name},       {"text", m->text},
              {"enabled", m->enabled}, {"checked", m->checked}, {"separator", m->text == "-"}};
    // Recurses into the submenu. An item without one has no "items" key, which is how the page can
    // tell them apart.
    if (m->submenu != nullptr) j["items"] = menuItemsJson(menus, *m->submenu);
    items.push_back(std::move(j));
  }
  return items;
}

}  // namespace

json drawingJson(const ui::Drawer& drawer) {
  json ops = json::array();
  // The order is kept, since a later operation may paint over an earlier one.
  for (const ui::DrawOp& op : drawer.ops) {
    json j = {{"op", kindName(op.kind)}, {"color", colorHex(op.color)}};
    // Each kind sends only the fields it uses; text and icons take their position from the
    // operation's from point.
    switch (op.kind) {
      case ui::DrawOp::Kind::kFill:
      case ui::DrawOp::Kind::kFrame:
        j["rect"] = rectJson(op.rect);
        break;
      case ui::DrawOp::Kind::kLine:
        j["from"] = {op.from.h, op.from.v};
        j["to"] = {op.to.h, op.to.v};
        break;
      case ui::DrawOp::Kind::kText:
        j["at"] = {op.from.h, op.from.v};
        j["text"] = op.text;
        break;
      case ui::DrawOp::Kind::kIcon:
        j["at"] = {op.from.h, op.from.v};
        j["icon"] = op.icon;
        break;
    }
    ops.push_back(std::move(j));
  }
  return {{"bounds", rectJson(drawer.bounds)}, {"ops", std::move(ops)}};
}

json dialogJson(const ui::Dialog& dialog, int number, ui::PaletteDriver& driver,
                const std::string& plugin) {
  json items = json::array();
  // The driver takes a dialog it may change, so the const is cast away here; the dialog must not
  // be an object that was itself defined const if drawing changes it.
  for (const auto& it : dialog.items)
    items.push_back(itemJson(*it, driver, const_cast<ui::Dialog&>(dialog), plugin));
  return {{"number", number},
          {"id", dialog.id},
          {"name", dialog.name},
          {"title", dialog.title},
          {"palette", dialog.palette},
          {"bounds", rectJson(dialog.bounds)},
          {"minSize", {dialog.minWidth, dialog.minHeight}},
          {"maxSize", {dialog.maxWidth, dialog.maxHeight}},
          {"visible", dialog.visible},
          {"defaultItem", dialog.defaultItem},
          {"cancelItem", dialog.cancelItem},
          {"items", std::move(items)}};
}

json menusJson(const MenuModel& menus) {
  json groups = json::array();
  // A group with a parent is left out at this level, because menuItemsJson reaches it through the
  // item that opens it.
  for (const MenuGroup& g : menus.groups())
    if (g.parent == nullptr)
      groups.push_back({{"name", g.name}, {"items", menuItemsJson(menus, g)}});
  return groups;
}

}  // namespace host::web
