/*
 * Runs the palette's file commands on g->tagList, the current list, which this code creates,
 * replaces and deletes. New and Open first ask the old list to close and stop when it refuses. A
 * command that succeeds then updates the shown name, the entries or the file pop-up, as far as it
 * changed them.
 */
#include "taglist/file_commands.h"

#include <cstdio>
#include <cstring>

#include "frame/frame.h"
#include "plugin_globals.h"
#include "taglist/palette_entries.h"
#include "taglist/tag_list.h"
#include "taglist/tag_messages.h"
#include "taglist/tag_texts.h"

namespace {

void SetListName(const CCSVList& list) {
  list.GetFileName(g->aidbfname, sizeof g->aidbfname);
}

}  // namespace

const char* SearchResultName() {
  return TagEnglish() ? kTextSearchResultE : kTextSearchResultJ;
}

bool IsSearchResultName(const char* name) {
  return name != nullptr && std::strcmp(name, SearchResultName()) == 0;
}

ASErr AidbSetFileName(const char* name) {
  // An unchanged name returns early and leaves findMode as it is.
  if (name == nullptr || std::strcmp(name, g->aidbfname) == 0) return kNoErr;
  std::snprintf(g->aidbfname, sizeof g->aidbfname, "%s", name);
  const char* folder = TagEnglish() ? kTextFolderSelectedE : kTextFolderSelectedJ;
  // Besides a search result, the folder text of the current language also switches findMode on.
  g->findMode = IsSearchResultName(name) || std::strcmp(name, folder) == 0 ? 1 : 0;
  return kNoErr;
}

void DoNew(ADMDialogRef dialog) {
  if (g->tagList != nullptr) {
    if (!g->tagList->Close(true)) return;
    delete g->tagList;
    g->tagList = nullptr;
  }
  g->tagList = new CCSVList(dialog);
  ClearTagEntries();
  AidbSetFileName(kTextUntitled);
  RefillFilePopup();
}

void DoOpenFile() {
  // Close does not free the list. The old object stays in g->tagList until the new one has opened,
  // so a cancelled or failed Open leaves a valid pointer.
  if (g->tagList != nullptr && !g->tagList->Close(true)) return;
  auto* list = new CCSVList(g->paletteDialog);
  if (!list->Open()) {
    delete list;
    return;
  }
  delete g->tagList;
  g->tagList = list;
  SetListName(*list);
  RebuildTagList();
  RefillFilePopup();
}

void DoSaveFile() {
  if (g->tagList == nullptr || !g->tagList->Save()) return;
  SetListName(*g->tagList);
  RefillFilePopup();
}

void DoSaveAsFile() {
  if (g->tagList == nullptr || !g->tagList->SaveAs()) return;
  SetListName(*g->tagList);
  RefillFilePopup();
}

void DoImportFile() {
  auto* imported = new CCSVList(g->paletteDialog);
  if (!imported->Import()) {
    delete imported;
    return;
  }
  if (g->tagList == nullptr) g->tagList = new CCSVList(g->paletteDialog);
  CCSVList& list = *g->tagList;
  bool added = false;
  try {
    for (ASInt32 i = 0; i < imported->GetCount(); ++i) {
      const AIQVEditCSVRecord* r = imported->at(i);
      // Find looks in the growing list, so names added earlier in this loop count too; only a
      // result of 0 lets a name in.
      if (r != nullptr && r->name != nullptr && list.Find(r) == 0 && list.Add(r->name) != nullptr)
        added = true;
    }
  } catch (ASInt32) {
    // Out of memory: the names added so far stay.
  }
  // Imported names are a change: New or Open asks before they are lost.
  if (added) list.SetDirty(1);
  // Reached after the catch as well, so the temporary list is freed in both cases.
  delete imported;
  RebuildTagList();
}

void DoFind() {
  if (AidbFindDlg(g->pluginRef) != 1) return;
  RebuildTagList();
  RefillFilePopup();
}
