// The list, entry, drawer, tracker and dialog group suites with their types.
#pragma once

#include "frame/frame.h"
#include "varda_sdk/adm_dialog_group.h"
#include "varda_sdk/adm_drawer.h"
#include "varda_sdk/adm_entry.h"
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

// The host calls the palette's procedures outside of any message: each call
// holds the suites for its duration (a nested one only counts), so that no
// acquisition outlives the host that gave it.
class PaletteSuites {
 public:
  PaletteSuites() : held_(sSPBasic != nullptr) {
    if (held_) acquireSuites(sSPBasic);
  }
  ~PaletteSuites() {
    if (held_) releaseSuites(sSPBasic);
  }
  PaletteSuites(const PaletteSuites&) = delete;
  PaletteSuites& operator=(const PaletteSuites&) = delete;

 private:
  bool held_;
};
