/*
 * Sets and reads the selected entry of an ADM list item by its index. The suites come from the
 * environment stored by SetMenuIndexEnv, which must run first; until then setting does nothing and
 * getting returns -1.
 */
#include "varda_units/menu_index.h"

namespace {

MenuIndexEnv gEnv;

// The environment holds the address of the suite pointer, and it is followed anew on each call, so
// a suite pointer filled in later is picked up.
const ADMListSuite* List() {
  return gEnv.list != nullptr ? *gEnv.list : nullptr;
}
const ADMEntrySuite* Entry() {
  return gEnv.entry != nullptr ? *gEnv.entry : nullptr;
}
const ADMItemSuite* Item() {
  return gEnv.item != nullptr ? *gEnv.item : nullptr;
}

}  // namespace

void SetMenuIndexEnv(const MenuIndexEnv& env) {
  gEnv = env;
}

void SetMenuIndex(ADMItemRef item, ASInt32 index) {
  const ADMItemSuite* items = Item();
  const ADMListSuite* lists = List();
  const ADMEntrySuite* entries = Entry();
  if (item == nullptr || items == nullptr || lists == nullptr || entries == nullptr) return;
  ADMEntryRef entry = lists->IndexEntry(items->GetList(item), index);
  // An index with no entry leaves the selection as it was.
  if (entry != nullptr) entries->Select(entry, 1);
}

ASInt16 GetMenuIndex(ADMItemRef item) {
  const ADMItemSuite* items = Item();
  const ADMListSuite* lists = List();
  const ADMEntrySuite* entries = Entry();
  if (item == nullptr || items == nullptr || lists == nullptr || entries == nullptr) return -1;
  ADMEntryRef entry = lists->GetActiveEntry(items->GetList(item));
  return entry != nullptr ? static_cast<ASInt16>(entries->GetIndex(entry)) : -1;
}
