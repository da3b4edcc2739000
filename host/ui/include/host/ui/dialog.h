// Dialogs, palettes, items and list entries of the UI model as the host keeps them.
// Texts are UTF-8; the ADM suites convert at the boundary.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "varda_sdk/adm_dialog.h"
#include "varda_sdk/adm_item.h"
#include "varda_sdk/adm_types.h"

namespace host::ui {

struct Dialog;
struct Item;
struct List;

struct Entry {
  int id = 0;
  std::string text;
  ADMUserData user_data = nullptr;
  bool selected = false;
  bool enabled = true;
  bool checked = false;
  bool separator = false;
  List* list = nullptr;

  int index() const;
};

// The entries of a list box, pop-up or flyout menu.
struct List {
  Item* item = nullptr;
  std::vector<std::unique_ptr<Entry>> entries;
  int menu_id = 0;
  int entry_width = 0;
  int entry_height = 20;
  ADMEntryDrawProc draw = nullptr;
  ADMEntryTrackProc track = nullptr;
  ADMUserData user_data = nullptr;
  Entry* active = nullptr;  // the menu choice being reported, or the entry last pressed

  Entry* at(int index) const;
  Entry* find(const std::string& utf8) const;
  Entry* selected(int nth = 0) const;
  int selected_count() const;
  Entry* insert(int index);
  void remove(int index);
  void clear();
};

struct Item {
  int id = 0;
  std::string type;  // a resource type ("button", ...) or an ADM type name
  std::string text;
  std::string tip;
  ASRect bounds{};
  bool enabled = true;
  bool visible = true;
  int value = 0;
  int min = 0;
  int max = 0;
  int style = 0;
  int picture = 0;
  int selected_picture = 0;
  int cursor = 0;  // cursor resource shown over the item; 0 the arrow
  ADMItemNotifyProc notify = nullptr;
  ADMItemDrawProc draw = nullptr;
  ADMUserData user_data = nullptr;
  Dialog* dialog = nullptr;
  std::unique_ptr<List> list;  // list boxes, pop-ups and the flyout menu
  int radio_group = 0;         // 0: none, else the group's number in its dialog
  int redraws = 0;             // Invalidate and Update calls

  bool is_list() const { return list != nullptr; }
  bool is_scrollbar() const;
};

// An entry's rectangle, local to its list's item: entries stacked from the top, as
// wide as the list's entry width (the item's width when none is set).
ASRect entry_rect(const Entry& entry);

struct RadioGroupData {
  Dialog* dialog = nullptr;
  int number = 0;
};

struct Dialog {
  int id = 0;
  std::string name;
  std::string title;
  std::string cp932_name;  // what GetDialogName hands out
  SPPluginRef plugin = nullptr;
  ADMUserData user_data = nullptr;
  int default_item = 1;
  int cancel_item = 2;
  bool visible = true;
  bool ended = false;
  int result = -1;
  std::vector<std::unique_ptr<Item>> items;

  // Palettes: style, screen rectangle, size limits and docking.
  bool palette = false;
  int style = 0;
  ASRect bounds{};
  int min_width = 0, min_height = 0, max_width = 0, max_height = 0;
  std::string dock_group;
  std::string cp932_dock_group;  // what GetDialogGroupInfo hands out
  int dock_code = 0;
  int redraws = 0;
  std::vector<std::unique_ptr<RadioGroupData>> radio_groups;

  Item* item(int item_id) const;
  std::map<int, std::string> texts() const;
  // One line for messages: number, name and every item's text.
  std::string describe() const;
  int width() const { return bounds.right - bounds.left; }
  int height() const { return bounds.bottom - bounds.top; }
  // Sets the screen rectangle within the size limits (0: no limit).
  void set_bounds(ASRect r);
};

// What a notify procedure receives.
struct Notifier {
  Item* item = nullptr;
  Dialog* dialog = nullptr;
  std::string type;
};

inline ADMDialogRef to_ref(Dialog* d) {
  return reinterpret_cast<ADMDialogRef>(d);
}
inline Dialog* from_ref(ADMDialogRef d) {
  return reinterpret_cast<Dialog*>(d);
}
inline ADMItemRef to_ref(Item* i) {
  return reinterpret_cast<ADMItemRef>(i);
}
inline Item* from_ref(ADMItemRef i) {
  return reinterpret_cast<Item*>(i);
}
inline ADMNotifierRef to_ref(Notifier* n) {
  return reinterpret_cast<ADMNotifierRef>(n);
}
inline Notifier* from_ref(ADMNotifierRef n) {
  return reinterpret_cast<Notifier*>(n);
}
inline ADMListRef to_ref(List* l) {
  return reinterpret_cast<ADMListRef>(l);
}
inline List* from_ref(ADMListRef l) {
  return reinterpret_cast<List*>(l);
}
inline ADMEntryRef to_ref(Entry* e) {
  return reinterpret_cast<ADMEntryRef>(e);
}
inline Entry* from_ref(ADMEntryRef e) {
  return reinterpret_cast<Entry*>(e);
}

}  // namespace host::ui
