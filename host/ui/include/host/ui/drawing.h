// Drawers and trackers of the UI model. A drawer records what a draw procedure
// drew, in order, with the colour in force; text is measured with a real font
// (fontconfig's match for the host's UI font, through FreeType).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "varda_sdk/adm_types.h"

namespace host::ui {

struct DrawOp {
  enum class Kind { kFill, kFrame, kLine, kText, kIcon };
  Kind kind = Kind::kFill;
  ASRect rect{};         // kFill, kFrame
  ASPoint from{}, to{};  // kLine; kText and kIcon use from
  std::string text;      // kText: UTF-8
  int icon = 0;          // kIcon: picture number
  ADMRGBColor color{};   // the colour in force
  int namedColor = -1;   // the ADMColor in force, -1 when set as RGB
};

struct Drawer {
  ASRect bounds{};
  ADMRGBColor color{0, 0, 0};
  int namedColor = kADMBlackColor;
  std::vector<DrawOp> ops;

  // Texts drawn, in order (UTF-8).
  std::vector<std::string> texts() const;
};

struct Tracker {
  ASPoint point{};
  ADMAction action = kADMNoAction;
  uint32_t modifiers = 0;
  bool buttonDown = false;
  uint32_t time = 0;
  uint32_t virtualKey = 0;
  uint32_t character = 0;
  bool aborted = false;
};

// The RGB value the host gives a named colour.
ADMRGBColor namedRgb(int color);

// Width in pixels of UTF-8 text in the UI font (12 pixels). Without any font the
// width is 7 pixels a character, so that layout still works.
int32_t textWidth(const std::string& utf8);
// The font file measured with (empty when none was found).
std::string uiFontFile();

inline ADMDrawerRef toRef(Drawer* d) {
  return reinterpret_cast<ADMDrawerRef>(d);
}
inline Drawer* fromRef(ADMDrawerRef d) {
  return reinterpret_cast<Drawer*>(d);
}
inline ADMTrackerRef toRef(Tracker* t) {
  return reinterpret_cast<ADMTrackerRef>(t);
}
inline Tracker* fromRef(ADMTrackerRef t) {
  return reinterpret_cast<Tracker*>(t);
}

}  // namespace host::ui
