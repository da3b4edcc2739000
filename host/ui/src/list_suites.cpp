// The C tables of the ADM suites of palettes: List, Entry, Drawer, Tracker, Dialog
// Group, Icon and Radio Group.
#include "host/ui/drawing.h"
#include "host/ui/ui_model.h"
#include "host/unicode/utf.h"
#include "varda_sdk/adm_dialog_group.h"
#include "varda_sdk/adm_drawer.h"
#include "varda_sdk/adm_entry.h"
#include "varda_sdk/adm_icon.h"
#include "varda_sdk/adm_list.h"
#include "varda_sdk/adm_radio_group.h"
#include "varda_sdk/adm_tracker.h"

namespace host::ui {
namespace {

// Dereferences the current model without a check, so SetMenuID and IconGetFromResource, which
// reach the resources through it, need a UiModel to be current when they run.
UiModel& ui() {
  return *UiModel::current();
}

// Accepts both spellings of the type, the ADM name and the short "popup" of resource files. A
// "menu" item does not count, so selecting its entries leaves the item's text alone.
bool isPopup(const Item& item) {
  return item.type == kADMPopupMenuType || item.type == "popup";
}

// ---- ADM List
ASErr SetMenuID(ADMListRef l, ASInt32 id) {
  // Fills the list from a menu resource of the plug-in that owns the item's dialog. A list with no
  // item, or an item with no dialog, therefore fails like an unknown id.
  if (l == nullptr) return kSPBadParameterError;
  List& list = *fromRef(l);
  Dialog* d = list.item != nullptr ? list.item->dialog : nullptr;
  const std::vector<std::string>* menu =
      d != nullptr ? ui().resources().menu(ui().pluginName(d->plugin), id) : nullptr;
  // The lookup is finished before anything is cleared, so a failed call leaves the old entries and
  // the old menuId in place.
  if (menu == nullptr) return kSPBadParameterError;
  list.clear();
  list.menuId = id;
  for (const std::string& line : *menu) {
    // Inserting at the current size appends. The id becomes the zero-based position, and
    // separators use up a number too: for the lines "Open", "-", "Close" the ids are 0, 1 and 2.
    Entry* e = list.insert(static_cast<int>(list.entries.size()));
    e->id = e->index();
    if (line == "-") {
      // A separator keeps an empty text and is disabled, so neither FindEntry with "-" nor a
      // choice by text lands on it.
      e->separator = true;
      e->enabled = false;
    } else {
      e->text = line;
    }
  }
  return kNoErr;
}
ASInt32 GetMenuID(ADMListRef l) {
  return l == nullptr ? 0 : fromRef(l)->menuId;
}
ADMItemRef ListGetItem(ADMListRef l) {
  return l == nullptr ? nullptr : toRef(fromRef(l)->item);
}
void ListSetUserData(ADMListRef l, ADMUserData u) {
  if (l != nullptr) fromRef(l)->userData = u;
}
ADMUserData ListGetUserData(ADMListRef l) {
  return l == nullptr ? nullptr : fromRef(l)->userData;
}
void SetDrawProc(ADMListRef l, ADMEntryDrawProc p) {
  if (l != nullptr) fromRef(l)->draw = p;
}
void SetTrackProc(ADMListRef l, ADMEntryTrackProc p) {
  if (l != nullptr) fromRef(l)->track = p;
}
// Zero or a negative width is stored as given; entryRect then uses the width of the list's item
// instead.
void SetEntryWidth(ADMListRef l, ASInt32 w) {
  if (l != nullptr) fromRef(l)->entryWidth = w;
}
ASInt32 GetEntryWidth(ADMListRef l) {
  return l == nullptr ? 0 : fromRef(l)->entryWidth;
}
void SetEntryHeight(ADMListRef l, ASInt32 h) {
  // Heights of zero or less are ignored and the earlier one stays, because PickEntry divides by
  // entryHeight.
  if (l != nullptr && h > 0) fromRef(l)->entryHeight = h;
}
ASInt32 GetEntryHeight(ADMListRef l) {
  return l == nullptr ? 0 : fromRef(l)->entryHeight;
}
// List::insert clamps the index: -1 puts the entry in front, and a number past the end appends it.
// The list owns the new entry; the plug-in gets only a reference.
ADMEntryRef InsertEntry(ADMListRef l, ASInt32 index) {
  return l == nullptr ? nullptr : toRef(fromRef(l)->insert(index));
}
// An index outside the list does nothing. Otherwise the entry is freed, so references to it must
// not be used again, and the entries behind it move down by one index.
void RemoveEntry(ADMListRef l, ASInt32 index) {
  if (l != nullptr) fromRef(l)->remove(index);
}
ADMEntryRef IndexEntry(ADMListRef l, ASInt32 index) {
  return l == nullptr ? nullptr : toRef(fromRef(l)->at(index));
}
// Entries hold UTF-8 while plug-ins pass CP932, so the text is converted before it is compared.
// With duplicate texts the entry nearest the top is returned.
ADMEntryRef FindEntry(ADMListRef l, const char* text) {
  if (l == nullptr || text == nullptr) return nullptr;
  return toRef(fromRef(l)->find(unicode::cp932ToUtf8(text)));
}
ADMEntryRef PickEntry(ADMListRef l, const ASPoint* p) {
  // A negative v has to be refused before the division, which rounds toward zero: with a height of
  // 20, v = -5 would give 0 and pick the first entry.
  if (l == nullptr || p == nullptr || p->v < 0) return nullptr;
  List& list = *fromRef(l);
  // Only the vertical position matters. With a height of 20, v = 45 gives 45 / 20 = 2, the third
  // entry; a point below the last entry gives an index that List::at answers with null.
  return toRef(list.at(p->v / list.entryHeight));
}
ADMEntryRef GetActiveEntry(ADMListRef l) {
  if (l == nullptr) return nullptr;
  // The active entry is set by the palette driver around a choice or at a button press. Items that
  // are not pop-ups report null when it is unset, even if an entry is selected.
  List& list = *fromRef(l);
  // Outside a choice, a pop-up's active entry is the one it shows.
  if (list.active == nullptr && list.item != nullptr && isPopup(*list.item))
    return toRef(list.selected());
  return toRef(list.active);
}
ADMEntryRef IndexSelectedEntry(ADMListRef l, ASInt32 n) {
  return l == nullptr ? nullptr : toRef(fromRef(l)->selected(n));
}
ASInt32 NumberOfEntries(ADMListRef l) {
  return l == nullptr ? 0 : static_cast<ASInt32>(fromRef(l)->entries.size());
}
ASInt32 NumberOfSelectedEntries(ADMListRef l) {
  return l == nullptr ? 0 : fromRef(l)->selectedCount();
}
// Frees the entries along with the active and selected marks, so entry references held by the
// plug-in end here.
void ListClear(ADMListRef l) {
  if (l != nullptr) fromRef(l)->clear();
}
// The initialisers are matched by name but must keep the order in which the suite struct declares
// its members. A member not named here becomes a null pointer, so a function added to the struct
// needs its own line.
const ADMListSuite kList = {.SetMenuID = SetMenuID,
                            .GetMenuID = GetMenuID,
                            .GetItem = ListGetItem,
                            .SetUserData = ListSetUserData,
                            .GetUserData = ListGetUserData,
                            .SetDrawProc = SetDrawProc,
                            .SetTrackProc = SetTrackProc,
                            .SetEntryWidth = SetEntryWidth,
                            .GetEntryWidth = GetEntryWidth,
                            .SetEntryHeight = SetEntryHeight,
                            .GetEntryHeight = GetEntryHeight,
                            .InsertEntry = InsertEntry,
                            .RemoveEntry = RemoveEntry,
                            .IndexEntry = IndexEntry,
                            .FindEntry = FindEntry,
                            .PickEntry = PickEntry,
                            .GetActiveEntry = GetActiveEntry,
                            .IndexSelectedEntry = IndexSelectedEntry,
                            .NumberOfEntries = NumberOfEntries,
                            .NumberOfSelectedEntries = NumberOfSelectedEntries,
                            .Clear = ListClear};

// ---- ADM Entry
ASInt32 EntryGetIndex(ADMEntryRef e) {
  // Null gives -1 rather than 0, because 0 is the index of the first entry.
  return e == nullptr ? -1 : fromRef(e)->index();
}
ADMListRef EntryGetList(ADMEntryRef e) {
  return e == nullptr ? nullptr : toRef(fromRef(e)->list);
}
void EntrySetID(ADMEntryRef e, ASInt32 id) {
  if (e != nullptr) fromRef(e)->id = id;
}
ASInt32 EntryGetID(ADMEntryRef e) {
  return e == nullptr ? 0 : fromRef(e)->id;
}
void EntrySetUserData(ADMEntryRef e, ADMUserData u) {
  if (e != nullptr) fromRef(e)->userData = u;
}
ADMUserData EntryGetUserData(ADMEntryRef e) {
  return e == nullptr ? nullptr : fromRef(e)->userData;
}
void EntrySetText(ADMEntryRef e, const char* text) {
  // A null text is stored as an empty one, so the conversion is not handed a null pointer.
  if (e != nullptr) fromRef(e)->text = unicode::cp932ToUtf8(text != nullptr ? text : "");
}
void EntryGetText(ADMEntryRef e, char* text, ASInt32 maxLength) {
  // The buffer is made an empty string before the entry is looked at, so a caller with a valid
  // buffer can read it even when the entry is null.
  if (text == nullptr || maxLength <= 0) return;
  text[0] = '\0';
  if (e != nullptr)
    // No error channel: a character CP932 lacks is left out, as item texts do.
    unicode::copyCp932(unicode::utf8ToCp932(fromRef(e)->text, unicode::Unmapped::kLeaveOut).bytes,
                       text, static_cast<size_t>(maxLength));
}
void EntrySelect(ADMEntryRef e, ASBoolean on) {
  if (e == nullptr) return;
  Entry& entry = *fromRef(e);
  // The change goes through List::select, which also unmarks the entry selected before; setting
  // the flag on the entry directly would leave the list pointing at the old one. Turning a
  // pop-up's entry off does not erase the text the item shows.
  if (entry.list != nullptr) entry.list->select(&entry, on != 0);
  // A pop-up shows its selected entry's text.
  if (on != 0 && entry.list != nullptr && entry.list->item != nullptr && isPopup(*entry.list->item))
    entry.list->item->text = entry.text;
}
ASBoolean EntryIsSelected(ADMEntryRef e) {
  return e != nullptr && fromRef(e)->selected();
}
void EntryEnable(ADMEntryRef e, ASBoolean on) {
  if (e != nullptr) fromRef(e)->enabled = on != 0;
}
ASBoolean EntryIsEnabled(ADMEntryRef e) {
  return e != nullptr && fromRef(e)->enabled;
}
void EntryCheck(ADMEntryRef e, ASBoolean on) {
  if (e != nullptr) fromRef(e)->checked = on != 0;
}
ASBoolean EntryIsChecked(ADMEntryRef e) {
  return e != nullptr && fromRef(e)->checked;
}
// Changes only the separator flag. Unlike SetMenuID, it does not disable the entry or empty its
// text.
void EntryMakeSeparator(ADMEntryRef e, ASBoolean on) {
  if (e != nullptr) fromRef(e)->separator = on != 0;
}
ASBoolean EntryIsSeparator(ADMEntryRef e) {
  return e != nullptr && fromRef(e)->separator;
}
// The rectangle is relative to the list's item, with the first entry at the top; a null entry
// gives an all-zero rectangle.
void EntryGetLocalRect(ADMEntryRef e, ASRect* r) {
  if (r == nullptr) return;
  *r = e != nullptr ? entryRect(*fromRef(e)) : ASRect{};
}
// Redraws are counted per item, so invalidating one entry counts as a redraw of the whole item. An
// entry whose list has no item has nothing to count on.
void EntryInvalidate(ADMEntryRef e) {
  if (e != nullptr && fromRef(e)->list != nullptr && fromRef(e)->list->item != nullptr)
    ++fromRef(e)->list->item->redraws;
}
const ADMEntrySuite kEntry = {.GetIndex = EntryGetIndex,
                              .GetList = EntryGetList,
                              .SetID = EntrySetID,
                              .GetID = EntryGetID,
                              .SetUserData = EntrySetUserData,
                              .GetUserData = EntryGetUserData,
                              .SetText = EntrySetText,
                              .GetText = EntryGetText,
                              .Select = EntrySelect,
                              .IsSelected = EntryIsSelected,
                              .Enable = EntryEnable,
                              .IsEnabled = EntryIsEnabled,
                              .Check = EntryCheck,
                              .IsChecked = EntryIsChecked,
                              .MakeSeparator = EntryMakeSeparator,
                              .IsSeparator = EntryIsSeparator,
                              .GetLocalRect = EntryGetLocalRect,
                              .Invalidate = EntryInvalidate};

// ---- ADM Drawer
void DrawerGetBounds(ADMDrawerRef d, ASRect* r) {
  if (r != nullptr) *r = d != nullptr ? fromRef(d)->bounds : ASRect{};
}
void SetRGBColor(ADMDrawerRef d, const ADMRGBColor* c) {
  if (d == nullptr || c == nullptr) return;
  // The color and namedColor fields are changed together: -1 records that the colour came as plain
  // RGB. Leaving an older name in place would attach it to operations drawn with the new colour.
  fromRef(d)->color = *c;
  fromRef(d)->namedColor = -1;
}
void SetADMColor(ADMDrawerRef d, ADMColor c) {
  if (d == nullptr) return;
  // Both the name and its RGB value are kept, so each recorded operation carries the two forms.
  fromRef(d)->namedColor = c;
  fromRef(d)->color = namedRgb(c);
}
// Copies the drawer's colour into the operation at the moment of the call. A later SetRGBColor or
// SetADMColor therefore affects only operations recorded after it: red, fill, blue, line gives a
// red fill and a blue line.
DrawOp makeOp(const Drawer& d, DrawOp::Kind kind) {
  DrawOp op;
  op.kind = kind;
  op.color = d.color;
  op.namedColor = d.namedColor;
  return op;
}
// Nothing is painted here. The call appends an operation to the drawer's list, and the order of
// that list is the order in which the plug-in drew.
void FillRect(ADMDrawerRef d, const ASRect* r) {
  if (d == nullptr || r == nullptr) return;
  DrawOp op = makeOp(*fromRef(d), DrawOp::Kind::kFill);
  op.rect = *r;
  fromRef(d)->ops.push_back(op);
}
void DrawRect(ADMDrawerRef d, const ASRect* r) {
  if (d == nullptr || r == nullptr) return;
  DrawOp op = makeOp(*fromRef(d), DrawOp::Kind::kFrame);
  op.rect = *r;
  fromRef(d)->ops.push_back(op);
}
void DrawLine(ADMDrawerRef d, const ASPoint* a, const ASPoint* b) {
  if (d == nullptr || a == nullptr || b == nullptr) return;
  DrawOp op = makeOp(*fromRef(d), DrawOp::Kind::kLine);
  op.from = *a;
  op.to = *b;
  fromRef(d)->ops.push_back(op);
}
// The position is kept in the operation's from field and the text as UTF-8, converted at once, so
// the plug-in may reuse its buffer after the call.
void DrawText(ADMDrawerRef d, const char* text, const ASPoint* p) {
  if (d == nullptr || text == nullptr || p == nullptr) return;
  DrawOp op = makeOp(*fromRef(d), DrawOp::Kind::kText);
  op.from = *p;
  op.text = unicode::cp932ToUtf8(text);
  fromRef(d)->ops.push_back(op);
}
// The drawer is not consulted, so a null one is accepted and the width is measured on the
// converted UTF-8 text.
ASInt32 GetTextWidth(ADMDrawerRef /*d*/, const char* text) {
  return text == nullptr ? 0 : textWidth(unicode::cp932ToUtf8(text));
}

// The object behind an ADMIconRef, reached by reinterpret_cast in both directions. Only pointers
// made by IconGetFromResource may be passed as such references, because the casts check nothing.
struct Icon {
  int id = 0, width = 0, height = 0;
};
void DrawIcon(ADMDrawerRef d, ADMIconRef icon, const ASPoint* p) {
  if (d == nullptr || icon == nullptr || p == nullptr) return;
  DrawOp op = makeOp(*fromRef(d), DrawOp::Kind::kIcon);
  op.from = *p;
  // The operation keeps the icon's id and not its pointer, so the plug-in may destroy the icon
  // while the recorded drawing is still in use.
  op.icon = reinterpret_cast<Icon*>(icon)->id;
  fromRef(d)->ops.push_back(op);
}
const ADMDrawerSuite kDrawer = {.GetBoundsRect = DrawerGetBounds,
                                .SetRGBColor = SetRGBColor,
                                .SetADMColor = SetADMColor,
                                .FillRect = FillRect,
                                .DrawRect = DrawRect,
                                .DrawLine = DrawLine,
                                .DrawText = DrawText,
                                .GetTextWidth = GetTextWidth,
                                .DrawIcon = DrawIcon};

// ---- ADM Tracker
void TrackerGetPoint(ADMTrackerRef t, ASPoint* p) {
  if (p != nullptr) *p = t != nullptr ? fromRef(t)->point : ASPoint{};
}
ADMAction TrackerGetAction(ADMTrackerRef t) {
  return t == nullptr ? kADMNoAction : fromRef(t)->action;
}
ASUInt32 TrackerGetModifiers(ADMTrackerRef t) {
  return t == nullptr ? 0 : fromRef(t)->modifiers;
}
ASBoolean TrackerIsButtonDown(ADMTrackerRef t) {
  return t != nullptr && fromRef(t)->buttonDown;
}
// The palette driver fills this in as milliseconds, converted from host ticks.
ASUInt32 TrackerGetTime(ADMTrackerRef t) {
  return t == nullptr ? 0 : fromRef(t)->time;
}
ASUInt32 TrackerGetVirtualKey(ADMTrackerRef t) {
  return t == nullptr ? 0 : fromRef(t)->virtualKey;
}
ASUInt32 TrackerGetCharacter(ADMTrackerRef t) {
  return t == nullptr ? 0 : fromRef(t)->character;
}
void TrackerAbort(ADMTrackerRef t) {
  if (t != nullptr) fromRef(t)->aborted = true;
}
const ADMTrackerSuite kTracker = {.GetPoint = TrackerGetPoint,
                                  .GetAction = TrackerGetAction,
                                  .GetModifiers = TrackerGetModifiers,
                                  .IsButtonDown = TrackerIsButtonDown,
                                  .GetTime = TrackerGetTime,
                                  .GetVirtualKey = TrackerGetVirtualKey,
                                  .GetCharacter = TrackerGetCharacter,
                                  .Abort = TrackerAbort};

// ---- ADM Dialog Group
ASErr GetDialogGroupInfo(ADMDialogRef d, const char** group, ASInt32* code) {
  if (d == nullptr) return kSPBadParameterError;
  Dialog& dialog = *fromRef(d);
  // The dock group is kept as UTF-8 and converted anew on each call. The completeness check comes
  // before any output is written, so on failure the caller's variables are untouched.
  const unicode::Cp932Text platform = unicode::utf8ToCp932(dialog.dockGroup);
  if (!platform.complete()) return kSPBadParameterError;  // a name CP932 cannot write
  // The bytes are stored in the dialog because the caller receives a bare pointer. That pointer
  // stays usable until the next call for this dialog replaces the string or the dialog is
  // destroyed; a local string would be gone on return.
  dialog.cp932DockGroup = platform.bytes;
  if (group != nullptr) *group = dialog.cp932DockGroup.c_str();
  if (code != nullptr) *code = dialog.dockCode;
  return kNoErr;
}
// A null group means an empty name. The copy that GetDialogGroupInfo handed out earlier is not
// refreshed until that function is called again.
ASErr SetDialogGroupInfo(ADMDialogRef d, const char* group, ASInt32 code) {
  if (d == nullptr) return kSPBadParameterError;
  fromRef(d)->dockGroup = unicode::cp932ToUtf8(group != nullptr ? group : "");
  fromRef(d)->dockCode = code;
  return kNoErr;
}
const ADMDialogGroupSuite kDialogGroup = {.GetDialogGroupInfo = GetDialogGroupInfo,
                                          .SetDialogGroupInfo = SetDialogGroupInfo};

// ---- ADM Icon
ADMIconRef IconGetFromResource(SPPluginRef plugin, const char* /*name*/, ASInt32 id,
                               ASInt32 /*index*/) {
  // The picture is found by plug-in name and id alone; the name and index arguments play no part.
  const PictureResource* p = ui().resources().picture(ui().pluginName(plugin), id);
  if (p == nullptr) return nullptr;
  // Each call allocates a new Icon, even for the same id, and the plug-in must hand each one back
  // through IconDestroy. The size is copied, so the getters do not need the resource again.
  return reinterpret_cast<ADMIconRef>(new Icon{id, p->width, p->height});
}
// Deleting null is harmless, but a reference must not be destroyed twice or used afterwards.
void IconDestroy(ADMIconRef icon) {
  delete reinterpret_cast<Icon*>(icon);
}
ASInt32 IconGetWidth(ADMIconRef icon) {
  return icon == nullptr ? 0 : reinterpret_cast<Icon*>(icon)->width;
}
ASInt32 IconGetHeight(ADMIconRef icon) {
  return icon == nullptr ? 0 : reinterpret_cast<Icon*>(icon)->height;
}
ASInt32 IconGetID(ADMIconRef icon) {
  return icon == nullptr ? 0 : reinterpret_cast<Icon*>(icon)->id;
}
const ADMIconSuite kIcon = {.GetFromResource = IconGetFromResource,
                            .Destroy = IconDestroy,
                            .GetWidth = IconGetWidth,
                            .GetHeight = IconGetHeight,
                            .GetID = IconGetID};

// ---- ADM Radio Group: a group is its dialog and a number inside it.
using RadioGroup = RadioGroupData;
ADMRadioGroupRef RadioCreate(ADMDialogRef d) {
  if (d == nullptr) return nullptr;
  Dialog& dialog = *fromRef(d);
  // Numbers start at 1 and follow the order of creation: the first group of a dialog is 1, the
  // second 2. They are unique only within one dialog.
  int number = static_cast<int>(dialog.radioGroups.size()) + 1;
  // The dialog owns the group. Holding it by unique_ptr keeps its address fixed when the vector
  // grows, which the returned reference depends on.
  dialog.radioGroups.push_back(std::make_unique<RadioGroupData>(RadioGroupData{&dialog, number}));
  return reinterpret_cast<ADMRadioGroupRef>(dialog.radioGroups.back().get());
}
// Only the number is stored on the item, so adding it to a second group takes it out of the first.
// The item should belong to the group's own dialog, since RadioGetSelected searches there and
// numbers repeat between dialogs.
void RadioAddItem(ADMRadioGroupRef group, ADMItemRef i) {
  if (group == nullptr || i == nullptr) return;
  fromRef(i)->radioGroup = reinterpret_cast<RadioGroup*>(group)->number;
}
ADMItemRef RadioGetSelected(ADMRadioGroupRef group) {
  if (group == nullptr) return nullptr;
  auto* g = reinterpret_cast<RadioGroup*>(group);
  // Goes through the dialog's items in order of creation and returns the first member with a
  // nonzero value; if several are set, the earliest wins.
  for (const auto& it : g->dialog->items)
    if (it->radioGroup == g->number && it->value != 0) return toRef(it.get());
  return nullptr;
}
const ADMRadioGroupSuite kRadioGroup = {
    .Create = RadioCreate, .AddItem = RadioAddItem, .GetSelectedItem = RadioGetSelected};

}  // namespace

// Each row ties a suite name and version to its table. The tables are constants with static
// storage, so the pointers stay valid after the returned vector is gone.
std::vector<SuiteEntry> listSuites() {
  return {
      {kADMListSuite, kADMListSuiteVersion, &kList},
      {kADMEntrySuite, kADMEntrySuiteVersion, &kEntry},
      {kADMDrawerSuite, kADMDrawerSuiteVersion, &kDrawer},
      {kADMTrackerSuite, kADMTrackerSuiteVersion, &kTracker},
      {kADMDialogGroupSuite, kADMDialogGroupSuiteVersion, &kDialogGroup},
      {kADMIconSuite, kADMIconSuiteVersion, &kIcon},
      {kADMRadioGroupSuite, kADMRadioGroupSuiteVersion, &kRadioGroup},
  };
}

}  // namespace host::ui
