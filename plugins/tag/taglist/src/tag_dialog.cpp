/*
 * Adds or renames one tag through a modal dialog that carries the tag list as its user data.
 * DoEditCSVDlg stores the edited row in the list before the dialog opens, and both the init and
 * the OK procedure take a null entry there to mean adding. The OK procedure changes the list, and
 * the palette's row is appended or redrawn after the modal loop has ended.
 */
#include "taglist/tag_dialog.h"

#include <cstring>
#include <new>

#include "frame/frame.h"
#include "plugin_globals.h"
#include "taglist/palette_entries.h"
#include "taglist/tag_messages.h"
#include "taglist/tag_texts.h"

namespace {

CCSVList* DialogList(ADMDialogRef dialog) {
  return static_cast<CCSVList*>(sADMDialog->GetUserData(dialog));
}

void SetItemText(ADMDialogRef dialog, ASInt32 id, const char* text) {
  if (ADMItemRef item = sADMDialog->GetItem(dialog, id)) sADMItem->SetText(item, text);
}

}  // namespace

ASErr AdrEditCSVDlgInitProc(ADMDialogRef dialog) {
  CCSVList* list = DialogList(dialog);
  const bool adding = list == nullptr || list->GetEntry() == nullptr;
  const ASInt32 language = g->language;
  if (language == 1) {
    sADMDialog->SetText(dialog, adding ? "Add Tag" : "Edit CSV");
    SetItemText(dialog, 1, adding ? "Add" : "Edit");
    SetItemText(dialog, 2, "Cancel");
  } else if (language == 0 && adding) {
    sADMDialog->SetText(dialog, kTextAddTagJ);
    SetItemText(dialog, 1, kTextAddJ);
  }
  ADMItemRef name = sADMDialog->GetItem(dialog, kTagDialogNameItem);
  if (adding) {
    if (name != nullptr) sADMItem->SetText(name, "");
    if (ADMItemRef ok = sADMDialog->GetItem(dialog, 1)) sADMItem->Enable(ok, true);
  } else if (name != nullptr) {
    const AIQVEditCSVRecord* r = list->Selected();
    // The array is zeroed and one byte longer than the copy may be, so a name of kTagNameMax bytes
    // or more still ends in a zero.
    char text[kTagNameMax + 1] = {};
    if (r != nullptr && r->name != nullptr) std::strncpy(text, r->name, kTagNameMax);
    sADMItem->SetText(name, text);
  }
  if (ADMItemRef ok = sADMDialog->GetItem(dialog, 1))
    sADMItem->SetNotifyProc(ok, AdrEditCSVOKButtonProc);
  if (ADMItemRef cancel = sADMDialog->GetItem(dialog, 2))
    sADMItem->SetNotifyProc(cancel, AdrEditCSVCancelButtonProc);
  return kNoErr;
}

void AdrEditCSVOKButtonProc(ADMItemRef item, ADMNotifierRef /*notifier*/) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  char name[kTagNameMax + 1] = {};
  if (ADMItemRef field = sADMDialog->GetItem(dialog, kTagDialogNameItem))
    sADMItem->GetText(field, name, sizeof name);
  if (name[0] == '\0') {
    const SPPluginRef plugin = sADMDialog->GetPluginRef(dialog);
    TagMessage(plugin, 0, TagString(plugin, kTagStrEmptyName), false);
    // Returning without EndModal keeps the dialog open for another try.
    return;
  }
  CCSVList* list = DialogList(dialog);
  if (list != nullptr) {
    if (list->GetEntry() == nullptr) {
      AIQVEditCSVRecord* r = nullptr;
      try {
        r = list->Add(name);
      } catch (ASInt32) {
        r = nullptr;
      }
      // DoEditCSVDlg takes the new palette row from the list's selected record, so the new tag has
      // to be selected here.
      if (r != nullptr) list->Select(r->index);
      list->SetDirty(1);
    } else if (AIQVEditCSVRecord* r = list->Selected()) {
      if (r->name == nullptr || std::strcmp(r->name, name) != 0) {
        const size_t n = std::strlen(name);
        char* copy = new (std::nothrow) char[n + 1];
        // The old name is freed only once its copy exists; when memory runs out the record keeps
        // its old name.
        if (copy != nullptr) {
          std::memcpy(copy, name, n + 1);
          delete[] r->name;
          r->name = copy;
          list->SetDirty(1);
        }
      }
    }
  }
  sADMDialog->EndModal(dialog, 1, false);
}

void AdrEditCSVCancelButtonProc(ADMItemRef item, ADMNotifierRef notifier) {
  sADMItem->DefaultNotify(item, notifier);
}

ASInt32 RunEditCSVDlg(SPPluginRef plugin, CCSVList* list) {
  return sADMDialog->Modal(plugin, "", kTagDialogID, kADMModalDialogStyle, AdrEditCSVDlgInitProc,
                           list, 0);
}

ASInt32 DoEditCSVDlg(SPPluginRef plugin, ADMDialogRef palette, ASInt32 item, ADMEntryRef entry,
                     CCSVList* list) {
  if (list == nullptr) return 0;
  list->SetEntry(entry);
  if (entry != nullptr) {
    // The OK procedure renames the list's selected record, so the selection is first moved to the
    // record of the row being edited.
    if (const AIQVEditCSVRecord* r = EntryRecord(entry)) list->Select(r->index);
  }
  const ASInt32 result = RunEditCSVDlg(plugin, list);
  // The OK procedure ends the dialog with 1; results 2 and -1 leave the palette's rows untouched.
  if (result != 2 && result != -1) {
    if (palette != nullptr && list->Selected() != nullptr)
      AppendSelectedEntry(palette, item, list->Selected());
    if (entry != nullptr) RedrawEntry(entry);
  }
  return 0;
}
