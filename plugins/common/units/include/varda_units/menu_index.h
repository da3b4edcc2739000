// Pop-up items chosen by position: the tag plug-in's SetMenuIndex and GetMenuIndex.
//
// Like the common dialogs, the helpers read the suites through the plug-in's own
// globals, named once by a static initializer of the module:
//
//   const bool kMenuIndexEnv = (SetMenuIndexEnv({&sADMItem, &sADMList, &sADMEntry}), true);
#pragma once

#include "varda_sdk/adm_entry.h"
#include "varda_sdk/adm_item.h"
#include "varda_sdk/adm_list.h"

struct MenuIndexEnv {
  const ADMItemSuite* const* item = nullptr;    // e.g. &sADMItem
  const ADMListSuite* const* list = nullptr;    // &sADMList
  const ADMEntrySuite* const* entry = nullptr;  // &sADMEntry
};

void SetMenuIndexEnv(const MenuIndexEnv& env);

// Selects the entry at position index of the pop-up item, the others not; nothing
// when there is no entry there.
void SetMenuIndex(ADMItemRef item, ASInt32 index);
// The position of the pop-up's active entry (the one it shows), -1 when none.
ASInt16 GetMenuIndex(ADMItemRef item);
