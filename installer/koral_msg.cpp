/*
 * Shows a modal message box through the current front-end and turns the pressed button into a
 * result number. KoralMesgBox stores the texts in ApplData, has MesgBoxLayoutFromStyle decode the
 * style word, and then asks the front-end for events until one of them settles the box.
 * SetFrontEnd must have been called before; without a front-end the result is 0.
 */
#include "koral_msg.h"

#include <cstring>

#include "appl_data.h"

namespace {
FrontEnd* gFrontEnd = nullptr;

// Cuts the text to kTextLen - 1 bytes. strncpy adds no NUL when it fills its limit, so the last
// byte is set by hand; a null source gives an empty text.
void CopyText(char* dst, const char* src) {
  dst[0] = 0;
  if (src == nullptr) return;
  strncpy(dst, src, kTextLen - 1);
  dst[kTextLen - 1] = 0;
}
}  // namespace

FrontEnd* CurrentFrontEnd() {
  return gFrontEnd;
}
void SetFrontEnd(FrontEnd* fe) {
  gFrontEnd = fe;
}

MesgBoxLayout MesgBoxLayoutFromStyle(uint32_t style) {
  APPLDATAREC& a = ApplData;
  MesgBoxLayout s;
  auto set = [&s](std::initializer_list<const char*> texts, std::initializer_list<int> results,
                  int cancel) {
    int i = 0;
    for (const char* t : texts) s.buttons[i++] = t;
    s.numButtons = i;
    i = 0;
    for (int r : results) s.results[i++] = r;
    // Buttons are counted from 1 here; 0 means that no button answers to cancel.
    s.cancelButton = cancel;
  };
  switch (style & 0x7) {
    case 0:
      set({a.strOk3}, {kIdOk}, 0);
      break;
    case 1:
      set({a.strOk2, a.strCancel2}, {kIdOk, kIdCancel}, 2);
      break;
    case 2:
      set({a.strBreak, a.strRetry, a.strIgnore}, {kIdAbort, kIdRetry, kIdIgnore}, 0);
      break;
    case 3:
      set({a.strOk2, a.strAllOk, a.strCancel2}, {kIdOk, kIdYesAll, kIdCancel}, 3);
      break;
    case 4:
      set({a.strYes, a.strNo}, {kIdYes, kIdNo}, 2);
      break;
    case 5:
      set({a.strRetry, a.strCancel2}, {kIdRetry, kIdCancel}, 2);
      break;
    case 6:
      set({a.strOk2, a.strCancel2, a.strAbort}, {kIdOk, kIdCancel, kIdAbort}, 2);
      break;
    default:
      set({a.strOk2, a.strAllOk, a.strCancel2, a.strAbort}, {kIdOk, kIdYesAll, kIdCancel, kIdAbort},
          3);
      break;
  }
  // The window is named by the number of its buttons: "1010" to "1013".
  s.windowId = 1009 + s.numButtons;
  uint32_t icon = style & 0x70;
  s.icon = (icon == 0x10 || icon == 0x30 || icon == 0x40) ? 0 : 1;
  // Bits 8 and 9 hold the default button from 0. Style 0x124 gives Yes and No, icon 1 and button 2
  // as the default.
  s.defaultButton = static_cast<int>((style >> 8) & 0x3) + 1;
  return s;
}

int KoralMesgBox(const char* text, const char* title, uint32_t style) {
  APPLDATAREC& a = ApplData;
  CopyText(a.simMsgText, text);
  CopyText(a.simMsgTitle, title);
  a.simMsgStyle = static_cast<int16_t>(style);
  a.simMsgItem = 6;
  MesgBoxLayout desc = MesgBoxLayoutFromStyle(style);
  FrontEnd* fe = CurrentFrontEnd();
  if (fe == nullptr) return 0;  // no window to show it in
  int pressed = 0;
  for (;;) {
    MesgBoxEvent ev = fe->MessageBox(desc, a.simMsgText, a.simMsgTitle, a.fLanguage);
    if (ev.kind == MesgBoxEvent::kButton) {
      pressed = ev.value;
      break;
    }
    if (ev.kind == MesgBoxEvent::kClosed) break;
    // Characters 13 and 3 are Return and Enter on a Mac keyboard.
    if (ev.value == 13 || ev.value == 3) {
      pressed = desc.defaultButton;
      break;
    }
    if (ev.value == 27) {
      pressed = desc.cancelButton;
      break;
    }
    // Other keys are not handled; the box stays.
  }
  // Catches a closed box, Escape in a box without a cancel button, and a default beyond the last
  // button; all of them give 0, which is no button's result.
  if (pressed < 1 || pressed > desc.numButtons) return 0;
  return desc.results[pressed - 1];
}
