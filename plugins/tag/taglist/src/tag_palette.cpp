/*
 * Builds the tag palette, keeps its layout in step with its size and turns clicks and menu choices
 * into commands. SegInfoDlgInit fills the flyout menu, restores the geometry and has
 * PrevFixBoundsChanged create the items. From then on SegInfoDlgTimerProc repeats the layout check
 * and enables items by the state of the list, the row selection and the text caret. User changes
 * arrive in SegInfoItemNotifyProc, which calls the command or passes on to the flyout or file
 * pop-up handler. The current file name in the globals ties the pop-up, the name label and the
 * rows together.
 */
#include "taglist/tag_palette.h"

#include <cstdio>
#include <cstring>

#include "frame/palette_suites.h"
#include "plugin_globals.h"
#include "taglist/barcode_tag.h"
#include "taglist/file_commands.h"
#include "taglist/palette_entries.h"
#include "taglist/tag_commands.h"
#include "taglist/tag_insert.h"
#include "taglist/tag_list.h"
#include "taglist/tag_messages.h"
#include "taglist/tag_texts.h"
#include "varda_palette/list_row.h"
#include "varda_palette/palette_geometry.h"

namespace {

// An entry's place in the table is also its menu position and its ID, so the table and the kFly
// constants must change together.
struct FlyoutEntry {
  const char* english;
  const char* japanese;
};
// Position and number of each entry; null texts are separators.
constexpr FlyoutEntry kFlyout[kFlyCount] = {
    {"New", kTextNewJ},
    {"Open...", kTextOpenDotsJ},
    {"Save", kTextSaveJ},
    {"Save As...", kTextSaveAsJ},
    {"Import...", kTextImportJ},
    {nullptr, nullptr},
    {"New Tag", kTextNewTagDotsJ},
    {"Edit Tag", kTextEditTagDotsJ},
    {"Insert Tag", kTextInsertTagJ},
    {"Insert Image Tag", kTextInsertImageTagJ},
    {"Insert Barcode Tag", kTextInsertBarcodeTagJ},
    {"Remove Tag", kTextRemoveTagJ},
    {nullptr, nullptr},
    {"Sort", kTextSortJ},
    {nullptr, nullptr},
    {"Search...", kTextSearchDotsJ},
};
// The order in which a flyout text is compared with the entries.
constexpr int kFlyoutOrder[] = {
    kFlyNew,       kFlyOpen,    kFlySave,      kFlySaveAs,         kFlyImport,
    kFlyNewTag,    kFlyEditTag, kFlyInsertTag, kFlyInsertImageTag, kFlyInsertBarcodeTag,
    kFlyRemoveTag, kFlySort,    kFlySearch};

struct PictureButton {
  ASInt32 item;
  ASInt32 picture;
  const char* english;
  const char* japanese;
  ASInt32 right;  // distance of the left edge from the palette's right edge
};
// The distances step by 30 while each button is 31 wide, so neighbours share an edge: at a palette
// width of 200, New Tag spans 5 to 36 and Edit Tag 35 to 66.
constexpr PictureButton kButtons[] = {
    {kPaletteItemNewTag, 16256, "New Tag", kTextAddTagJ, 195},
    {kPaletteItemEditTag, 16253, "Edit Tag", kTextEditTagJ, 165},
    {kPaletteItemInsertTag, 16251, "Insert Tag", kTextInsertTagJ, 135},
    {kPaletteItemInsertImageTag, 16261, "Insert Image Tag", kTextInsertImageTagJ, 105},
    {kPaletteItemRemoveTag, 16252, "Remove Tag", kTextRemoveTagJ, 75},
    {kPaletteItemSearch, 16259, "Search", kTextSearchJ, 45},
};

ADMItemRef Item(ADMDialogRef dialog, ASInt32 id) {
  return sADMDialog->GetItem(dialog, id);
}

ADMListRef FlyoutList(ADMDialogRef dialog) {
  ADMItemRef menu = Item(dialog, kADMMenuItemID);
  return menu != nullptr ? sADMItem->GetList(menu) : nullptr;
}

void EnableItem(ADMDialogRef dialog, ASInt32 id, bool enable) {
  if (ADMItemRef i = Item(dialog, id)) sADMItem->Enable(i, enable);
}

// Takes a menu position; an entry that could not be inserted is passed over.
void EnableFlyout(ADMListRef menu, ASInt32 position, bool enable) {
  if (ADMEntryRef e = sADMList->IndexEntry(menu, position)) sADMEntry->Enable(e, enable);
}

ADMItemRef CreateUserPbtn(ADMDialogRef dialog, const ASRect& rect, ASInt32 number,
                          ASInt32 picture) {
  ADMItemRef item =
      sADMDialog->CreateItem(dialog, number, kADMPicturePushButtonType, &rect, nullptr, 0);
  if (item == nullptr) return nullptr;
  sADMItem->SetItemStyle(item, 1);
  sADMItem->SetPictureID(item, picture, nullptr);
  sADMItem->Enable(item, true);
  // Buttons, flyout and file pop-up share this procedure, which tells them apart by item number.
  sADMItem->SetNotifyProc(item, SegInfoItemNotifyProc);
  return item;
}

// Creates the button on the first layout and only moves it later. The tip is set both times.
void SetPictButtonItem(ADMDialogRef dialog, const ASRect& rect, ASInt32 number, ASInt32 picture,
                       const char* tip) {
  ADMItemRef item = Item(dialog, number);
  if (item == nullptr) {
    item = CreateUserPbtn(dialog, rect, number, picture);
  } else {
    sADMItem->SetBoundsRect(item, &rect);
  }
  if (item != nullptr) sADMItem->SetTipString(item, tip);
}

void SetStaticTextItem(ADMDialogRef dialog, ASRect rect, ASInt32 number, const char* text) {
  // Ten units per byte of text replace the given right edge: "Title" from 5 ends at 55. The
  // rectangle is a copy, so the caller's stays as it was.
  rect.right = rect.left + 10 * static_cast<ASInt32>(std::strlen(text));
  ADMItemRef item = Item(dialog, number);
  if (item == nullptr) {
    item = sADMDialog->CreateItem(dialog, number, kADMTextStaticType, &rect, nullptr, 0);
    if (item != nullptr) sADMItem->SetText(item, text);
  } else {
    sADMItem->SetBoundsRect(item, &rect);
  }
}

// ASRect is left, top, right, bottom; the layout table reads top, left, bottom, right.
ASRect TLBR(ASInt32 top, ASInt32 left, ASInt32 bottom, ASInt32 right) {
  return ASRect{left, top, right, bottom};
}

void SetUpFlyout(ADMDialogRef dialog) {
  ADMItemRef menu = Item(dialog, kADMMenuItemID);
  if (menu == nullptr) return;
  sADMItem->Show(menu, true);
  sADMItem->Enable(menu, true);
  ADMListRef list = sADMItem->GetList(menu);
  if (list == nullptr) return;
  sADMList->SetMenuID(list, kTagPaletteMenuID);
  sADMList->RemoveEntry(list, 0);
  for (ASInt32 i = 0; i < kFlyCount; ++i) {
    ADMEntryRef e = sADMList->InsertEntry(list, i);
    if (e == nullptr) continue;
    sADMEntry->SetID(e, i);
    if (kFlyout[i].english == nullptr) {
      sADMEntry->MakeSeparator(e, true);
      sADMEntry->Enable(e, false);
      continue;
    }
    sADMEntry->SetText(e, FlyoutText(i));
    // There are no rows to sort or search yet; SegInfoDlgTimerProc enables both once the list has
    // some.
    if (i == kFlySort || i == kFlySearch) sADMEntry->Enable(e, false);
  }
  sADMItem->SetNotifyProc(menu, SegInfoItemNotifyProc);
}

// Finds the chosen command by comparing texts, so two entries with the same text could not be told
// apart. The text comes from the active entry, or from the menu item itself when no entry is
// active.
void FlyoutCommand(ADMDialogRef dialog, ADMItemRef menu) {
  ADMListRef list = sADMItem->GetList(menu);
  char text[80] = {};
  ADMEntryRef active = list != nullptr ? sADMList->GetActiveEntry(list) : nullptr;
  if (active != nullptr) {
    sADMEntry->GetText(active, text, sizeof text);
  } else {
    sADMItem->GetText(menu, text, sizeof text);
  }
  // Separators are given no text, so an empty choice must not enter the comparison.
  if (text[0] != '\0' && list != nullptr) {
    for (int position : kFlyoutOrder) {
      ADMEntryRef e = sADMList->IndexEntry(list, position);
      if (e == nullptr) continue;
      char entryText[80] = {};
      sADMEntry->GetText(e, entryText, sizeof entryText);
      if (std::strcmp(entryText, text) != 0) continue;
      if (position == kFlySort) {
        g->sortMode = g->sortMode != 0 ? 0 : 1;
        // Sort is a switch and keeps its selection while it is on; the other entries are
        // unselected before their command runs.
        sADMEntry->Select(e, g->sortMode == 1);
        PrevFixEntryChanged(dialog);
        return;
      }
      sADMEntry->Select(e, false);
      switch (position) {
        case kFlyNew:
          DoNew(dialog);
          break;
        case kFlyOpen:
          DoOpenFile();
          break;
        case kFlySave:
          DoSaveFile();
          break;
        case kFlySaveAs:
          DoSaveAsFile();
          break;
        case kFlyImport:
          DoImportFile();
          break;
        case kFlyNewTag:
          DoNewTag();
          break;
        case kFlyEditTag:
          DoEditTag();
          break;
        case kFlyInsertTag:
          DoInsertTag();
          break;
        case kFlyInsertImageTag:
          DoInsertImageTag();
          break;
        case kFlyInsertBarcodeTag:
          DoInsertBarcodeTag();
          break;
        case kFlyRemoveTag:
          DoRemoveTag();
          break;
        case kFlySearch:
          DoFind();
          break;
        default:
          break;
      }
      // A matched command ends here, so that the file pop-up is not consulted below.
      return;
    }
  }
  // No entry matched: the file pop-up's text decides, as a pop-up choice does.
  char name[256] = {};
  if (ADMItemRef popup = Item(dialog, kPaletteItemFilePopup))
    sADMItem->GetText(popup, name, sizeof name);
  if (std::strcmp(name, g->aidbfname) != 0) {
    AidbSetFileName(name);
    PrevFixEntryChanged(dialog);
    if (ADMItemRef shown = Item(dialog, kPaletteItemListName)) sADMItem->SetText(shown, name);
  }
}

void FilePopupChoice(ADMDialogRef dialog, ADMItemRef popup) {
  char name[256] = {};
  sADMItem->GetText(popup, name, sizeof name);
  // An empty text or the name already in use changes nothing and spares the rebuild.
  if (name[0] == '\0' || std::strcmp(name, g->aidbfname) == 0) return;
  // The name is set before the rows are rebuilt, because DoSort compares the current name with the
  // search result's to choose which records to show.
  AidbSetFileName(name);
  if (ADMItemRef shown = Item(dialog, kPaletteItemListName)) sADMItem->SetText(shown, name);
  PrevFixEntryChanged(dialog);
}

}  // namespace

// Gives an empty string, never null, for a separator or a position outside the table.
const char* FlyoutText(int position) {
  if (position < 0 || position >= kFlyCount || kFlyout[position].english == nullptr) return "";
  return TagEnglish() ? kFlyout[position].english : kFlyout[position].japanese;
}

ASErr CreateADMDialog(AINotifierMessage* /*message*/) {
  // A second call finds the palette in the globals and does nothing, so there is one palette at a
  // time.
  if (g->paletteDialog != nullptr || sADMDialog == nullptr) return kNoErr;
  ADMDialogRef dialog = sADMDialog->Create(g->pluginRef, kTagPaletteName, kTagPaletteDialogID,
                                           kADMFloatingDialogStyle, SegInfoDlgInit, nullptr, 0);
  // SegInfoDlgInit stores its dialog in the same field while Create is still running; this line
  // also sets it to null when Create gives none.
  g->paletteDialog = dialog;
  return kNoErr;
}

ASErr SegInfoDlgInit(ADMDialogRef dialog) {
  // Tested before anything is built, since the steps below and the row procedures use these suites
  // without testing them.
  if (sADMList == nullptr || sADMEntry == nullptr || sADMDrawer == nullptr ||
      sADMTracker == nullptr)
    return kSPSuiteNotFoundError;
  // The commands started from here reach the palette through the globals.
  g->paletteDialog = dialog;
  g->lastSeenName[0] = '\0';
  SetUpFlyout(dialog);
  sADMDialog->SetMinWidth(dialog, kPaletteMinWidth);
  sADMDialog->SetMinHeight(dialog, kPaletteMinHeight);
  sADMDialog->SetMaxWidth(dialog, kPaletteMaxWidth);
  sADMDialog->SetMaxHeight(dialog, kPaletteMaxHeight);
  // Comes after the size limits and before the first layout, so that the items are placed for the
  // restored size.
  ReadPaletteGeometry(dialog, kTagPaletteName, kPaletteMinWidth, kPaletteMinHeight);
  // PrevFixBoundsChanged returns early when the size equals the stored one; zero bounds make it
  // differ for a palette of any real size, so the items get created.
  g->lastBounds = ASRect{};
  PrevFixBoundsChanged(dialog);
  DoNew(dialog);
  return kNoErr;
}

// Each item is created the first time and moved afterwards, so the same code serves the first
// layout and later resizing. An unchanged size returns at once, which keeps the repeated calls
// from the timer cheap.
void PrevFixBoundsChanged(ADMDialogRef dialog) {
  ASRect local{};
  sADMDialog->GetLocalRect(dialog, &local);
  if (local.bottom == g->lastBounds.bottom && local.right == g->lastBounds.right) return;
  g->lastBounds = local;
  const ASInt32 w = local.right - local.left;
  const ASInt32 h = local.bottom - local.top;
  const bool english = TagEnglish();

  SetStaticTextItem(dialog, TLBR(0, 5, 10, 55), kPaletteItemTitle, "Title");

  // The list reaches one unit past both sides and the separator line: a palette of 200 by 300
  // gives left -1, top 11, right 201 and bottom 286, with the separator at 285.
  const ASRect listRect = TLBR(12 - 1, 0 - 1, h - 15 + 1, w + 1);
  if (ADMItemRef list = Item(dialog, kPaletteItemList)) {
    sADMItem->SetBoundsRect(list, &listRect);
  } else if ((list = sADMDialog->CreateItem(dialog, kPaletteItemList, kADMListBoxType, &listRect,
                                            nullptr, 0)) != nullptr) {
    sADMItem->SetItemStyle(list, 50);
    sADMItem->SetCursorID(list, 16050, nullptr);
    if (ADMListRef entries = sADMItem->GetList(list)) {
      sADMList->SetEntryWidth(entries, 640);
      sADMList->SetEntryHeight(entries, 20);
      // The draw and track procedures are set once, at creation, and take the record from each
      // row's user data.
      sADMList->SetDrawProc(entries, ListItemDrawProc);
      sADMList->SetTrackProc(entries, ListItemTrackProc);
    }
  }

  const ASRect sepRect = TLBR(h - 15, 0, h - 14, w);
  if (ADMItemRef sep = Item(dialog, kPaletteItemSeparator)) {
    sADMItem->SetBoundsRect(sep, &sepRect);
  } else if ((sep = sADMDialog->CreateItem(dialog, kPaletteItemSeparator, kADMFrameType, &sepRect,
                                           nullptr, 0)) != nullptr) {
    sADMItem->SetDrawProc(sep, SepItemDrawProc);
  }

  for (const PictureButton& b : kButtons) {
    // The left edge is measured from the palette's right side, so the buttons follow it: at a
    // width of 300, New Tag runs from 105 to 136. The strip starts 15 above the bottom, level with
    // the separator.
    SetPictButtonItem(dialog, TLBR(h - 15, w - b.right, h + 1, w - b.right + 31), b.item, b.picture,
                      english ? b.english : b.japanese);
  }

  const ASRect popupRect = TLBR(h - 15, -1, h + 1, 15);
  if (ADMItemRef popup = Item(dialog, kPaletteItemFilePopup)) {
    sADMItem->SetBoundsRect(popup, &popupRect);
  } else if ((popup = sADMDialog->CreateItem(dialog, kPaletteItemFilePopup, kADMPopupMenuType,
                                             &popupRect, nullptr, 0)) != nullptr) {
    sADMItem->SetNotifyProc(popup, SegInfoItemNotifyProc);
    sADMItem->SetItemStyle(popup, 1);
    // The order matters: the pop-up is filled, its text becomes the current name, and then the
    // rows are built for that name. The list item must exist by now, or DoSort would return
    // without adding rows.
    PrevMenuSetup(dialog);
    char name[256] = {};
    sADMItem->GetText(popup, name, sizeof name);
    if (name[0] != '\0') AidbSetFileName(name);
    PrevFixEntryChanged(dialog);
  }

  const ASRect nameRect = TLBR(h - 12, 18, h + 4, w - 95);
  if (ADMItemRef name = Item(dialog, kPaletteItemListName)) {
    sADMItem->SetBoundsRect(name, &nameRect);
    sADMItem->Invalidate(name);
  } else if ((name = sADMDialog->CreateItem(dialog, kPaletteItemListName, kADMTextStaticType,
                                            &nameRect, nullptr, 0)) != nullptr) {
    char text[256] = {};
    // The label starts with the pop-up's text, so the pop-up has to be created before it.
    if (ADMItemRef popup = Item(dialog, kPaletteItemFilePopup))
      sADMItem->GetText(popup, text, sizeof text);
    sADMItem->SetText(name, text);
  }
  sADMDialog->Invalidate(dialog);
}

// Works from the current state on each call instead of being told of changes. Commands therefore
// need not switch the buttons themselves.
void SegInfoDlgTimerProc() {
  ADMDialogRef dialog = g->paletteDialog;
  if (dialog == nullptr) return;
  PrevFixBoundsChanged(dialog);
  // L stands for an existing tag list, S for a selected row, N for the number of rows and T for a
  // caret in the text. Inserting a tag needs the first two and the caret, while the image tag
  // needs just the caret.
  const bool L = g->tagList != nullptr;
  ADMListRef tagEntries = nullptr;
  if (ADMItemRef list = Item(dialog, kPaletteItemList)) tagEntries = sADMItem->GetList(list);
  const bool S = tagEntries != nullptr && sADMList->NumberOfSelectedEntries(tagEntries) > 0;
  const ASInt32 N = tagEntries != nullptr ? sADMList->NumberOfEntries(tagEntries) : 0;
  const bool T = HasTextCaret();
  EnableItem(dialog, kPaletteItemNewTag, L);
  EnableItem(dialog, kPaletteItemEditTag, L && S);
  EnableItem(dialog, kPaletteItemRemoveTag, L && S);
  EnableItem(dialog, kPaletteItemInsertTag, L && S && T);
  EnableItem(dialog, kPaletteItemInsertImageTag, T);
  EnableItem(dialog, kPaletteItemSearch, L && N > 0);
  EnableItem(dialog, kPaletteItemList, true);

  // The flyout is skipped only while the name is empty and was empty on the last pass. With a name
  // set it is refreshed on each call, so changes of the selection, the caret or the dirty flag
  // reach it; a name that becomes empty gets one more refresh.
  if (g->aidbfname[0] == '\0' && std::strcmp(g->aidbfname, g->lastSeenName) == 0) return;
  std::snprintf(g->lastSeenName, sizeof g->lastSeenName, "%s", g->aidbfname);
  ADMListRef menu = FlyoutList(dialog);
  if (menu == nullptr) return;
  EnableFlyout(menu, kFlyNew, true);
  EnableFlyout(menu, kFlyOpen, true);
  // L comes first because the list may be null.
  EnableFlyout(menu, kFlySave, L && g->tagList->IsDirty());
  EnableFlyout(menu, kFlySaveAs, L);
  EnableFlyout(menu, kFlyImport, L);
  EnableFlyout(menu, kFlyNewTag, L);
  EnableFlyout(menu, kFlyEditTag, L && S);
  EnableFlyout(menu, kFlyInsertTag, L && T && S);
  EnableFlyout(menu, kFlyInsertImageTag, T);
  EnableFlyout(menu, kFlyInsertBarcodeTag, T);
  EnableFlyout(menu, kFlyRemoveTag, L && S);
  // Depends on the rows alone, so one row is enough to enable it.
  EnableFlyout(menu, kFlySort, N >= 1);
  if (ADMEntryRef sort = sADMList->IndexEntry(menu, kFlySort))
    sADMEntry->Check(sort, g->sortMode != 0);
  EnableFlyout(menu, kFlySearch, L && N > 0);
}

void SegInfoItemNotifyProc(ADMItemRef item, ADMNotifierRef notifier) {
  const PaletteSuites suites;
  // Commands can open dialogs and change items, which may notify again; a notification that
  // arrives during a command is dropped.
  if (g->notifyBusy != 0) return;
  if (sADMNotifier == nullptr || !sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier))
    return;
  // Must be cleared again at the end. A return added inside the switch would leave it set, and
  // later clicks would be ignored.
  g->notifyBusy = 1;
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  switch (sADMItem->GetID(item)) {
    case kPaletteItemNewTag:
      DoNewTag();
      break;
    case kPaletteItemEditTag:
      DoEditTag();
      break;
    case kPaletteItemInsertTag:
      DoInsertTag();
      break;
    case kPaletteItemInsertImageTag:
      DoInsertImageTag();
      break;
    case kPaletteItemRemoveTag:
      DoRemoveTag();
      break;
    case kPaletteItemSearch:
      DoFind();
      break;
    case kPaletteItemFilePopup:
      FilePopupChoice(dialog, item);
      break;
    case kADMMenuItemID:
      // A flyout choice comes back through this same procedure, so its command also runs with the
      // busy mark set.
      FlyoutCommand(dialog, item);
      break;
    default:
      break;
  }
  g->notifyBusy = 0;
}

void SepItemDrawProc(ADMItemRef /*item*/, ADMDrawerRef drawer) {
  const PaletteSuites suites;
  DrawSeparatorLine(drawer);
}

// Saves under the same name that SegInfoDlgInit reads, so the next palette opens with this
// geometry.
void SegInfoDlgDestroyProc(ADMDialogRef dialog) {
  SavePaletteGeometry(dialog, kTagPaletteName);
}
