// The ADM suites of lists, entries, drawers, trackers, icons and radio groups
// with their struct types (the frame holds them untyped).
#pragma once

#include "frame/suites.h"
#include "varda_sdk/adm_drawer.h"
#include "varda_sdk/adm_entry.h"
#include "varda_sdk/adm_icon.h"
#include "varda_sdk/adm_list.h"
#include "varda_sdk/adm_radio_group.h"
#include "varda_sdk/adm_tracker.h"

inline const ADMListSuite* FolderListSuite() {
  return static_cast<const ADMListSuite*>(sADMList);
}
inline const ADMEntrySuite* FolderEntrySuite() {
  return static_cast<const ADMEntrySuite*>(sADMEntry);
}
inline const ADMDrawerSuite* FolderDrawerSuite() {
  return static_cast<const ADMDrawerSuite*>(sADMDrawer);
}
inline const ADMTrackerSuite* FolderTrackerSuite() {
  return static_cast<const ADMTrackerSuite*>(sADMTracker);
}
inline const ADMIconSuite* FolderIconSuite() {
  return static_cast<const ADMIconSuite*>(sADMIcon);
}
inline const ADMRadioGroupSuite* FolderRadioGroupSuite() {
  return static_cast<const ADMRadioGroupSuite*>(sADMRadioGroup);
}
