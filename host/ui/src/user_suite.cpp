// AI User Suite: alerts, the beep and cursors by resource number.
#include "host/ui/ui_model.h"
#include "host/unicode/utf.h"
#include "varda_sdk/ai_user.h"

namespace host::ui {
namespace {

// What an AICursorHandle really points to; LoadCursor allocates it and DisposeCursor frees it.
struct Cursor {
  int resourceId;
};

// A UiModel must be alive whenever a suite function that calls this runs, since the pointer is not
// checked.
UiModel& ui() {
  return *UiModel::current();
}

void Alert(const char* text) {
  ui().alert(unicode::cp932ToUtf8(text != nullptr ? text : ""));
}
void SysBeep() {
  ui().beep();
}

// The number must name a cursor of the plug-in or of the common set. The handle is nulled before
// that check, so a refused number leaves null behind.
ASErr LoadCursor(SPPluginRef plugin, ASInt32 id, AICursorHandle* cursor) {
  if (cursor == nullptr) return kSPBadParameterError;
  *cursor = nullptr;
  if (ui().resources().cursor(ui().pluginName(plugin), id) == nullptr) return kSPBadParameterError;
  *cursor = reinterpret_cast<AICursorHandle>(new Cursor{id});
  return kNoErr;
}

ASErr DisposeCursor(AICursorHandle cursor) {
  delete reinterpret_cast<Cursor*>(cursor);
  return kNoErr;
}

// A null handle is recorded as cursor 0.
ASErr SetCursor(AICursorHandle cursor) {
  ui().showCursor(cursor == nullptr ? 0 : reinterpret_cast<Cursor*>(cursor)->resourceId);
  return kNoErr;
}

ASUInt32 TickCount() {
  return static_cast<ASUInt32>(ui().ticks());
}

// Errors and messages share one function, so the model cannot tell them apart.
const AIUserSuite kUser = {.ErrorAlert = Alert,
                           .MessageAlert = Alert,
                           .SysBeep = SysBeep,
                           .LoadCursor = LoadCursor,
                           .DisposeCursor = DisposeCursor,
                           .SetCursor = SetCursor,
                           .TickCount = TickCount};

}  // namespace

const void* userSuiteTable() {
  return &kUser;
}

}  // namespace host::ui
