/*
 * Runs the tag commands on the palette's selected row and on the list held in the globals.
 */
#include "taglist/tag_commands.h"

#include <string>

#include "frame/frame.h"
#include "plugin_globals.h"
#include "taglist/palette_entries.h"
#include "taglist/tag_dialog.h"
#include "taglist/tag_insert.h"
#include "taglist/tag_list.h"
#include "taglist/tag_messages.h"

void DoNewTag() {
  DoEditCSVDlg(g->pluginRef, g->paletteDialog, kTagListItem, nullptr, g->tagList);
  // The rebuild fills the rows again in the current order, so a new tag lands in its sorted place.
  RebuildTagList();
}

ASInt32 DoEditTag() {
  ADMEntryRef entry = SelectedTagEntry();
  if (entry == nullptr) return 0;
  return DoEditCSVDlg(g->pluginRef, nullptr, kTagListItem, entry, g->tagList);
}

void DoRemoveTag() {
  ADMEntryRef entry = SelectedTagEntry();
  if (entry == nullptr || g->tagList == nullptr) return;
  const SPPluginRef plugin = g->pluginRef;
  if (TagMessage(plugin, 1, TagString(plugin, kTagStrRemoveQuestion), false) != 1) return;
  // The record is fetched while the row still exists, and freed after the row is gone, so that no
  // row points at freed memory.
  AIQVEditCSVRecord* record = EntryRecord(entry);
  RemoveTagEntry(entry);
  if (record != nullptr) g->tagList->Remove(record);
}

void DoInsertTag() {
  const AIQVEditCSVRecord* r = SelectedTag();
  if (r == nullptr) return;
  std::string name = r->name != nullptr ? r->name : "";
  if (name.size() > 255) name.resize(255);
  InsertAtTextSelection("<!--" + name + "-->");
}

void DoInsertImageTag() {
  InsertAtTextSelection(kImageTagText);
}
