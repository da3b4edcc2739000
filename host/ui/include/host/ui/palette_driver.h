// The scripted driver's hands on palettes: what a person does with a floating
// palette, done by tests and batch runs. Each action calls the plug-in's
// procedures as the host would (notify, draw, track) and reports to the scripted
// driver's failure handler when its target is missing.
//
//   host::ui::PaletteDriver p(h.ui());
//   p.resize("AI-QUORIN_AIPLVARDAPalette", 400, 200);
//   p.choose(palette, -5, "Open...");              // a flyout entry by its text
//   p.pressEntry(palette, 1, 0);                    // mouse down on the first row
//   p.dragToView({120, 80});                        // moves with the button down
//   p.release();
#pragma once

#include <string>
#include <string_view>

#include "host/ui/dialog.h"
#include "host/ui/drawing.h"

namespace host::ui {

class UiModel;

class PaletteDriver {
 public:
  explicit PaletteDriver(UiModel& ui) : ui_(ui) {}

  // The palette made last under name (UTF-8); null (and a failure) when none.
  Dialog* palette(std::string_view name);
  // Sets the palette's size (kept to its limits); the plug-in lays out on its next tick.
  void resize(Dialog& palette, int width, int height);
  // Chooses the entry whose text is text in the menu or pop-up item: it becomes the
  // list's active entry (a pop-up's selected one and its text) while the item is
  // notified. False when there is no such enabled entry.
  bool choose(Dialog& palette, int item, const std::string& text);
  // Opens and closes the menu without a choice: notified with no active entry.
  void dismiss(Dialog& palette, int item);
  // A click on an item.
  void press(Dialog& palette, int item);
  // Moves a scrollbar (kept to its range) and notifies it.
  void setScrollbar(Dialog& palette, int item, int value);

  // Mouse on a list: the press captures the entry at position index; moves and the
  // release go to it until the button is up. Points are local to the list's item;
  // a press without a point is at the entry's centre.
  bool pressEntry(Dialog& palette, int item, int index);
  bool pressEntry(Dialog& palette, int item, int index, ASPoint local);
  void moveTo(ASPoint local);
  // Modifier keys (kADM...KeyModifier bits) that the following mouse actions carry.
  void setModifiers(uint32_t modifiers) { modifiers_ = modifiers; }
  // Moves with the button down to a point of the front document's view.
  void dragToView(ASPoint viewPoint);
  void release();
  void releaseInView(ASPoint viewPoint);

  // Runs the list's draw procedure on the entry at index; the drawer holds what it drew.
  Drawer drawEntry(Dialog& palette, int item, int index);
  // Runs an item's draw procedure.
  Drawer drawItem(Dialog& palette, int item);

 private:
  Item* findItem(Dialog& palette, int item);
  bool track(ADMAction action, ASPoint local, bool buttonDown);
  ASPoint viewToLocal(ASPoint viewPoint) const;

  UiModel& ui_;
  Item* capturedItem_ = nullptr;  // the list whose entry holds the mouse
  int capturedIndex_ = -1;
  ASPoint lastPoint_{};
  uint32_t modifiers_ = 0;
};

}  // namespace host::ui
