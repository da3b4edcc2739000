#include "taglist/popup_index.h"

#include <cstdio>
#include <cstdlib>

#include "frame/frame.h"

ASInt32 GetPopupIndex(ADMItemRef item) {
  return sADMItem->GetIntValue(item);
}

void SetPopupIndex(ADMItemRef item, ASInt32 index) {
  sADMItem->SetIntValue(item, index);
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
