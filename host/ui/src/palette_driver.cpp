#include "host/ui/palette_driver.h"

#include <algorithm>

#include "host/ui/ui_model.h"
#include "varda_sdk/adm_notifier.h"

namespace host::ui {

Dialog* PaletteDriver::palette(std::string_view name) {
  Dialog* d = ui_.palette(name);
  if (d == nullptr) ui_.driver().fail("no palette \"" + std::string(name) + "\"");
  return d;
}

Item* PaletteDriver::find_item(Dialog& palette, int item) {
  Item* it = palette.item(item);
  if (it == nullptr)
    ui_.driver().fail(palette.describe() + ": the script acts on item " + std::to_string(item) +
                      ", which it does not have");
  return it;
}

void PaletteDriver::resize(Dialog& palette, int width, int height) {
  ASRect r = palette.bounds;
  palette.setBounds({r.left, r.top, r.left + width, r.top + height});
}

bool PaletteDriver::choose(Dialog& palette, int item, const std::string& text) {
  Item* it = find_item(palette, item);
  if (it == nullptr || it->list == nullptr) return false;
  // The first entry with the text that can be chosen, as a person picks it.
  Entry* e = nullptr;
  for (const auto& candidate : it->list->entries)
    if (e == nullptr && candidate->text == text && candidate->enabled && !candidate->separator)
      e = candidate.get();
  if (e == nullptr) {
    ui_.driver().fail(palette.describe() + ": item " + std::to_string(item) +
                      " has no enabled entry \"" + text + "\"");
    return false;
  }
  if (it->type != "menu") {
    for (const auto& other : it->list->entries) other->selected = false;
    e->selected = true;
    it->text = e->text;
  }
  it->list->active = e;
  ui_.notify(*it, kADMUserChangedNotifier);
  if (it->list != nullptr) it->list->active = nullptr;
  return true;
}

void PaletteDriver::dismiss(Dialog& palette, int item) {
  Item* it = find_item(palette, item);
  if (it == nullptr || it->list == nullptr) return;
  it->list->active = nullptr;
  ui_.notify(*it, kADMUserChangedNotifier);
}

void PaletteDriver::press(Dialog& palette, int item) {
  if (Item* it = find_item(palette, item)) ui_.press(*it);
}

void PaletteDriver::set_scrollbar(Dialog& palette, int item, int value) {
  Item* it = find_item(palette, item);
  if (it == nullptr) return;
  it->value = std::clamp(value, it->min, std::max(it->min, it->max));
  ui_.notify(*it, kADMUserChangedNotifier);
}

bool PaletteDriver::press_entry(Dialog& palette, int item, int index) {
  Item* it = find_item(palette, item);
  if (it == nullptr || it->list == nullptr || it->list->at(index) == nullptr) {
    ui_.driver().fail(palette.describe() + ": no entry " + std::to_string(index) + " in item " +
                      std::to_string(item));
    return false;
  }
  ASRect r = entryRect(*it->list->at(index));
  return press_entry(palette, item, index, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

bool PaletteDriver::press_entry(Dialog& palette, int item, int index, ASPoint local) {
  Item* it = find_item(palette, item);
  if (it == nullptr || it->list == nullptr || it->list->at(index) == nullptr) {
    ui_.driver().fail(palette.describe() + ": no entry " + std::to_string(index) + " in item " +
                      std::to_string(item));
    return false;
  }
  captured_item_ = it;
  captured_index_ = index;
  return track(kADMButtonDownAction, local, true);
}

void PaletteDriver::move_to(ASPoint local) {
  track(kADMMouseMovedDownAction, local, true);
}

void PaletteDriver::drag_to_view(ASPoint view_point) {
  move_to(view_to_local(view_point));
}

void PaletteDriver::release() {
  track(kADMButtonUpAction, last_point_, false);
  captured_item_ = nullptr;
  captured_index_ = -1;
}

void PaletteDriver::release_in_view(ASPoint view_point) {
  last_point_ = view_to_local(view_point);
  release();
}

ASPoint PaletteDriver::view_to_local(ASPoint view_point) const {
  ASRect window = ui_.document_window();
  ASPoint p{window.left + view_point.h, window.top + view_point.v};
  if (captured_item_ != nullptr) {
    p.h -= captured_item_->bounds.left;
    p.v -= captured_item_->bounds.top;
    if (captured_item_->dialog != nullptr) {
      p.h -= captured_item_->dialog->bounds.left;
      p.v -= captured_item_->dialog->bounds.top;
    }
  }
  return p;
}

bool PaletteDriver::track(ADMAction action, ASPoint local, bool buttonDown) {
  if (captured_item_ == nullptr || captured_item_->list == nullptr) {
    ui_.driver().fail("mouse action without a pressed list entry");
    return false;
  }
  List& list = *captured_item_->list;
  Entry* e = list.at(captured_index_);
  if (e == nullptr) return false;
  last_point_ = local;
  Tracker t;
  t.point = local;
  t.action = action;
  t.buttonDown = buttonDown;
  t.modifiers = modifiers_;
  // Milliseconds of the host clock (ticks of 1/60 second).
  t.time = static_cast<uint32_t>(ui_.ticks() * 1000 / 60);
  bool handled = list.track != nullptr && list.track(toRef(e), toRef(&t)) != 0;
  if (!handled && action == kADMButtonDownAction) {
    // The host's own handling: a press selects the entry alone.
    for (const auto& other : list.entries) other->selected = false;
    e->selected = true;
  }
  if (action == kADMButtonDownAction) list.active = e;
  return handled;
}

Drawer PaletteDriver::draw_entry(Dialog& palette, int item, int index) {
  Drawer d;
  Item* it = find_item(palette, item);
  if (it == nullptr || it->list == nullptr || it->list->at(index) == nullptr) return d;
  Entry* e = it->list->at(index);
  d.bounds = entryRect(*e);
  if (it->list->draw != nullptr) it->list->draw(toRef(e), toRef(&d));
  return d;
}

Drawer PaletteDriver::draw_item(Dialog& palette, int item) {
  Drawer d;
  Item* it = find_item(palette, item);
  if (it == nullptr) return d;
  d.bounds = {0, 0, it->bounds.right - it->bounds.left, it->bounds.bottom - it->bounds.top};
  if (it->draw != nullptr) it->draw(toRef(it), toRef(&d));
  return d;
}

}  // namespace host::ui
