// Palettes, run-time items and list entries of the UI model.
#include <algorithm>

#include "host/ui/ui_model.h"
#include "host/unicode/utf.h"
#include "varda_sdk/adm_notifier.h"

namespace host::ui {
namespace {

// Types whose items hold a list of entries.
bool hasList(const std::string& type) {
  // Decides whether createItem gives the item a List. For other types the item's list stays null,
  // which is why callers test it before use.
  return type == kADMListBoxType || type == kADMPopupMenuType || type == "list" ||
         type == "popup" || type == "menu";
}

// Resource files name their own types; run-time items must use an ADM type name.
bool knownType(const std::string& type) {
  // Searching backwards from position 0 tests only the start of the string, so this is a prefix
  // check. A name without the prefix is accepted unchecked.
  if (type.rfind("ADM ", 0) != 0) return true;
  static const char* const kTypes[] = {kADMListBoxType,
                                       kADMScrollbarType,
                                       kADMFrameType,
                                       kADMPopupMenuType,
                                       kADMTextStaticType,
                                       kADMPicturePushButtonType,
                                       kADMPictureRadioButtonType,
                                       kADMTextCheckBoxType,
                                       "button",
                                       "text",
                                       "static",
                                       "checkbox",
                                       "picture",
                                       "frame",
                                       "popup",
                                       "list",
                                       "radio",
                                       "menu"};
  return std::any_of(std::begin(kTypes), std::end(kTypes),
                     [&](const char* t) { return type == t; });
}

}  // namespace

Entry* List::at(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return nullptr;
  return entries[static_cast<size_t>(index)].get();
}

// Compares the exact UTF-8 bytes, with no folding of case, and returns the first match.
Entry* List::find(const std::string& utf8) const {
  for (const auto& e : entries)
    if (e->text == utf8) return e.get();
  return nullptr;
}

void List::select(Entry* e, bool on) {
  // An entry of another list is refused; accepting it would leave selected_ pointing at something
  // this list does not own.
  if (e == nullptr || e->list != this) return;
  if (on) {
    // At most one entry is selected. The old mark is cleared before the new one is set, so
    // selecting the same entry again clears its flag and then restores it at the end.
    if (selected_ != nullptr) selected_->selected_ = false;
    selected_ = e;
  } else if (selected_ == e) {
    selected_ = nullptr;
  }
  e->selected_ = on;
}

// Each entry's stored index must equal its position. Inserting at 1 into three entries gives the
// new one index 1 and turns the old 1 and 2 into 2 and 3.
Entry* List::insert(int index) {
  index = std::clamp(index, 0, static_cast<int>(entries.size()));
  auto e = std::make_unique<Entry>();
  e->list = this;
  Entry* raw = e.get();
  entries.insert(entries.begin() + index, std::move(e));
  renumberFrom(index);
  return raw;
}

void List::remove(int index) {
  Entry* e = at(index);
  if (e == nullptr) return;
  // Both pointers are dropped before the erase frees the entry, as they would dangle otherwise.
  if (active == e) active = nullptr;
  if (selected_ == e) selected_ = nullptr;
  entries.erase(entries.begin() + index);
  renumberFrom(index);
}

// Leaves menuId as it was; SetMenuID sets it after clearing.
void List::clear() {
  active = nullptr;
  selected_ = nullptr;
  entries.clear();
}

void List::renumberFrom(int index) {
  for (size_t i = static_cast<size_t>(index); i < entries.size(); ++i)
    entries[i]->index_ = static_cast<int>(i);
}

ASRect entryRect(const Entry& entry) {
  const List* list = entry.list;
  if (list == nullptr) return {};
  int width = list->entryWidth;
  // Without a width of its own, an entry is as wide as its item.
  if (width <= 0 && list->item != nullptr)
    width = list->item->bounds.right - list->item->bounds.left;
  // With a height of 20, entry 2 runs from 40 to 60. No scroll offset enters into it.
  int top = entry.index() * list->entryHeight;
  return {0, top, width, top + list->entryHeight};
}

bool Item::isScrollbar() const {
  return type == kADMScrollbarType;
}

void Dialog::setBounds(ASRect r) {
  // The top left corner stays and only the size is limited; a limit of zero or less means none.
  // The maximum is applied last, so it wins a conflict: a minimum of 200 with a maximum of 150
  // gives 150.
  int w = r.right - r.left, h = r.bottom - r.top;
  if (minWidth > 0) w = std::max(w, minWidth);
  if (minHeight > 0) h = std::max(h, minHeight);
  if (maxWidth > 0) w = std::min(w, maxWidth);
  if (maxHeight > 0) h = std::min(h, maxHeight);
  bounds = {r.left, r.top, r.left + w, r.top + h};
}

Dialog* UiModel::createPalette(SPPluginRef plugin, const char* name, int dialogId, int style,
                               ADMDialogInitProc init, ADMUserData userData) {
  const DialogLayout* desc = resources_.dialog(pluginName(plugin), dialogId);
  if (desc == nullptr) {
    driver_.fail("palette " + std::to_string(dialogId) + " is not among the resources of " +
                 std::string(pluginName(plugin)));
    return nullptr;
  }
  auto d = std::make_unique<Dialog>();
  d->id = dialogId;
  d->cp932Name = name != nullptr ? name : "";
  // A missing or empty name falls back to the one in the resource.
  d->name = !d->cp932Name.empty() ? unicode::cp932ToUtf8(d->cp932Name) : desc->name;
  d->title = desc->title;
  d->plugin = plugin;
  d->userData = userData;
  d->palette = true;
  d->style = style;
  d->visible = false;
  d->bounds = desc->bounds;
  fillItems(*d, *desc);
  // Each palette gets a menu item with an entry list, hidden and added after the resource's own
  // items.
  Item* menu = createItem(*d, kADMMenuItemID, "menu", {}, nullptr);
  if (menu != nullptr) menu->visible = false;
  Dialog* raw = d.get();
  // The palette is registered before init runs, so the plug-in's code can already find it by name.
  // A nonzero result from init removes and frees it again.
  palettes_.push_back(std::move(d));
  if (init != nullptr && init(toRef(raw)) != 0) {
    destroyPalette(raw);
    return nullptr;
  }
  return raw;
}

void UiModel::destroyPalette(Dialog* palette) {
  auto it = std::find_if(palettes_.begin(), palettes_.end(),
                         [&](const auto& p) { return p.get() == palette; });
  if (it != palettes_.end()) palettes_.erase(it);
}

Dialog* UiModel::palette(std::string_view name) const {
  // Searches from the newest, so of two palettes with the same name the later one is found.
  for (auto it = palettes_.rbegin(); it != palettes_.rend(); ++it)
    if ((*it)->name == name) return it->get();
  return nullptr;
}

Item* UiModel::createItem(Dialog& dialog, int itemId, const std::string& type, ASRect bounds,
                          ADMUserData userData) {
  if (!knownType(type)) {
    driver_.fail(dialog.describe() + ": no item type \"" + type + "\"");
    return nullptr;
  }
  auto it = std::make_unique<Item>();
  it->id = itemId;
  it->type = type;
  it->bounds = bounds;
  it->userData = userData;
  it->dialog = &dialog;
  if (hasList(type)) {
    it->list = std::make_unique<List>();
    // The back pointer stays correct after the move below, because the item itself does not change
    // its address.
    it->list->item = it.get();
  }
  Item* raw = it.get();
  dialog.items.push_back(std::move(it));
  return raw;
}

void UiModel::destroyItem(Dialog& dialog, Item* item) {
  auto it = std::find_if(dialog.items.begin(), dialog.items.end(),
                         [&](const auto& p) { return p.get() == item; });
  if (it != dialog.items.end()) dialog.items.erase(it);
}

void UiModel::notify(Item& item, const char* type) {
  if (item.notify != nullptr) {
    // The notifier lives on the stack, so its reference is valid only during the callback. An item
    // with its own procedure gets no default handling from here; without one, only the
    // user-changed notice has an effect.
    Notifier n{&item, item.dialog, type};
    item.notify(toRef(&item), toRef(&n));
  } else if (std::string(type) == kADMUserChangedNotifier) {
    defaultNotify(item);
  }
}

}  // namespace host::ui
