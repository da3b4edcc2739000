#include "taglist/popup_index.h"

#include <cstdio>
#include <cstdlib>

#include "frame/frame.h"
#include "frame/suites.h"
#include "varda_units/menu_index.h"

namespace {

// The pop-up helpers of the units read the suites through these globals.
const bool kMenuIndexEnv = (SetMenuIndexEnv({&sADMItem, &sADMList, &sADMEntry}), true);

bool HasEntries(ADMItemRef item) {
  ADMListRef list = sADMItem->GetList(item);
  return list != nullptr && sADMList != nullptr && sADMList->NumberOfEntries(list) > 0;
}

}  // namespace

// A pop-up with entries answers by its active entry; the host's resource
// dialogs give their pop-ups no entries, and then the item's value is the index.
ASInt32 GetPopupIndex(ADMItemRef item) {
  (void)kMenuIndexEnv;
  if (HasEntries(item)) {
    const ASInt16 index = GetMenuIndex(item);
    if (index >= 0) return index;
  }
  return sADMItem->GetIntValue(item);
}

void SetPopupIndex(ADMItemRef item, ASInt32 index) {
  (void)kMenuIndexEnv;
  sADMItem->SetIntValue(item, index);
  if (HasEntries(item)) SetMenuIndex(item, index);
}

void SetLengthMillimetres(ADMItemRef item, float mm, double maxMM) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", mm > maxMM ? maxMM : static_cast<double>(mm));
  sADMItem->SetText(item, text);
}

float GetLengthMillimetres(ADMItemRef item, float old, double maxMM) {
  char text[64] = {};
  sADMItem->GetText(item, text, sizeof text);
  char* end = nullptr;
  double v = std::strtod(text, &end);
  if (end == text || v < 0) return old;
  if (v > maxMM) v = maxMM;
  return static_cast<float>(v);
}
