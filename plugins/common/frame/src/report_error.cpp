// The error dialog: the code's message from string list 16050, shown in 16051.
#include <cstring>

#include "frame/error_codes.h"
#include "frame/frame.h"
#include "plugin_globals.h"

namespace {

constexpr ASInt32 kErrorList = 16050;
constexpr ASInt32 kErrorDialog = 16051;
constexpr ASInt32 kMessageItem = 2;
constexpr ASInt32 kCodeItem = 3;

// Travels to the dialog as its user data; both texts are filled before it opens.
struct ErrorText {
  char message[256];
  char code[32];
};

// Uses sADMItem and sADMDialog untested, because report_error has checked them before opening the
// dialog.
ASErr ErrorDialogInitProc(ADMDialogRef dialog) {
  auto* text = static_cast<ErrorText*>(sADMDialog->GetUserData(dialog));
  sADMItem->SetText(sADMDialog->GetItem(dialog, kMessageItem), text->message);
  sADMItem->SetText(sADMDialog->GetItem(dialog, kCodeItem), text->code);
  return kNoErr;
}

}  // namespace

void report_error(SPMessageData* message, ASErr error) {
  if (error == kNoErr || error == kCanceledErr) return;
  if (sADMBasic == nullptr || sADMDialog == nullptr || sADMItem == nullptr) return;

  // Zeroed, so a list that yields no message leaves it empty and no dialog is shown.
  ErrorText text{};
  char code[256];
  char entry[256];
  // The list holds pairs, a code at an odd index and its message at the next: a match in the
  // second pair reads strings 3 and 4. A failed read or an empty string ends the list.
  for (ASInt32 index = 1;; index += 2) {
    if (sADMBasic->GetIndexString(message->self, kErrorList, index, code, sizeof code) != kNoErr ||
        code[0] == '\0')
      break;
    if (sADMBasic->GetIndexString(message->self, kErrorList, index + 1, entry, sizeof entry) !=
            kNoErr ||
        entry[0] == '\0')
      break;
    // Without a match the last message stays: the list ends with its default.
    std::memcpy(text.message, entry, sizeof text.message);
    if (ErrorCodeMatches(code, error)) break;
  }
  if (text.message[0] == '\0') return;
  FormatErrorCode(error, text.code, sizeof text.code);
  // text may live on this stack frame, since Modal returns only when the dialog is closed.
  sADMDialog->Modal(message->self, "Error Dialog", kErrorDialog, kADMModalDialogStyle,
                    ErrorDialogInitProc, &text, 0);
}
