// The palette's suites with their struct types. The frame holds the suites it has
// no header for as untyped globals; these give them their types in one place.
#pragma once

#include "frame/suites.h"
#include "varda_sdk/adm_dialog_group.h"
#include "varda_sdk/adm_drawer.h"
#include "varda_sdk/adm_entry.h"
#include "varda_sdk/adm_icon.h"
#include "varda_sdk/adm_list.h"
#include "varda_sdk/adm_tracker.h"

inline const ADMListSuite* ListSuite() {
  return static_cast<const ADMListSuite*>(sADMList);
}
inline const ADMEntrySuite* EntrySuite() {
  return static_cast<const ADMEntrySuite*>(sADMEntry);
}
inline const ADMDrawerSuite* DrawerSuite() {
  return static_cast<const ADMDrawerSuite*>(sADMDrawer);
}
inline const ADMTrackerSuite* TrackerSuite() {
  return static_cast<const ADMTrackerSuite*>(sADMTracker);
}
inline const ADMDialogGroupSuite* DialogGroupSuite() {
  return static_cast<const ADMDialogGroupSuite*>(sADMDialogGroup);
}
inline const ADMIconSuite* IconSuite() {
  return static_cast<const ADMIconSuite*>(sADMIcon);
}
