// The search dialog of the tag palette (16154, English 17154).
#include <cstdio>
#include <cstring>

#include "frame/frame.h"
#include "plugin_globals.h"
#include "taglist/file_commands.h"
#include "taglist/popup_index.h"
#include "taglist/tag_list.h"
#include "taglist/tag_messages.h"
#include "varda_units/search_param.h"

namespace {

// One set of numbers serves both language resources, so the two dialogs must number their items
// alike.
enum {
  kItemFind = 1,
  kItemFindInResults = 2,
  kItemCancel = 3,
  kItemMode = 4,
  kItemPattern = 5,
  kItemCase = 6,
  kItemWidth = 7,
  kItemWord = 8,
};
constexpr size_t kPatternMax = 255;

ADMItemRef Item(ADMDialogRef dialog, ASInt32 id) {
  return sADMDialog->GetItem(dialog, id);
}

// A missing check box counts as off.
ASInt16 Check(ADMDialogRef dialog, ASInt32 id) {
  ADMItemRef i = Item(dialog, id);
  return static_cast<ASInt16>(i != nullptr && sADMItem->GetIntValue(i) != 0 ? 1 : 0);
}

// Stores the settings, marks the names that match and ends the dialog with 1.
// onlyFound looks only at the names the previous search found.
void Search(ADMItemRef item, bool onlyFound) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  StartAnimationCursor();
  if (ADMItemRef mode = Item(dialog, kItemMode))
    g->flCnvFnMode = static_cast<ASInt16>(GetPopupIndex(mode));
  char pattern[kPatternMax + 1] = {};
  if (ADMItemRef text = Item(dialog, kItemPattern))
    sADMItem->GetText(text, pattern, sizeof pattern);
  // The stored pattern is cut to the size of its preference field, while the search below uses the
  // pattern as read from the item.
  std::snprintf(g->flCnvFnStr, sizeof g->flCnvFnStr, "%s", pattern);
  g->flCnvCase = Check(dialog, kItemCase);
  g->flCnvKanji = Check(dialog, kItemWidth);
  g->flCnvWord = Check(dialog, kItemWord);
  CCSVList* list = g->tagList;
  // An empty pattern or a missing list leaves the earlier marks as they are, yet the dialog still
  // ends with 1 and the list takes the search result name.
  if (pattern[0] != '\0' && list != nullptr) {
    for (ASInt32 i = 0; i < list->GetCount(); ++i) {
      AIQVEditCSVRecord* r = list->at(i);
      if (r == nullptr || r->name == nullptr) continue;
      // Searching in the results can only narrow them: if the last search marked 5 of 20 names,
      // just those 5 are tested, and the others keep their 0.
      if (onlyFound && r->found != 1) continue;
      r->found = 1;
      // Only -1 means no match; any other result, 0 included, leaves the name marked.
      if (CStrFindParam(r->name, pattern, g->flCnvCase, g->flCnvKanji, g->flCnvWord) == -1)
        r->found = 0;
    }
  }
  // Goes through AidbSetFileName and not a plain copy, because that also sets findMode, on which
  // the next dialog's button for searching in the results depends.
  AidbSetFileName(SearchResultName());
  EndAnimationCursor();
  sADMDialog->EndModal(dialog, 1, false);
}

}  // namespace

ASErr AdrFindDlgInitProc(ADMDialogRef dialog) {
  if (ADMItemRef i = Item(dialog, kItemFind)) sADMItem->SetNotifyProc(i, AdrFindDlgFindButtonProc);
  if (ADMItemRef i = Item(dialog, kItemFindInResults)) {
    sADMItem->SetNotifyProc(i, AdrFindDlgMoreButtonProc);
    // Needs an earlier search that left at least two names; with one or none there is nothing to
    // narrow down.
    const bool more = g->findMode != 0 && g->tagList != nullptr && g->tagList->GetFindCount() > 1;
    sADMItem->Enable(i, more);
  }
  if (ADMItemRef i = Item(dialog, kItemCancel))
    sADMItem->SetNotifyProc(i, AdrFindDlgCancelButtonProc);
  // The items start from the settings of the last search, which Search stores even when nothing
  // matched.
  if (ADMItemRef i = Item(dialog, kItemPattern)) sADMItem->SetText(i, g->flCnvFnStr);
  if (ADMItemRef i = Item(dialog, kItemMode)) SetPopupIndex(i, g->flCnvFnMode);
  if (ADMItemRef i = Item(dialog, kItemCase)) sADMItem->SetIntValue(i, g->flCnvCase != 0);
  if (ADMItemRef i = Item(dialog, kItemWidth)) sADMItem->SetIntValue(i, g->flCnvKanji != 0);
  if (ADMItemRef i = Item(dialog, kItemWord)) sADMItem->SetIntValue(i, g->flCnvWord != 0);
  sADMDialog->SetDefaultItemID(dialog, kItemFind);
  sADMDialog->SetCancelItemID(dialog, kItemCancel);
  if (ADMItemRef i = Item(dialog, kItemCancel)) sADMItem->Show(i, true);
  return kNoErr;
}

void AdrFindDlgFindButtonProc(ADMItemRef item, ADMNotifierRef /*notifier*/) {
  Search(item, false);
}

void AdrFindDlgMoreButtonProc(ADMItemRef item, ADMNotifierRef /*notifier*/) {
  Search(item, true);
}

void AdrFindDlgCancelButtonProc(ADMItemRef item, ADMNotifierRef notifier) {
  sADMItem->DefaultNotify(item, notifier);
}

ASInt32 AidbFindDlg(SPPluginRef plugin) {
  // Only the resource differs by language; the init procedure and its handlers are shared.
  const ASInt32 id = TagEnglish() ? kFindDialogEnglish : kFindDialogID;
  return sADMDialog->Modal(plugin, "", id, kADMModalDialogStyle, AdrFindDlgInitProc, nullptr, 0);
}
