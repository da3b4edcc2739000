/*
 * Fetches message texts in the current language, fills in their placeholders and shows them. A
 * caller takes the plug-in reference first, then the text, formats it if needed and passes it to
 * TagMessage. Without globals the language counts as 0, which selects the list that is not
 * English.
 */
#include "taglist/tag_messages.h"

#include <cstdio>

#include "frame/frame.h"
#include "plugin_globals.h"
#include "varda_units/common_dialogs.h"

namespace {

ASInt32 CurrentLanguage() {
  return g != nullptr ? g->language : 0;
}

// The common dialogs are module state: set again each time the module is loaded.
const bool kDialogEnv =
    (SetCommonDialogEnv({&sADMDialog, &sADMItem, &sSPBasic, CurrentLanguage, PluginKind::kTag}),
     true);

}  // namespace

bool TagEnglish() {
  return CurrentLanguage() != 0;
}

// The dialog's own reference comes first, then the one in the globals; null if neither exists.
SPPluginRef TagPluginRef(ADMDialogRef dialog) {
  (void)kDialogEnv;
  if (dialog != nullptr && sADMDialog != nullptr) {
    SPPluginRef ref = sADMDialog->GetPluginRef(dialog);
    if (ref != nullptr) return ref;
  }
  return g != nullptr ? g->pluginRef : nullptr;
}

std::string TagString(SPPluginRef plugin, ASInt32 index) {
  // Stays an empty string when the suite is missing.
  char text[256] = {};
  if (sADMBasic != nullptr) {
    sADMBasic->GetIndexString(plugin, TagEnglish() ? kTagStringListEnglish : kTagStringList, index,
                              text, sizeof text);
  }
  return text;
}

// Fills the first %s and, if asked, the first %d; later ones are copied as they stand. "%s: %d%%"
// with "a.csv" and 5 gives "a.csv: 5%". Inserted text is not scanned, so a percent sign in a path
// stays intact.
std::string FormatTagString(const std::string& form, const char* text, bool withNumber,
                            ASInt32 number) {
  std::string out;
  bool usedText = false, usedNumber = false;
  for (size_t i = 0; i < form.size(); ++i) {
    const char c = form[i];
    if (c == '%' && i + 1 < form.size()) {
      const char k = form[i + 1];
      if (k == 's' && !usedText) {
        out += text != nullptr ? text : "";
        usedText = true;
        ++i;
        continue;
      }
      if (k == 'd' && withNumber && !usedNumber) {
        out += std::to_string(number);
        usedNumber = true;
        ++i;
        continue;
      }
      if (k == '%') {
        out += '%';
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

ASInt32 TagMessage(SPPluginRef plugin, ASInt32 kind, const std::string& text, bool beep) {
  if (beep && sADMBasic != nullptr) sADMBasic->Beep();
  return MsgFileDlg(plugin, kind, text.c_str());
}
