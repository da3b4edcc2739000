// The message dialog and the file and folder choosers that both plug-ins use.
//
// The plug-in hands in where its suites live and how to read its language.
// The suite globals are read at each call, so re-acquisition needs nothing
// more; the environment itself is module state, so a module sets it when it
// is loaded (a static initializer runs again after each reload):
//
//   ASInt32 CurrentLanguage() { return g != nullptr ? g->language : 0; }
//   const bool kDialogEnv = (SetCommonDialogEnv({&sADMDialog, &sADMItem, &sSPBasic,
//                                                CurrentLanguage, PluginKind::kMerge}), true);
//
// The choosers are the platform's: they are acquired through the basic suite
// for each call.
#pragma once

#include <cstddef>
#include <string>

#include "varda_sdk/adm_dialog.h"
#include "varda_sdk/adm_item.h"
#include "varda_sdk/basic.h"
#include "varda_sdk/navigation.h"
#include "varda_units/folders.h"

struct CommonDialogEnv {
  const ADMDialogSuite* const* dialog = nullptr;  // e.g. &sADMDialog
  const ADMItemSuite* const* item = nullptr;      // e.g. &sADMItem
  SPBasicSuite* const* basic = nullptr;           // e.g. &sSPBasic
  ASInt32 (*language)() = nullptr;                // g->language: 0 Japanese
  PluginKind plugin = PluginKind::kMerge;
};

void SetCommonDialogEnv(const CommonDialogEnv& env);

// Dialog resources of the message dialog (English: the number plus 1000).
enum {
  kMsgDialogOKCancel = 16151,
  kMsgDialogOK = 16152,
  kMsgDialogSave = 16161,
  kMsgDialogEnglish = 1000
};

// Shows text (platform-encoded, at most 1023 bytes are shown) in the message
// dialog whose buttons kind picks, and returns the number that ended it: 1 OK
// or Save, 2 Cancel or "Save As...", 3 Discard; -1 when it could not be shown.
//   -1 (merge) OK only, on 16151 with item 2 hidden
//    0 and any kind not listed: OK, on 16152
//    1, 2: OK and Cancel, on 16151
//    3: Save, Cancel, Discard, on 16161;  4: the same without Cancel
//    5 (merge): Save, "Save As...", Discard, on 16161
// The tag plug-in treats -1 and 5 as kinds not listed.
ASInt32 MsgFileDlg(SPPluginRef plugin, ASInt32 kind, const char* text);

// The dialog's procedures.
ASErr AdrMsgFileDlgInitProc(ADMDialogRef dialog);
void AdrMsgFileOKButtonProc(ADMItemRef item, ADMNotifierRef notifier);
void AdrMsgFileCancelButtonProc(ADMItemRef item, ADMNotifierRef notifier);
void AdrMsgDiscardButtonProc(ADMItemRef item, ADMNotifierRef notifier);

// The name filter of the open dialog: folders are always shown; a file when the
// ending of its name from its last "." (lower-cased) occurs anywhere in the
// filter text (a NUL-terminated string such as ".csv" passed as filterData),
// so ".CSV", ".cs" and ".c" pass ".csv" and ".txt" or "data.csv.bak" do not.
ASBoolean navFilterProc(const NavItemInfo* item, void* filterData);

// The open dialog for one file, starting at start (a file or folder); filter
// is a text of accepted endings, or null for every file. On success chosen is
// the file. A cancelled chooser leaves chosen unchanged.
bool NStandardGetFile(const std::string& start, std::string& chosen, const char* filter);
// The folder chooser starting at start (merge plug-in).
bool NStandardGetFolder(const std::string& start, std::string& chosen);
// The save dialog: proposed gives the starting folder and the proposed name
// (tag plug-in). Nothing is written.
bool NStandardPutFile(const std::string& proposed, std::string& chosen);

// The folder choice of the merge plug-in: starts at path, or at the user's
// Documents folder (created if missing) when path is empty; on success path
// (a buffer of pathSize bytes) becomes the chosen folder. A folder whose path
// does not fit the buffer is refused, and path is left as it was.
bool GetDirDlg(SPPluginRef plugin, char* path, size_t pathSize);
