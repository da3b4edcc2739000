/*
 * Acts on palettes as a user would: it chooses entries, moves scrollbars, presses items and drags
 * from list entries, and it collects what the plug-in draws. Changes to an item are followed by a
 * user-changed notice, while mouse actions go through track to the list's own procedure. A drag
 * starts with pressEntry, which captures an item and an entry index; moves and the release then
 * work on that capture and on the last point. Missing palettes, items or entries are mostly
 * reported through the driver's fail.
 */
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

Item* PaletteDriver::findItem(Dialog& palette, int item) {
  Item* it = palette.item(item);
  if (it == nullptr)
    ui_.driver().fail(palette.describe() + ": the script acts on item " + std::to_string(item) +
                      ", which it does not have");
  return it;
}

// The requested size passes through Dialog::setBounds, so the palette's limits may change it.
void PaletteDriver::resize(Dialog& palette, int width, int height) {
  ASRect r = palette.bounds;
  palette.setBounds({r.left, r.top, r.left + width, r.top + height});
}

bool PaletteDriver::choose(Dialog& palette, int item, const std::string& text) {
  Item* it = findItem(palette, item);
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
  // A menu only issues a command: it keeps no selection and shows no chosen text. The plug-in
  // learns the entry from the active mark alone.
  if (it->type != "menu") {
    it->list->select(e);
    it->text = e->text;
  }
  // The entry is active only while the notice is delivered, which is when GetActiveEntry should
  // report it.
  it->list->active = e;
  ui_.notify(*it, kADMUserChangedNotifier);
  if (it->list != nullptr) it->list->active = nullptr;
  return true;
}

// Sends the same notice as a choice but with no active entry. For a pop-up, GetActiveEntry then
// falls back to the selected entry.
void PaletteDriver::dismiss(Dialog& palette, int item) {
  Item* it = findItem(palette, item);
  if (it == nullptr || it->list == nullptr) return;
  it->list->active = nullptr;
  ui_.notify(*it, kADMUserChangedNotifier);
}

void PaletteDriver::press(Dialog& palette, int item) {
  if (Item* it = findItem(palette, item)) ui_.press(*it);
}

void PaletteDriver::setScrollbar(Dialog& palette, int item, int value) {
  Item* it = findItem(palette, item);
  if (it == nullptr) return;
  // The upper bound is raised to at least min because std::clamp requires ordered bounds: with min
  // 0 and max -5, the value becomes 0.
  it->value = std::clamp(value, it->min, std::max(it->min, it->max));
  ui_.notify(*it, kADMUserChangedNotifier);
}

bool PaletteDriver::pressEntry(Dialog& palette, int item, int index) {
  Item* it = findItem(palette, item);
  if (it == nullptr || it->list == nullptr || it->list->at(index) == nullptr) {
    ui_.driver().fail(palette.describe() + ": no entry " + std::to_string(index) + " in item " +
                      std::to_string(item));
    return false;
  }
  // Presses the middle of the entry. For index 2 with width 100 and height 20 that is (50, 50),
  // relative to the item.
  ASRect r = entryRect(*it->list->at(index));
  return pressEntry(palette, item, index, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

bool PaletteDriver::pressEntry(Dialog& palette, int item, int index, ASPoint local) {
  Item* it = findItem(palette, item);
  if (it == nullptr || it->list == nullptr || it->list->at(index) == nullptr) {
    ui_.driver().fail(palette.describe() + ": no entry " + std::to_string(index) + " in item " +
                      std::to_string(item));
    return false;
  }
  // The capture must be set before track, which looks up the entry through it. It is kept by
  // index, so changes to the list during a drag can put another entry there.
  capturedItem_ = it;
  capturedIndex_ = index;
  return track(kADMButtonDownAction, local, true);
}

void PaletteDriver::moveTo(ASPoint local) {
  track(kADMMouseMovedDownAction, local, true);
}

void PaletteDriver::dragToView(ASPoint viewPoint) {
  moveTo(viewToLocal(viewPoint));
}

void PaletteDriver::release() {
  // The button goes up at the last tracked point, and the capture is dropped only afterwards
  // because track still needs it.
  track(kADMButtonUpAction, lastPoint_, false);
  capturedItem_ = nullptr;
  capturedIndex_ = -1;
}

void PaletteDriver::releaseInView(ASPoint viewPoint) {
  lastPoint_ = viewToLocal(viewPoint);
  release();
}

// Goes from view to window coordinates, then subtracts the dialog's and the item's corners. With
// the window at 100, h = 30, the dialog at 80 and the item at 10, the result is 130 - 10 - 80 =
// 40.
ASPoint PaletteDriver::viewToLocal(ASPoint viewPoint) const {
  ASRect window = ui_.documentWindow();
  ASPoint p{window.left + viewPoint.h, window.top + viewPoint.v};
  if (capturedItem_ != nullptr) {
    p.h -= capturedItem_->bounds.left;
    p.v -= capturedItem_->bounds.top;
    if (capturedItem_->dialog != nullptr) {
      p.h -= capturedItem_->dialog->bounds.left;
      p.v -= capturedItem_->dialog->bounds.top;
    }
  }
  return p;
}

bool PaletteDriver::track(ADMAction action, ASPoint local, bool buttonDown) {
  if (capturedItem_ == nullptr || capturedItem_->list == nullptr) {
    ui_.driver().fail("mouse action without a pressed list entry");
    return false;
  }
  List& list = *capturedItem_->list;
  Entry* e = list.at(capturedIndex_);
  if (e == nullptr) return false;
  lastPoint_ = local;
  Tracker t;
  t.point = local;
  t.action = action;
  t.buttonDown = buttonDown;
  t.modifiers = modifiers_;
  // Milliseconds of the host clock (ticks of 1/60 second).
  t.time = static_cast<uint32_t>(ui_.ticks() * 1000 / 60);
  // A nonzero result from the plug-in's procedure means it handled the event, and the host then
  // does not select the entry.
  bool handled = list.track != nullptr && list.track(toRef(e), toRef(&t)) != 0;
  if (!handled && action == kADMButtonDownAction) {
    // The host's own handling: a press selects the entry alone.
    list.select(e);
  }
  // Set after the procedure has run and whether or not it handled the press; moves and the release
  // leave it alone.
  if (action == kADMButtonDownAction) list.active = e;
  return handled;
}

Drawer PaletteDriver::drawEntry(Dialog& palette, int item, int index) {
  Drawer d;
  Item* it = findItem(palette, item);
  if (it == nullptr || it->list == nullptr || it->list->at(index) == nullptr) return d;
  Entry* e = it->list->at(index);
  // The bounds are set before the callback because the plug-in asks the drawer for them while
  // drawing.
  d.bounds = entryRect(*e);
  if (it->list->draw != nullptr) it->list->draw(toRef(e), toRef(&d));
  return d;
}

Drawer PaletteDriver::drawItem(Dialog& palette, int item) {
  Drawer d;
  Item* it = findItem(palette, item);
  if (it == nullptr) return d;
  // An item draws in its own coordinates, so the origin is 0, 0 wherever it sits in the palette.
  d.bounds = {0, 0, it->bounds.right - it->bounds.left, it->bounds.bottom - it->bounds.top};
  if (it->draw != nullptr) it->draw(toRef(it), toRef(&d));
  return d;
}

}  // namespace host::ui
