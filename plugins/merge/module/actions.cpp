// The merge plug-in's two actions: registration, recording and playing.
#include <cstring>

#include "action_commands.h"
#include "frame/frame.h"
#include "frame/sjis_texts.h"
#include "plugin_globals.h"

namespace {

constexpr char kAutoFormByKeyAction[] = "KVX_VARDA_AutoFormByKey";
constexpr char kOpenAction[] = "KVX_VARDA_Open";
constexpr ASInt32 kAutoFormByKeyNumber = 1001;
constexpr ASInt32 kOpenNumber = 1002;
// Registration, recording and playing must share this key, or a recorded path is not found again.
constexpr ASUInt32 kPathKey = VARDA_FOURCC('p', 'a', 't', 'h');
constexpr ASInt32 kRecordDialogValue = kActionDialogPartialOn;

}  // namespace

bool PluginHasActions() {
  return true;
}

// Registers both actions with the host. The numbers given here come back in doAction's message,
// and the names are the ones RecordAction records under. Only the open action declares a
// parameter, its path.
ASErr addAction(SPInterfaceMessage* message) {
  bool english = g->language != 0;
  AIActionParamTypeRef type = nullptr;
  ASErr error = sActionManager->AINewActionParamType(&type);
  if (error == kNoErr) {
    error = sActionManager->RegisterActionEvent(
        kAutoFormByKeyAction, english ? "Auto-pagination ( by keys )" : kTextAutoFormByKeyJ, 1, 0,
        type, message->self, kAutoFormByKeyNumber);
    // The type reference is released whether or not registration succeeded.
    sActionManager->AIDeleteActionParamType(type);
  }

  type = nullptr;
  error = sActionManager->AINewActionParamType(&type);
  if (error == kNoErr) {
    error = sActionManager->AIActionSetTypeKey(type, kPathKey, kOpenAction, kActionTypeString, 1);
    if (error == kNoErr)
      error = sActionManager->RegisterActionEvent(kOpenAction, english ? "Open" : kTextOpenJ, 1, 0,
                                                  type, message->self, kOpenNumber);
    sActionManager->AIDeleteActionParamType(type);
  }
  return error;
}

// Does nothing unless the host is recording. The open action takes its path from g->aidbfname, so
// the command must have stored the name before this call.
void RecordAction(ASInt32 number) {
  ASBoolean recording = 0;
  if (sActionManager == nullptr || sActionManager->InRecordMode(&recording) != kNoErr ||
      recording == 0)
    return;
  AIActionParamValueRef value = nullptr;
  if (sActionManager->AINewActionParamValue(&value) != kNoErr) return;
  if (number == kOpenNumber) sActionManager->AIActionSetString(value, kPathKey, g->aidbfname);
  // By-key pagination is recorded with an empty parameter value.
  sActionManager->RecordActionEvent(number == kOpenNumber ? kOpenAction : kAutoFormByKeyAction,
                                    kRecordDialogValue, value);
  sActionManager->AIDeleteActionParamValue(value);
}

// Plays a recorded action. A number that matches neither action does nothing and returns kNoErr.
ASErr doAction(DoActionMessage* message) {
  char savedPath[sizeof g->aidbfpath];
  // Playing must not change the user's aidbfpath, so it is copied here and put back below, also
  // when the path parameter can't be read.
  std::memcpy(savedPath, g->aidbfpath, sizeof savedPath);
  ASErr error = kNoErr;
  if (message->actionNumber == kAutoFormByKeyNumber) {
    AutoFormByKey();
  } else if (message->actionNumber == kOpenNumber) {
    char path[256];
    error = sActionManager->AIActionGetString(message->param, kPathKey, path, sizeof path);
    // Without a path from the recording, no file is opened.
    if (error == kNoErr) DoOpenFile(path);
  }
  std::memcpy(g->aidbfpath, savedPath, sizeof savedPath);
  return error;
}
