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
  ADMUserData userData = nullptr;
  bool enabled = true;
  bool checked = false;
  bool separator = false;
  List* list = nullptr;

  // Its place in its list (-1 outside one), kept by the list: record lists
  // hold tens of thousands of entries and are asked this of each.
  int index() const { return list != nullptr ? index_ : -1; }
  // Selected with List::select.
  bool selected() const { return selected_; }

 private:
  friend struct List;
  int index_ = -1;
  bool selected_ = false;
};

// The entries of a list box, pop-up or flyout menu.
struct List {
  Item* item = nullptr;
  std::vector<std::unique_ptr<Entry>> entries;
  int menuId = 0;
  int entryWidth = 0;
  int entryHeight = 20;
  ADMEntryDrawProc draw = nullptr;
  ADMEntryTrackProc track = nullptr;
  ADMUserData userData = nullptr;
  Entry* active = nullptr;  // the menu choice being reported, or the entry last pressed

  Entry* at(int index) const;
  Entry* find(const std::string& utf8) const;
  // A list selects one entry at a time: the selected one (nth 0), or null.
  Entry* selected(int nth = 0) const { return nth == 0 ? selected_ : nullptr; }
  int selectedCount() const { return selected_ != nullptr ? 1 : 0; }
  // Selects e alone (the one selected before is no longer), or unselects it.
  void select(Entry* e, bool on = true);
  Entry* insert(int index);
  void remove(int index);
  void clear();

 private:
  // Entries from index on learn their places again.
  void renumberFrom(int index);
  Entry* selected_ = nullptr;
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
  int selectedPicture = 0;
  int cursor = 0;  // cursor resource shown over the item; 0 the arrow
  ADMItemNotifyProc notify = nullptr;
  ADMItemDrawProc draw = nullptr;
  ADMUserData userData = nullptr;
  Dialog* dialog = nullptr;
  std::unique_ptr<List> list;  // list boxes, pop-ups and the flyout menu
  int radioGroup = 0;          // 0: none, else the group's number in its dialog
  int redraws = 0;             // Invalidate and Update calls

  bool isList() const { return list != nullptr; }
  bool isScrollbar() const;
};

// An entry's rectangle, local to its list's item: entries stacked from the top, as
// wide as the list's entry width (the item's width when none is set).
ASRect entryRect(const Entry& entry);

struct RadioGroupData {
  Dialog* dialog = nullptr;
  int number = 0;
};

struct Dialog {
  int id = 0;
  std::string name;
  std::string title;
  std::string cp932Name;  // what GetDialogName hands out
  SPPluginRef plugin = nullptr;
  ADMUserData userData = nullptr;
  int defaultItem = 1;
  int cancelItem = 2;
  bool visible = true;
  bool ended = false;
  int result = -1;
  std::vector<std::unique_ptr<Item>> items;

  // Palettes: style, screen rectangle, size limits and docking.
  bool palette = false;
  int style = 0;
  ASRect bounds{};
  int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
  std::string dockGroup;
  std::string cp932DockGroup;  // what GetDialogGroupInfo hands out
  int dockCode = 0;
  int redraws = 0;
  std::vector<std::unique_ptr<RadioGroupData>> radioGroups;

  Item* item(int itemId) const;
  std::map<int, std::string> texts() const;
  // One line for messages: number, name and every item's text.
  std::string describe() const;
  int width() const { return bounds.right - bounds.left; }
  int height() const { return bounds.bottom - bounds.top; }
  // Sets the screen rectangle within the size limits (0: no limit).
  void setBounds(ASRect r);
};

// What a notify procedure receives.
struct Notifier {
  Item* item = nullptr;
  Dialog* dialog = nullptr;
  std::string type;
};

inline ADMDialogRef toRef(Dialog* d) {
  return reinterpret_cast<ADMDialogRef>(d);
}
inline Dialog* fromRef(ADMDialogRef d) {
  return reinterpret_cast<Dialog*>(d);
}
inline ADMItemRef toRef(Item* i) {
  return reinterpret_cast<ADMItemRef>(i);
}
inline Item* fromRef(ADMItemRef i) {
  return reinterpret_cast<Item*>(i);
}
inline ADMNotifierRef toRef(Notifier* n) {
  return reinterpret_cast<ADMNotifierRef>(n);
}
inline Notifier* fromRef(ADMNotifierRef n) {
  return reinterpret_cast<Notifier*>(n);
}
inline ADMListRef toRef(List* l) {
  return reinterpret_cast<ADMListRef>(l);
}
inline List* fromRef(ADMListRef l) {
  return reinterpret_cast<List*>(l);
}
inline ADMEntryRef toRef(Entry* e) {
  return reinterpret_cast<ADMEntryRef>(e);
}
inline Entry* fromRef(ADMEntryRef e) {
  return reinterpret_cast<Entry*>(e);
}

}  // namespace host::ui
