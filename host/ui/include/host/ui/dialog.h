// Dialogs and items of the UI model as the host keeps them. Texts are UTF-8;
// the ADM suites convert at the boundary.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "varda_sdk/adm_dialog.h"
#include "varda_sdk/adm_item.h"

namespace host::ui {

struct Dialog;

struct Item {
  int id = 0;
  std::string type;
  std::string text;
  ASRect bounds{};
  bool enabled = true;
  bool visible = true;
  int value = 0;
  ADMItemNotifyProc notify = nullptr;
  ADMUserData user_data = nullptr;
  Dialog* dialog = nullptr;
};

struct Dialog {
  int id = 0;
  std::string name;
  std::string title;
  SPPluginRef plugin = nullptr;
  ADMUserData user_data = nullptr;
  int default_item = 1;
  int cancel_item = 2;
  bool visible = true;
  bool ended = false;
  int result = -1;
  std::vector<std::unique_ptr<Item>> items;

  Item* item(int item_id) const;
  std::map<int, std::string> texts() const;
  // One line for messages: number, name and every item's text.
  std::string describe() const;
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

}  // namespace host::ui
