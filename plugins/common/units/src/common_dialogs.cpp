/*
 * Shows the message dialog and runs the platform's file and folder choosers for both plug-ins.
 * Until SetCommonDialogEnv has been called, the dialog returns -1 and the choosers return false.
 * MsgFileDlg leaves the text in g_message and passes the kind as the dialog's user data; the init
 * procedure picks up both to set up the items and their procedures. Each chooser holds its suite
 * for the length of one call and changes the caller's string only on success.
 */
#include "varda_units/common_dialogs.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// Its starting values are constants, in place before any static initializer runs, so an
// environment stored by one is not overwritten later.
CommonDialogEnv g_env;

// The text MsgFileDlg shows; the init procedure reads it from here.
constexpr size_t kMessageSize = 1024;
char g_message[kMessageSize];

const ADMDialogSuite* DialogSuite() {
  return g_env.dialog != nullptr ? *g_env.dialog : nullptr;
}
const ADMItemSuite* ItemSuite() {
  return g_env.item != nullptr ? *g_env.item : nullptr;
}
// Any language but 0 counts as English, so Korean (2) gets the English dialogs too.
bool English() {
  return g_env.language != nullptr && g_env.language() != 0;
}

// "Save As..." and its Japanese form "別名で保存..." in Shift-JIS.
constexpr const char* kSaveAsEnglish = "Save As...";
// The escapes keep these bytes independent of the source file's encoding.
constexpr const char* kSaveAsJapanese = "\x95\xCA\x96\xBC\x82\xC5\x95\xDB\x91\xB6...";

// Copies at most size - 1 bytes, never ending on a Shift-JIS lead byte.
void CopyMessage(const char* text) {
  size_t n = 0;
  if (text != nullptr) {
    while (text[n] != '\0' && n < kMessageSize - 1) {
      const auto c = static_cast<unsigned char>(text[n]);
      const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
      // A lead byte right before the terminator is dropped, since a step of 2 would jump over the
      // NUL and read on. At n = 1022 a double-byte character would also take byte 1023, which is
      // kept for the NUL, so the copy ends at 1022 bytes.
      if (lead && (text[n + 1] == '\0' || n + 2 > kMessageSize - 1)) break;
      n += lead ? 2 : 1;
    }
  }
  // Null text leaves n at 0: nothing is copied, and the message of an earlier call is cleared.
  if (n > 0) std::memcpy(g_message, text, n);
  g_message[n] = '\0';
}

// The kind as the dialog handles it: kinds a plug-in does not know are 0.
ASInt32 EffectiveKind(ASInt32 kind) {
  const bool merge = g_env.plugin == PluginKind::kMerge;
  if (kind >= 0 && kind <= 4) return kind;
  if (merge && (kind == -1 || kind == 5)) return kind;
  return 0;
}

// Gives the Japanese resource; MsgFileDlg adds 1000 for English, so kind 3 opens 16161 or 17161.
ASInt32 DialogFor(ASInt32 kind) {
  switch (kind) {
    case -1:
    case 1:
    case 2:
      return kMsgDialogOKCancel;
    case 3:
    case 4:
    case 5:
      return kMsgDialogSave;
    default:
      return kMsgDialogOK;
  }
}

// The platform's choosers, acquired for one call.
class NavigationSuite {
 public:
  NavigationSuite() {
    basic_ = g_env.basic != nullptr ? *g_env.basic : nullptr;
    const void* table = nullptr;
    if (basic_ != nullptr && basic_->AcquireSuite(kVardaNavigationSuite,
                                                  kVardaNavigationSuiteVersion, &table) == kNoErr) {
      suite_ = static_cast<const VardaNavigationSuite*>(table);
    }
  }
  ~NavigationSuite() {
    // suite_ is set only after a successful acquire, so each acquire is matched by exactly one
    // release.
    if (suite_ != nullptr)
      basic_->ReleaseSuite(kVardaNavigationSuite, kVardaNavigationSuiteVersion);
  }
  // A copy would release the same acquire a second time.
  NavigationSuite(const NavigationSuite&) = delete;
  NavigationSuite& operator=(const NavigationSuite&) = delete;
  // Null when the acquire failed: test the object before using the arrow.
  const VardaNavigationSuite* operator->() const { return suite_; }
  explicit operator bool() const { return suite_ != nullptr; }

 private:
  SPBasicSuite* basic_ = nullptr;
  const VardaNavigationSuite* suite_ = nullptr;
};

// Room for any path the platform gives.
constexpr ASInt32 kPathCapacity = 4096;

}  // namespace

void SetCommonDialogEnv(const CommonDialogEnv& env) {
  g_env = env;
}

ASInt32 MsgFileDlg(SPPluginRef plugin, ASInt32 kind, const char* text) {
  const ADMDialogSuite* dialog = DialogSuite();
  // The item suite is checked here as well, because without it the init procedure could neither
  // set the text nor connect the buttons.
  if (dialog == nullptr || ItemSuite() == nullptr) return -1;
  // Must come before Modal, whose init procedure reads g_message.
  CopyMessage(text);
  const ASInt32 effective = EffectiveKind(kind);
  const ASInt32 id = DialogFor(effective) + (English() ? kMsgDialogEnglish : 0);
  return dialog->Modal(plugin, "Message", id, kADMModalDialogStyle, AdrMsgFileDlgInitProc,
                       reinterpret_cast<ADMUserData>(static_cast<intptr_t>(effective)), 0);
}

ASErr AdrMsgFileDlgInitProc(ADMDialogRef dialog) {
  const ADMDialogSuite* d = DialogSuite();
  const ADMItemSuite* it = ItemSuite();
  if (d == nullptr || it == nullptr) return kSPBadParameterError;
  // Undoes the cast in MsgFileDlg; going through intptr_t both ways keeps the sign, so kind -1
  // arrives as -1.
  const auto kind = static_cast<ASInt32>(reinterpret_cast<intptr_t>(d->GetUserData(dialog)));
  // Layouts may lack an item (16152 has no Cancel): every step checks.
  ADMItemRef second = d->GetItem(dialog, 2);
  if (kind == -1 && second != nullptr) it->Show(second, false);
  // Only the kinds shown on 16161 have Discard, which is item 5 there.
  if (kind >= 3 && kind <= 5) {
    if (ADMItemRef discard = d->GetItem(dialog, 5); discard != nullptr) {
      it->SetNotifyProc(discard, AdrMsgDiscardButtonProc);
    }
  }
  if (kind == 4 && second != nullptr) it->Enable(second, false);
  // The layout of 16161 gives item 2 the room of its longer kind-5 text.
  if (kind == 5 && second != nullptr) {
    it->SetText(second, English() ? kSaveAsEnglish : kSaveAsJapanese);
  }
  if (ADMItemRef ok = d->GetItem(dialog, 1); ok != nullptr) {
    it->SetNotifyProc(ok, AdrMsgFileOKButtonProc);
  }
  if (second != nullptr) it->SetNotifyProc(second, AdrMsgFileCancelButtonProc);
  if (ADMItemRef message = d->GetItem(dialog, 3); message != nullptr) {
    it->SetText(message, g_message);
  }
  return kNoErr;
}

// OK and Cancel just pass the click to the host's default handling, which ends the dialog.
void AdrMsgFileOKButtonProc(ADMItemRef item, ADMNotifierRef notifier) {
  if (const ADMItemSuite* it = ItemSuite(); it != nullptr) it->DefaultNotify(item, notifier);
}

void AdrMsgFileCancelButtonProc(ADMItemRef item, ADMNotifierRef notifier) {
  if (const ADMItemSuite* it = ItemSuite(); it != nullptr) it->DefaultNotify(item, notifier);
}

void AdrMsgDiscardButtonProc(ADMItemRef item, ADMNotifierRef /*notifier*/) {
  const ADMDialogSuite* d = DialogSuite();
  const ADMItemSuite* it = ItemSuite();
  if (d == nullptr || it == nullptr) return;
  // Discard is item 5, but callers expect 3, so the dialog is ended here with that number.
  d->EndModal(it->GetDialog(item), 3, false);
}

ASBoolean navFilterProc(const NavItemInfo* item, void* filterData) {
  // Comes before the folder test, so an item outside the file system is hidden even when it is
  // marked as a folder.
  if (item == nullptr || item->isFileSystemItem == 0) return 0;
  if (item->isFolder != 0) return 1;
  if (item->name == nullptr || filterData == nullptr) return 0;
  // The last dot counts: "a.b.CSV" gives ".CSV", which becomes ".csv" below. A name without a dot
  // is hidden whatever the filter.
  const char* dot = std::strrchr(item->name, '.');
  if (dot == nullptr) return 0;
  std::string ending = dot;
  for (size_t i = 1; i < ending.size(); ++i) {
    if (ending[i] >= 'A' && ending[i] <= 'Z') ending[i] = static_cast<char>(ending[i] - 'A' + 'a');
  }
  return std::strstr(static_cast<const char*>(filterData), ending.c_str()) != nullptr ? 1 : 0;
}

bool NStandardGetFile(const std::string& start, std::string& chosen, const char* filter) {
  NavigationSuite nav;
  if (!nav) return false;
  // The filter text travels as the callback's data; navFilterProc only reads it, which is why its
  // const can be cast away for the call.
  std::vector<char> out(kPathCapacity, '\0');
  // The filter goes in only when a filter text is given: without it every
  // file is shown.
  const bool ok = nav->GetFile(start.c_str(), filter != nullptr ? navFilterProc : nullptr,
                               const_cast<char*>(filter), out.data(), kPathCapacity) != 0;
  if (ok) chosen = out.data();
  return ok;
}

bool NStandardGetFolder(const std::string& start, std::string& chosen) {
  NavigationSuite nav;
  if (!nav) return false;
  std::vector<char> out(kPathCapacity, '\0');
  const bool ok = nav->GetFolder(start.c_str(), out.data(), kPathCapacity) != 0;
  if (ok) chosen = out.data();
  return ok;
}

bool NStandardPutFile(const std::string& proposed, std::string& chosen) {
  NavigationSuite nav;
  if (!nav) return false;
  const std::filesystem::path p(proposed);
  std::vector<char> out(kPathCapacity, '\0');
  // "/a/b.csv" is split into "/a" and "b.csv"; a bare "b.csv" gives an empty folder. Both
  // temporary paths live until PutFile has returned.
  const bool ok =
      nav->PutFile(p.parent_path().c_str(), p.filename().c_str(), out.data(), kPathCapacity) != 0;
  if (ok) chosen = out.data();
  return ok;
}

bool GetDirDlg(SPPluginRef /*plugin*/, char* path, size_t pathSize) {
  if (path == nullptr || pathSize == 0) return false;
  // The length is bounded by pathSize, so a buffer without a NUL is not read past its end.
  std::string start = std::string(path, strnlen(path, pathSize));
  // SafeFindFolders may fill start even when it fails; clearing it keeps the chooser from starting
  // in a folder that could not be created.
  if (start.empty() && SafeFindFolders(FolderDomain::kConfigured, true, start) != kNoErr) {
    start.clear();
  }
  std::string chosen;
  // The NUL needs a byte too: a buffer of 256 bytes takes a path of at most 255.
  if (!NStandardGetFolder(start, chosen) || chosen.size() >= pathSize) return false;
  std::memcpy(path, chosen.c_str(), chosen.size() + 1);
  return true;
}
