/*
 * Runs the modal settings dialog and copies its choices into the plug-in globals. SetupDlgInitProc
 * completes the resource's layout when the dialog opens: it groups the radio buttons, replaces the
 * layout placeholders by picture buttons, adds the overflow check box and sets each control from
 * the globals. The OK procedure reads the controls back, while Cancel leaves the globals as they
 * were.
 */
#include "setup_dialog.h"

#include <string>

#include "frame/frame.h"
#include "plugin_globals.h"
#include "varda_sdk/adm_radio_group.h"
#include "varda_units/text_convert.h"

namespace {

enum {
  kItemOK = 1,
  kItemCancel = 2,
  kItemTextAndArt = 4,
  kItemTextOnly = 5,
  kItemFirstLayout = 8,
  kItemLastLayout = 13,
  kItemFromFirst = 15,
  kItemFromSelected = 16,
  kItemOverflowAnchor = 17,
  kItemOverflow = 18,
};
// Each layout uses two consecutive pictures, normal and selected: value 3 has 16406 and 16407.
constexpr ASInt32 kFirstLayoutPicture = 16400;
// Extra dialog height that makes room for the overflow check box; OK and Cancel move down by the
// same amount.
constexpr ASInt32 kGrowth = 36;

// The tool tips of the six layout orders, by value: English, Japanese (UTF-8,
// converted for display).
constexpr const char* kLayoutTips[6][2] = {
    {"Horizontally from left to right", "横に左から右へ"},
    {"Horizontally from right to left", "横に右から左へ"},
    {"Vertically from left to right", "縦に左から右へ"},
    {"Vertically from right to left", "縦に右から左へ"},
    {"Order of layers, upper layer to lower layer", "レイヤー順に上から下へ"},
    {"Order of layers, lower layer to upper layer", "レイヤー順に下から上へ"},
};

const ADMRadioGroupSuite* RadioGroups() {
  return static_cast<const ADMRadioGroupSuite*>(sADMRadioGroup);
}

ADMItemRef Item(ADMDialogRef dialog, ASInt32 id) {
  return sADMDialog->GetItem(dialog, id);
}

// An item that does not exist counts as off.
bool IsOn(ADMDialogRef dialog, ASInt32 id) {
  ADMItemRef item = Item(dialog, id);
  return item != nullptr && sADMItem->GetIntValue(item) != 0;
}

void SetOn(ADMDialogRef dialog, ASInt32 id, bool on) {
  if (ADMItemRef item = Item(dialog, id)) sADMItem->SetIntValue(item, on ? 1 : 0);
}

// Two text radio buttons of the resource made one group, so that turning one
// on turns the other off.
void GroupPair(ADMDialogRef dialog, ASInt32 a, ASInt32 b) {
  // Without the suite the buttons remain, but are not grouped.
  if (RadioGroups() == nullptr) return;
  ADMRadioGroupRef group = RadioGroups()->Create(dialog);
  for (ASInt32 id : {a, b})
    if (ADMItemRef item = Item(dialog, id)) RadioGroups()->AddItem(group, item);
}

void MoveDown(ADMDialogRef dialog, ASInt32 id, ASInt32 by) {
  ADMItemRef item = Item(dialog, id);
  if (item == nullptr) return;
  ASRect r{};
  sADMItem->GetBoundsRect(item, &r);
  r.top += by;
  r.bottom += by;
  sADMItem->SetBoundsRect(item, &r);
}

}  // namespace

void DoSetup() {
  ASInt32 id = g->language != 0 ? kSetupDialogEnglishID : kSetupDialogID;
  sADMDialog->Modal(g->pluginRef, "Setting", id, kADMModalDialogStyle, SetupDlgInitProc, nullptr,
                    0);
}

ADMItemRef SetPictRadioButtonItem(ADMDialogRef dialog, ASInt32 item, ASInt32 picture,
                                  const char* tip) {
  ASRect bounds{};
  if (ADMItemRef placeholder = Item(dialog, item)) {
    sADMItem->GetBoundsRect(placeholder, &bounds);
    // The new button takes over the same item ID, so the placeholder is destroyed first, after its
    // bounds are read. Without a placeholder the bounds stay zero.
    sADMDialog->DestroyItem(dialog, placeholder);
  }
  ADMItemRef button =
      sADMDialog->CreateItem(dialog, item, kADMPictureRadioButtonType, &bounds, nullptr, 0);
  if (button == nullptr) return nullptr;
  sADMItem->SetPictureID(button, picture, nullptr);
  sADMItem->SetSelectedPictureID(button, picture + 1, nullptr);
  sADMItem->Enable(button, true);
  sADMItem->SetTipString(button, tip);
  return button;
}

// Runs before the user can change anything, so the controls start from the stored settings.
ASErr SetupDlgInitProc(ADMDialogRef dialog) {
  GroupPair(dialog, kItemTextAndArt, kItemTextOnly);
  SetOn(dialog, kItemTextAndArt, g->textOnly == 0);
  SetOn(dialog, kItemTextOnly, g->textOnly == 1);

  if (ADMItemRef ok = Item(dialog, kItemOK)) sADMItem->SetNotifyProc(ok, SetupOKButtonProc);
  if (ADMItemRef cancel = Item(dialog, kItemCancel))
    sADMItem->SetNotifyProc(cancel, SetupCancelButtonProc);

  ADMRadioGroupRef group = RadioGroups() != nullptr ? RadioGroups()->Create(dialog) : nullptr;
  // Values 0 to 5 index kLayoutTips and map to items 8 to 13; the OK procedure relies on the same
  // order.
  for (ASInt32 value = 0; value <= kItemLastLayout - kItemFirstLayout; ++value) {
    const char* const* tip = kLayoutTips[value];
    std::string text = g->language != 0 ? std::string(tip[0]) : UTF8toSJIS(tip[1]);
    ADMItemRef button = SetPictRadioButtonItem(dialog, kItemFirstLayout + value,
                                               kFirstLayoutPicture + 2 * value, text.c_str());
    if (button == nullptr) continue;
    if (group != nullptr) RadioGroups()->AddItem(group, button);
    // A stored value outside 0 to 5 leaves all six buttons off.
    sADMItem->SetIntValue(button, value == g->directionOfLayout ? 1 : 0);
  }

  GroupPair(dialog, kItemFromFirst, kItemFromSelected);
  SetOn(dialog, kItemFromFirst, g->startingPositionFromCSVFile == 1);
  SetOn(dialog, kItemFromSelected, g->startingPositionFromCSVFile == 0);

  ASRect anchor{};
  if (ADMItemRef a = Item(dialog, kItemOverflowAnchor)) sADMItem->GetBoundsRect(a, &anchor);
  // Placed by the anchor item: with its bottom at 200 the box reaches from 204 to 220.
  ASRect box{12, anchor.bottom + 4, anchor.right, anchor.bottom + 4 + 16};
  if (ADMItemRef check =
          sADMDialog->CreateItem(dialog, kItemOverflow, kADMTextCheckBoxType, &box, nullptr, 0)) {
    if (g->language == 0) {
      sADMItem->SetText(check, UTF8toSJIS("あふれ処理（長体）").c_str());
    } else if (g->language == 1) {
      sADMItem->SetText(check, "Texts overflow adjustment(Horizontal Scale)");
    }
    sADMItem->SetIntValue(check, g->overflowProcess != 0 ? 1 : 0);
  }

  ASRect local{};
  sADMDialog->GetLocalRect(dialog, &local);
  // Width stays and height grows by kGrowth: 300 becomes 336.
  sADMDialog->Size(dialog, local.right - local.left, local.bottom - local.top + kGrowth);
  MoveDown(dialog, kItemOK, kGrowth);
  MoveDown(dialog, kItemCancel, kGrowth);
  return kNoErr;
}

// Stores the settings before DefaultNotify, while the dialog's items can still be read.
void SetupOKButtonProc(ADMItemRef item, ADMNotifierRef notifier) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  g->textOnly = IsOn(dialog, kItemTextAndArt) ? 0 : 1;
  // The first button that is on wins, item 10 giving value 2; with none on, the earlier layout is
  // kept.
  for (ASInt32 id = kItemFirstLayout; id <= kItemLastLayout; ++id) {
    if (IsOn(dialog, id)) {
      g->directionOfLayout = static_cast<ASInt16>(id - kItemFirstLayout);
      break;
    }
  }
  g->startingPositionFromCSVFile = IsOn(dialog, kItemFromFirst) ? 1 : 0;
  g->overflowProcess = IsOn(dialog, kItemOverflow) ? 1 : 0;
  sADMItem->DefaultNotify(item, notifier);
}

// Stores nothing, so changed controls have no effect on the globals.
void SetupCancelButtonProc(ADMItemRef item, ADMNotifierRef notifier) {
  sADMItem->DefaultNotify(item, notifier);
}
