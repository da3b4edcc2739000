// The merge palette as a window: creation, layout, refresh, item events and its
// stored geometry.
#include <cstring>

#include "merge_engine/csv_list.h"
#include "merge_palette/palette_entry.h"
#include "merge_palette/palette_hooks.h"
#include "palette_internal.h"
#include "varda_palette/list_row.h"
#include "varda_palette/palette_geometry.h"
#include "varda_sdk/adm_notifier.h"

namespace {

// Builds the palette window, keeps its items in step with its size and turns item events into
// commands. Creation runs SegInfoDlgInit, which restores the geometry and lets
// PrevFixBoundsChanged make the items; the timer calls the same function again to catch resizing
// and also sets which items and menu entries are enabled. SegInfoItemNotifyProc handles events
// under a busy flag. Showing or hiding the folder list replaces the whole window, and the old one
// is destroyed on the next timer call. This state is shared through g and g->palette.
constexpr ASInt32 kListBoxStyle = 50;
constexpr ASInt32 kFolderListStyle = 58;
constexpr ASInt32 kPopupStyle = 1;
constexpr ASInt32 kEntryWidth = 640;
constexpr ASInt32 kEntryHeight = 20;

std::string BrowseTip() {
  return g->browseMode != 0 ? Txt("Hide Folder List", "フォルダリストを隠す")
                            : Txt("Show Folder List", "フォルダリストを表示");
}

void SetupList(ADMItemRef item, ASInt32 style) {
  sADMItem->SetItemStyle(item, style);
  ADMListRef list = sADMItem->GetList(item);
  sADMList->SetEntryWidth(list, kEntryWidth);
  sADMList->SetEntryHeight(list, kEntryHeight);
}

// Item 6 was just made: fill it, take its choice as the current file, rebuild.
void FilePopupCreated(ADMDialogRef dialog) {
  PrevMenuSetup(dialog);
  ADMListRef list = ItemList(dialog, kItemFilePopup);
  // With nothing selected in the pop-up, the current file name stays and the rebuild uses it.
  if (ADMEntryRef e = sADMList->IndexSelectedEntry(list, 0)) {
    sADMEntry->GetText(e, g->aidbfname, sizeof g->aidbfname);
  }
  PrevFixEntryChanged(dialog);
}

void FileNameCreated(ADMDialogRef dialog, ADMItemRef item) {
  ADMListRef list = ItemList(dialog, kItemFilePopup);
  char text[256] = {};
  if (ADMEntryRef e = sADMList->IndexSelectedEntry(list, 0)) {
    sADMEntry->GetText(e, text, sizeof text);
  } else {
    std::memcpy(text, g->aidbfname, sizeof text);
  }
  SetPgTextItem(item, text);
}

// Makes one item and attaches its procedures. The pop-up and the file name stay empty here,
// because PrevFixBoundsChanged fills them once all the items exist. An unknown number gives null.
ADMItemRef CreateItemOf(ADMDialogRef dialog, const LaidOutItem& laid) {
  const ASRect& r = laid.rect;
  switch (laid.item) {
    case kItemRecordList: {
      ADMItemRef it = sADMDialog->CreateItem(dialog, laid.item, kADMListBoxType, &r, nullptr, 0);
      SetupList(it, kListBoxStyle);
      sADMList->SetDrawProc(sADMItem->GetList(it), ListItemDrawProc);
      sADMList->SetTrackProc(sADMItem->GetList(it), ListItemTrackProc);
      return it;
    }
    case kItemFolderList: {
      ADMItemRef it = sADMDialog->CreateItem(dialog, laid.item, kADMListBoxType, &r, nullptr, 0);
      SetupList(it, kFolderListStyle);
      SetupFolderListItem(it);
      return it;
    }
    case kItemSeparator: {
      ADMItemRef it = sADMDialog->CreateItem(dialog, laid.item, kADMFrameType, &r, nullptr, 0);
      sADMItem->SetDrawProc(it, SepItemDrawProc);
      return it;
    }
    case kItemBrowseToggle:
      // Picture and tip are chosen only at creation. That is enough, because toggling the folder
      // list replaces the window and so makes this button anew.
      return SetPictButtonItem(dialog, r, laid.item, g->browseMode != 0 ? 16258 : 16257,
                               BrowseTip());
    case kItemUpdate:
      return SetPictButtonItem(dialog, r, laid.item, 16300, Txt("Update", "更新"));
    case kItemAddFolder:
      return SetPictButtonItem(dialog, r, laid.item, 16260, Txt("Add Folder", "フォルダ追加"));
    case kItemDeleteFolder:
      return SetPictButtonItem(dialog, r, laid.item, 16252, Txt("Delete Folder", "フォルダ削除"));
    case kItemSearchFolder:
      return SetPictButtonItem(dialog, r, laid.item, 16259,
                               Txt("Search in Folder", "フォルダ内検索"));
    case kItemSearchFile:
      return SetPictButtonItem(dialog, r, laid.item, 16259,
                               Txt("Search in file", "ファイル内検索"));
    case kItemFilePopup: {
      ADMItemRef it = sADMDialog->CreateItem(dialog, laid.item, kADMPopupMenuType, &r, nullptr, 0);
      sADMItem->SetItemStyle(it, kPopupStyle);
      sADMItem->SetNotifyProc(it, SegInfoItemNotifyProc);
      return it;
    }
    case kItemFileName:
      return sADMDialog->CreateItem(dialog, laid.item, kADMTextStaticType, &r, nullptr, 0);
    case kItemColumnScroll:
    case kItemFolderScroll: {
      ADMItemRef it = sADMDialog->CreateItem(dialog, laid.item, kADMScrollbarType, &r, nullptr, 0);
      sADMItem->SetNotifyProc(it, SegInfoItemNotifyProc);
      // The column scrollbar starts disabled, until the record list is built and there is
      // something to scroll.
      if (laid.item == kItemColumnScroll) sADMItem->Enable(it, 0);
      return it;
    }
    default:
      return nullptr;
  }
}

void EnableEntry(ADMListRef list, ASInt32 position, bool on) {
  if (ADMEntryRef e = sADMList->IndexEntry(list, position)) sADMEntry->Enable(e, on);
}

// Items missing from the present layout, such as the folder buttons while the folder list is
// hidden, are passed over.
void EnableItem(ADMDialogRef dialog, ASInt32 number, bool on) {
  if (ADMItemRef it = sADMDialog->GetItem(dialog, number)) sADMItem->Enable(it, on);
}

}  // namespace

// Returns null for a null dialog as well as for a missing item, so code can ask for items the
// layout may have left out.
ADMListRef ItemList(ADMDialogRef dialog, ASInt32 item) {
  ADMItemRef it = dialog != nullptr ? sADMDialog->GetItem(dialog, item) : nullptr;
  return it != nullptr ? sADMItem->GetList(it) : nullptr;
}

ASErr CreateADMDialog(AINotifierMessage* /*message*/) {
  // The folders come first, because creating the window runs SegInfoDlgInit, which may already
  // build the folder tree from them.
  ReadFolderList();
  g->paletteDialog = sADMDialog->Create(g->pluginRef, kPaletteName, kPaletteResource,
                                        kADMFloatingDialogStyle, SegInfoDlgInit, nullptr, 0);
  if (IsRealFile(g->aidbfname)) {
    // Works on a copy, because a successful open rewrites g->aidbfname, the very buffer the path
    // would be read from.
    char path[sizeof g->aidbfname];
    std::memcpy(path, g->aidbfname, sizeof path);
    DoOpenFile(path);
  }
  return kNoErr;
}

ASErr SegInfoDlgInit(ADMDialogRef dialog) {
  // One acquisition that is never released: the palette's procedures are called
  // directly by the host, between the plug-in's own messages.
  acquireSuites(sSPBasic);
  g->palette.lastSeenFile[0] = '\0';
  FillFlyoutMenu(dialog);

  sADMDialog->SetMinWidth(dialog, kPaletteMinWidth);
  sADMDialog->SetMinHeight(dialog, kPaletteMinHeight);
  sADMDialog->SetMaxWidth(dialog, kPaletteMaxWidth);
  sADMDialog->SetMaxHeight(dialog, kPaletteMaxHeight);
  ReadPaletteGeometry(dialog, kPaletteName, kPaletteMinWidth, kPaletteMinHeight);

  // Forgetting the old bounds forces a full layout. Otherwise a replacement window of the same
  // size would count as unchanged and get no items.
  g->palette.lastBounds = ASRect{};
  PrevFixBoundsChanged(dialog);
  // The tip can be set only now, since the layout just above creates the button.
  if (ADMItemRef toggle = sADMDialog->GetItem(dialog, kItemBrowseToggle))
    sADMItem->SetTipString(toggle, BrowseTip().c_str());
  return kNoErr;
}

void PrevFixBoundsChanged(ADMDialogRef dialog) {
  if (dialog == nullptr) return;
  ASRect local{};
  sADMDialog->GetLocalRect(dialog, &local);
  ASRect& last = g->palette.lastBounds;
  // Only the right and bottom edges are compared, so a mere move of the window costs nothing. This
  // matters because the timer calls in here again and again.
  if (local.bottom == last.bottom && local.right == last.right) return;
  last = local;
  const bool shown = g->browseMode != 0;
  bool popupCreated = false;
  ADMItemRef fileName = nullptr;
  // Brings the window in line with the layout: hidden items are destroyed, existing ones moved and
  // missing ones created. Existing items keep their contents through a resize.
  for (const LaidOutItem& laid :
       PaletteLayout(local.right - local.left, local.bottom - local.top, shown)) {
    ADMItemRef it = sADMDialog->GetItem(dialog, laid.item);
    if (!laid.shown) {
      if (it != nullptr) sADMDialog->DestroyItem(dialog, it);
      continue;
    }
    if (it != nullptr) {
      sADMItem->SetBoundsRect(it, &laid.rect);
      continue;
    }
    it = CreateItemOf(dialog, laid);
    if (laid.item == kItemFilePopup) popupCreated = true;
    if (laid.item == kItemFileName) fileName = it;
  }
  if (shown) CreateFileTree(dialog);
  // The pop-up's filling rebuilds the record list, which sets scrollbar 12: both
  // wait until every item exists.
  if (popupCreated) FilePopupCreated(dialog);
  // Comes after the pop-up is filled, because the name is taken from the pop-up's selected entry.
  if (fileName != nullptr) FileNameCreated(dialog, fileName);
  sADMDialog->Invalidate(dialog);
}

void SegInfoDlgTimerProc() {
  PaletteState& p = g->palette;
  // The toggle can only hide the old window, since it runs inside a notification from one of that
  // window's own items. Here no such call is under way and the window can go.
  if (p.retiredPalette != nullptr) {
    sADMDialog->Destroy(p.retiredPalette);
    p.retiredPalette = nullptr;
  }
  ADMDialogRef dialog = g->paletteDialog;
  if (dialog == nullptr) return;
  PrevFixBoundsChanged(dialog);

  const bool loaded = p.csvList != nullptr;
  const bool topFolder = TopLevelFolderSelected();
  const ASInt32 entries = sADMList->NumberOfEntries(ItemList(dialog, kItemRecordList));
  const bool document = DocumentIsOpen();
  bool folderSearch = false;
  // Searching in the folder needs a real file as the first pop-up entry. An empty pop-up, the
  // search result's name or the untitled name turns it off.
  if (ADMEntryRef first = sADMList->IndexEntry(ItemList(dialog, kItemFilePopup), 0)) {
    char text[256] = {};
    sADMEntry->GetText(first, text, sizeof text);
    folderSearch = std::strcmp(text, SearchResultName()) != 0 && std::strcmp(text, kUntitled) != 0;
  }
  const bool fileSearch = loaded && entries >= 1;
  EnableItem(dialog, kItemDeleteFolder, topFolder);
  EnableItem(dialog, kItemSearchFolder, folderSearch);
  EnableItem(dialog, kItemSearchFile, fileSearch);
  EnableItem(dialog, kItemRecordList, true);

  ADMListRef menu = ItemList(dialog, kItemFlyout);
  // Set on every call, because a document can open or close while the file name stays the same.
  EnableEntry(menu, kFlyAutoByKeys, document && loaded);
  EnableEntry(menu, kFlyAutoByOrder, document && loaded);
  // Skipped only while the name is empty and was empty at the last refresh. Going from "a.csv" to
  // no name still runs it once, which disables the entries that need a file; with a name it runs
  // on every call, so Save follows the list's dirty state.
  if (!(g->aidbfname[0] == '\0' && std::strcmp(g->aidbfname, p.lastSeenFile) == 0)) {
    std::memcpy(p.lastSeenFile, g->aidbfname, sizeof p.lastSeenFile);
    EnableEntry(menu, kFlyOpen, true);
    EnableEntry(menu, kFlySave, loaded && p.csvList->GetDirty());
    EnableEntry(menu, kFlySaveAs, loaded && p.csvList->GetCount() >= 1);
    EnableEntry(menu, kFlyDeleteFolder, topFolder);
    EnableEntry(menu, kFlyShowPath, IsRealFile(g->aidbfname));
    EnableEntry(menu, kFlySearchFile, fileSearch);
  }
  EnableEntry(menu, kFlySearchFolder, g->browseMode != 0 && folderSearch);
}

void SegInfoItemNotifyProc(ADMItemRef item, ADMNotifierRef notifier) {
  PaletteState& p = g->palette;
  // Commands change items themselves and may so cause further notifications; those are dropped
  // while one is being handled.
  if (p.notifyBusy != 0) return;
  const ASInt32 number = sADMItem->GetID(item);
  const bool scrollbar = number == kItemColumnScroll || number == kItemFolderScroll;
  // Scrollbars respond to every kind of notification, other items only to a change made by the
  // user.
  if (!scrollbar && !sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier)) return;
  // Every path from here must reach the reset at the end. A return in between would leave the
  // palette deaf to all later events.
  p.notifyBusy = 1;
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  switch (number) {
    case kItemFlyout:
      DoFlyoutChoice(dialog, item);
      break;
    case kItemBrowseToggle: {
      g->browseMode = g->browseMode != 0 ? 0 : 1;
      const bool wasVisible = sADMDialog->IsVisible(dialog) != 0;
      // The geometry is saved before the new window is created, because SegInfoDlgInit reads it
      // back to put that window in the same place.
      SegInfoDlgDestroyProc(dialog);
      sADMDialog->Show(dialog, 0);
      p.retiredPalette = dialog;
      g->paletteDialog = sADMDialog->Create(g->pluginRef, kPaletteName, kPaletteResource,
                                            kADMFloatingDialogStyle, SegInfoDlgInit, nullptr, 0);
      // If creation fails, g->paletteDialog stays null and the timer does nothing further until
      // there is a window again.
      if (g->paletteDialog != nullptr) {
        // The new palette takes the old one's place on the screen.
        if (wasVisible) sADMDialog->Show(g->paletteDialog, 1);
        PrevFixEntryChanged(g->paletteDialog);
      }
      break;
    }
    case kItemUpdate:
      ReadFolderList();
      if (g->browseMode != 0) CreateFileTree(dialog);
      PrevMenuSetup(dialog);
      sADMDialog->Invalidate(dialog);
      break;
    case kItemFilePopup:
      DoFilePopupChoice(dialog, item);
      break;
    case kItemAddFolder:
      DoFolderAdd(g->aidbfname, true);
      break;
    case kItemDeleteFolder:
      DoFolderRmv();
      break;
    case kItemSearchFolder:
      DoFindFolder();
      break;
    case kItemSearchFile:
      DoFindFile();
      break;
    case kItemColumnScroll:
      SetTitles(dialog);
      sADMDialog->Invalidate(dialog);
      break;
    case kItemFolderScroll:
      SetFolderListOffset(sADMItem->GetIntValue(item));
      if (ADMItemRef folders = sADMDialog->GetItem(dialog, kItemFolderList))
        sADMItem->Invalidate(folders);
      break;
    default:
      // Title items are numbered upward from kItemFirstTitle, so the difference is the column: the
      // first title gives 0 and the third gives 2.
      if (number >= kItemFirstTitle) SetColumnWidth(number - kItemFirstTitle);
      break;
  }
  p.notifyBusy = 0;
}

// Only stores the geometry and destroys nothing, so the toggle can call it directly while the
// window still exists.
void SegInfoDlgDestroyProc(ADMDialogRef dialog) {
  SavePaletteGeometry(dialog, kPaletteName);
}

ADMItemRef CreateUserPbtn(ADMDialogRef dialog, const ASRect& rect, ASInt32 number,
                          ASInt32 picture) {
  // The button sits one unit inside its rectangle on every side: left 10 and right 34 become 11
  // and 33.
  const ASRect inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
  ADMItemRef it =
      sADMDialog->CreateItem(dialog, number, kADMPicturePushButtonType, &inner, nullptr, 0);
  if (it == nullptr) return nullptr;
  sADMItem->SetPictureID(it, picture, nullptr);
  sADMItem->Enable(it, 1);
  return it;
}

// Safe to repeat for the same number: an existing button is only moved and keeps its picture, tip
// and procedure.
ADMItemRef SetPictButtonItem(ADMDialogRef dialog, const ASRect& rect, ASInt32 number,
                             ASInt32 picture, const std::string& tip) {
  ADMItemRef it = sADMDialog->GetItem(dialog, number);
  if (it != nullptr) {
    sADMItem->SetBoundsRect(it, &rect);
    return it;
  }
  it = CreateUserPbtn(dialog, rect, number, picture);
  if (it == nullptr) return nullptr;
  sADMItem->SetTipString(it, tip.c_str());
  sADMItem->SetNotifyProc(it, SegInfoItemNotifyProc);
  return it;
}

ADMItemRef SetTextButtonItem(ADMDialogRef dialog, const ASRect& rect, ASInt32 number,
                             const char* text) {
  ADMItemRef it = sADMDialog->GetItem(dialog, number);
  if (it == nullptr) {
    it = sADMDialog->CreateItem(dialog, number, kADMTextStaticType, &rect, nullptr, 0);
    if (it == nullptr) return nullptr;
    sADMItem->SetNotifyProc(it, SegInfoItemNotifyProc);
    sADMItem->Enable(it, 1);
  } else {
    sADMItem->SetBoundsRect(it, &rect);
  }
  // Set for new and existing items alike, so a repeated call also updates the text, unlike
  // SetPictButtonItem with its picture.
  sADMItem->SetText(it, text);
  return it;
}

void SetPgTextItem(ADMItemRef item, const char* path) {
  if (item == nullptr) return;
  // Shows only the last part of the path; a null path clears the text.
  sADMItem->SetText(item, LastComponent(path != nullptr ? path : "").c_str());
}

void SepItemDrawProc(ADMItemRef /*item*/, ADMDrawerRef drawer) {
  DrawSeparatorLine(drawer);
}
