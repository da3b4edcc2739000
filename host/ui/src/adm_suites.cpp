// The C tables of the ADM suites of the dialog core.
#include <algorithm>
#include <cstring>

#include "host/ui/ui_model.h"
#include "host/unicode/utf.h"
#include "varda_sdk/adm_basic.h"
#include "varda_sdk/adm_dialog.h"
#include "varda_sdk/adm_item.h"
#include "varda_sdk/adm_notifier.h"

namespace host::ui {

// Fills the C function tables through which plug-ins reach the host's dialogs, items and
// notifiers, and lists them for the host. The functions turn an opaque ref back into the host's
// object with fromRef, then read or write its fields or pass the work on to the live UiModel. A
// null dialog, item or notifier ref is tolerated: a getter answers with zero, false, null or an
// empty value, and a setter does nothing. Titles, item texts and tips are CP932 on the plug-in's
// side and UTF-8 in the host, so they are converted here on the way in and out.
const void* userSuiteTable();          // user_suite.cpp
// UiModel::suites() appends these entries after the tables built in this file.
std::vector<SuiteEntry> listSuites();  // listSuites.cpp

namespace {

// The C functions get no context argument, so they find the model through the static current(). A
// UiModel must be alive whenever a function that uses ui() is called, since the result is
// dereferenced without a test. The plain field getters and setters need only their ref.
UiModel& ui() {
  return *UiModel::current();
}

// ---- ADM Basic
void Beep() {
  ui().beep();
}
// A null text still counts as an alert: it is logged as an empty string, so the number of entries
// in the driver's log matches the number of calls.
void ErrorAlert(const char* text) {
  ui().alert(unicode::cp932ToUtf8(text != nullptr ? text : ""));
}
// Tells a missing list from a missing index: the first is kSPBadParameterError, the second is
// kNoErr with an empty string. For a list of three strings, an index outside it therefore succeeds
// and leaves text empty.
ASErr GetIndexString(SPPluginRef plugin, ASInt32 list, ASInt32 index, char* text,
                     ASInt32 maxLength) {
  if (text == nullptr || maxLength <= 0) return kSPBadParameterError;
  // Emptied before the lookups, so that each return below, error or not, leaves the caller a
  // terminated string.
  text[0] = '\0';
  if (!ui().hasStringList(plugin, list)) return kSPBadParameterError;
  const std::string* s = ui().indexString(plugin, list, index);
  if (s == nullptr) return kNoErr;
  // Converted in full before anything is copied: a string with a character CP932 lacks is refused
  // as a whole and text stays empty, rather than being handed over with a gap. Item texts, which
  // have no error code to return, leave the character out instead (see platformText).
  const unicode::Cp932Text platform = unicode::utf8ToCp932(*s);
  if (!platform.complete()) return kSPBadParameterError;  // a string CP932 cannot write
  unicode::copyCp932(platform.bytes, text, static_cast<size_t>(maxLength));
  return kNoErr;
}
// MessageAlert and ErrorAlert share one function, so both kinds land in the same alert log and
// cannot be told apart there. The initializers here and in the tables below must follow the order
// of the struct's fields, and a field left unnamed is a null pointer.
const ADMBasicSuite kBasic = {.Beep = Beep,
                              .ErrorAlert = ErrorAlert,
                              .MessageAlert = ErrorAlert,
                              .GetIndexString = GetIndexString};

// ---- ADM Dialog
ASInt32 Modal(SPPluginRef plugin, const char* name, ASInt32 id, ASInt32 /*style*/,
              ADMDialogInitProc init, ADMUserData userData, ASInt32 /*options*/) {
  return ui().runModal(plugin, name, id, init, userData);
}
// Only marks the dialog as ended and keeps the result; it does not unwind or destroy anything, so
// the calling notify procedure runs on to its end. The scripted driver tests ended before its next
// step and then stops. The cancelling flag is ignored: the result number alone tells how the
// dialog closed.
void EndModal(ADMDialogRef d, ASInt32 result, ASBoolean /*cancelling*/) {
  if (d == nullptr) return;
  fromRef(d)->ended = true;
  fromRef(d)->result = result;
}
// An item number is looked up in this dialog only; when several items share it, the first one made
// wins (see Dialog::item).
ADMItemRef GetItem(ADMDialogRef d, ASInt32 id) {
  return d == nullptr ? nullptr : toRef(fromRef(d)->item(id));
}
ASInt32 DialogGetID(ADMDialogRef d) {
  return d == nullptr ? 0 : fromRef(d)->id;
}
SPPluginRef GetPluginRef(ADMDialogRef d) {
  return d == nullptr ? nullptr : fromRef(d)->plugin;
}
ADMUserData DialogGetUserData(ADMDialogRef d) {
  return d == nullptr ? nullptr : fromRef(d)->userData;
}
// The same field that init's userData argument belongs to, so a procedure can replace what later
// calls of GetUserData return.
void DialogSetUserData(ADMDialogRef d, ADMUserData u) {
  if (d != nullptr) fromRef(d)->userData = u;
}
// Default and cancel numbers are stored without checking that such an item exists, so they can be
// set before the item is created. The model's default handling compares against them when a button
// is pressed.
void SetDefaultItemID(ADMDialogRef d, ASInt32 id) {
  if (d != nullptr) fromRef(d)->defaultItem = id;
}
ASInt32 GetDefaultItemID(ADMDialogRef d) {
  return d == nullptr ? 0 : fromRef(d)->defaultItem;
}
void SetCancelItemID(ADMDialogRef d, ASInt32 id) {
  if (d != nullptr) fromRef(d)->cancelItem = id;
}
ASInt32 GetCancelItemID(ADMDialogRef d) {
  return d == nullptr ? 0 : fromRef(d)->cancelItem;
}
// Any nonzero ASBoolean counts as true, so the stored bool is normalized here; ItemEnable and
// ItemShow do the same.
void DialogShow(ADMDialogRef d, ASBoolean show) {
  if (d != nullptr) fromRef(d)->visible = show != 0;
}
ASBoolean DialogIsVisible(ADMDialogRef d) {
  return d != nullptr && fromRef(d)->visible;
}
// A null text leaves the title as it was, unlike ItemSetText, where null clears the text.
void DialogSetText(ADMDialogRef d, const char* text) {
  if (d != nullptr && text != nullptr) fromRef(d)->title = unicode::cp932ToUtf8(text);
}
// The model keeps the palette in its own list, so the returned ref is borrowed: it is valid until
// Destroy is called on it or the model goes away. Null means that the palette could not be made.
ADMDialogRef Create(SPPluginRef plugin, const char* name, ASInt32 id, ASInt32 style,
                    ADMDialogInitProc init, ADMUserData userData, ASInt32 /*options*/) {
  return toRef(ui().createPalette(plugin, name, id, style, init, userData));
}
// After this call the ref and the refs of the palette's items must not be used again.
void Destroy(ADMDialogRef d) {
  if (d != nullptr) ui().destroyPalette(fromRef(d));
}
// The type is required because it becomes a std::string, which cannot be built from null. Null
// bounds are allowed and give an item with an all-zero rectangle, to be placed later with
// SetBoundsRect.
ADMItemRef CreateItem(ADMDialogRef d, ASInt32 id, const char* type, const ASRect* bounds,
                      ADMUserData userData, ASInt32 /*options*/) {
  if (d == nullptr || type == nullptr) return nullptr;
  return toRef(
      ui().createItem(*fromRef(d), id, type, bounds != nullptr ? *bounds : ASRect{}, userData));
}
void DestroyItem(ADMDialogRef d, ADMItemRef i) {
  if (d != nullptr && i != nullptr) ui().destroyItem(*fromRef(d), fromRef(i));
}
// The rectangle is written even for a null dialog, as zeros, so the caller never reads an unset
// one.
void DialogGetBounds(ADMDialogRef d, ASRect* r) {
  if (r != nullptr) *r = d != nullptr ? fromRef(d)->bounds : ASRect{};
}
// Goes through Dialog::setBounds, as DialogSize does, and does not write the field directly; keep
// it so, or the two ways of changing the size would behave differently.
void DialogSetBounds(ADMDialogRef d, const ASRect* r) {
  if (d != nullptr && r != nullptr) fromRef(d)->setBounds(*r);
}
// The dialog's own coordinates start at its top-left corner: bounds of {100, 50, 500, 250} give
// {0, 0, 400, 200}.
void DialogGetLocal(ADMDialogRef d, ASRect* r) {
  if (r == nullptr) return;
  *r = d != nullptr ? ASRect{0, 0, fromRef(d)->width(), fromRef(d)->height()} : ASRect{};
}
// The four limit setters only store their number; the bounds the dialog has at that moment are not
// touched.
void SetMinWidth(ADMDialogRef d, ASInt32 v) {
  if (d != nullptr) fromRef(d)->minWidth = v;
}
void SetMinHeight(ADMDialogRef d, ASInt32 v) {
  if (d != nullptr) fromRef(d)->minHeight = v;
}
void SetMaxWidth(ADMDialogRef d, ASInt32 v) {
  if (d != nullptr) fromRef(d)->maxWidth = v;
}
void SetMaxHeight(ADMDialogRef d, ASInt32 v) {
  if (d != nullptr) fromRef(d)->maxHeight = v;
}
ASInt32 GetMinWidth(ADMDialogRef d) {
  return d == nullptr ? 0 : fromRef(d)->minWidth;
}
ASInt32 GetMinHeight(ADMDialogRef d) {
  return d == nullptr ? 0 : fromRef(d)->minHeight;
}
ASInt32 GetMaxWidth(ADMDialogRef d) {
  return d == nullptr ? 0 : fromRef(d)->maxWidth;
}
ASInt32 GetMaxHeight(ADMDialogRef d) {
  return d == nullptr ? 0 : fromRef(d)->maxHeight;
}
// Serves both Invalidate and Update. Nothing is drawn: the counter records that a redraw was asked
// for, and draw procedures are run by other code.
void DialogRedraw(ADMDialogRef d) {
  if (d != nullptr) ++fromRef(d)->redraws;
}
// The pointer leads into the dialog's own string, so it lives no longer than the dialog and the
// caller must not free it. It uses the stored CP932 copy of the name because a temporary
// conversion would be gone on return.
const char* GetDialogName(ADMDialogRef d) {
  return d == nullptr ? "" : fromRef(d)->cp932Name.c_str();
}
ASInt32 GetDialogStyle(ADMDialogRef d) {
  return d == nullptr ? 0 : fromRef(d)->style;
}
// Keeps the top-left corner and moves the other two edges: with the corner at (10, 20), a size of
// 400 by 200 gives {10, 20, 410, 220}.
void DialogSize(ADMDialogRef d, ASInt32 w, ASInt32 h) {
  if (d == nullptr) return;
  ASRect r = fromRef(d)->bounds;
  fromRef(d)->setBounds({r.left, r.top, r.left + w, r.top + h});
}
const ADMDialogSuite kDialog = {.Modal = Modal,
                                .EndModal = EndModal,
                                .GetItem = GetItem,
                                .GetID = DialogGetID,
                                .GetPluginRef = GetPluginRef,
                                .GetUserData = DialogGetUserData,
                                .SetUserData = DialogSetUserData,
                                .SetDefaultItemID = SetDefaultItemID,
                                .GetDefaultItemID = GetDefaultItemID,
                                .SetCancelItemID = SetCancelItemID,
                                .GetCancelItemID = GetCancelItemID,
                                .Show = DialogShow,
                                .IsVisible = DialogIsVisible,
                                .SetText = DialogSetText,
                                .Create = Create,
                                .Destroy = Destroy,
                                .CreateItem = CreateItem,
                                .DestroyItem = DestroyItem,
                                .GetBoundsRect = DialogGetBounds,
                                .SetBoundsRect = DialogSetBounds,
                                .GetLocalRect = DialogGetLocal,
                                .SetMinWidth = SetMinWidth,
                                .SetMinHeight = SetMinHeight,
                                .SetMaxWidth = SetMaxWidth,
                                .SetMaxHeight = SetMaxHeight,
                                .GetMinWidth = GetMinWidth,
                                .GetMinHeight = GetMinHeight,
                                .GetMaxWidth = GetMaxWidth,
                                .GetMaxHeight = GetMaxHeight,
                                .Invalidate = DialogRedraw,
                                .Update = DialogRedraw,
                                .GetDialogName = GetDialogName,
                                .GetDialogStyle = GetDialogStyle,
                                .Size = DialogSize};

// ---- ADM Item
ASInt32 ItemGetID(ADMItemRef i) {
  return i == nullptr ? 0 : fromRef(i)->id;
}
ADMDialogRef ItemGetDialog(ADMItemRef i) {
  return i == nullptr ? nullptr : toRef(fromRef(i)->dialog);
}
void ItemSetText(ADMItemRef i, const char* text) {
  if (i != nullptr) fromRef(i)->text = unicode::cp932ToUtf8(text != nullptr ? text : "");
}
// Item texts come back without an error channel: a character CP932 lacks (typed
// by the user, or U+FFFD from bytes that were not CP932) is left out, as the
// Unicode string suite does, so that the text and its length agree.
std::string platformText(const std::string& utf8) {
  return unicode::utf8ToCp932(utf8, unicode::Unmapped::kLeaveOut).bytes;
}
// The buffer is emptied first, so a null item gives an empty string; a null buffer or a length of
// zero or less writes nothing.
void ItemGetText(ADMItemRef i, char* text, ASInt32 maxLength) {
  if (text == nullptr || maxLength <= 0) return;
  text[0] = '\0';
  if (i != nullptr)
    unicode::copyCp932(platformText(fromRef(i)->text), text, static_cast<size_t>(maxLength));
}
// Counts CP932 bytes without the terminating NUL, not characters: two kanji give 4. It must use
// the same conversion as ItemGetText, or a caller that sizes its buffer from this number would get
// it wrong.
ASInt32 ItemGetTextLength(ADMItemRef i) {
  return i == nullptr ? 0 : static_cast<ASInt32>(platformText(fromRef(i)->text).size());
}
void ItemEnable(ADMItemRef i, ASBoolean on) {
  if (i != nullptr) fromRef(i)->enabled = on != 0;
}
ASBoolean ItemIsEnabled(ADMItemRef i) {
  return i != nullptr && fromRef(i)->enabled;
}
void ItemShow(ADMItemRef i, ASBoolean on) {
  if (i != nullptr) fromRef(i)->visible = on != 0;
}
ASBoolean ItemIsVisible(ADMItemRef i) {
  return i != nullptr && fromRef(i)->visible;
}
// Stores the value first and then lets the model turn off the rest of a radio group, which happens
// only for a nonzero value; setting a radio button to 0 leaves its neighbours alone. No notify
// procedure is called from here.
void ItemSetIntValue(ADMItemRef i, ASInt32 v) {
  if (i == nullptr) return;
  Item& it = *fromRef(i);
  // std::clamp needs its lower bound not to exceed the upper one, hence the inner max: with min 10
  // and max 0 the range becomes 10 to 10 and the value 10. Items of other types take any value.
  if (it.isScrollbar()) v = std::clamp(v, it.min, std::max(it.min, it.max));
  it.value = v;
  if (v != 0 && it.radioGroup != 0) ui().setRadio(it);
}
ASInt32 ItemGetIntValue(ADMItemRef i) {
  return i == nullptr ? 0 : fromRef(i)->value;
}
void ItemSetNotifyProc(ADMItemRef i, ADMItemNotifyProc p) {
  if (i != nullptr) fromRef(i)->notify = p;
}
// Lets a plug-in's own notify procedure ask for the host's handling as well. It calls
// defaultNotify and not press, since press would enter the item's notify procedure again.
void ItemDefaultNotify(ADMItemRef i, ADMNotifierRef /*n*/) {
  if (i != nullptr) ui().defaultNotify(*fromRef(i));
}
void ItemSetUserData(ADMItemRef i, ADMUserData u) {
  if (i != nullptr) fromRef(i)->userData = u;
}
ADMUserData ItemGetUserData(ADMItemRef i) {
  return i == nullptr ? nullptr : fromRef(i)->userData;
}
void ItemGetBounds(ADMItemRef i, ASRect* r) {
  if (r != nullptr) *r = i != nullptr ? fromRef(i)->bounds : ASRect{};
}
// Bounds are relative to the dialog's top-left corner, as itemOrigin shows; the item is moved
// without any notification from here.
void ItemSetBounds(ADMItemRef i, const ASRect* r) {
  if (i != nullptr && r != nullptr) fromRef(i)->bounds = *r;
}
void ItemGetLocal(ADMItemRef i, ASRect* r) {
  if (r == nullptr) return;
  *r = {};
  if (i == nullptr) return;
  const ASRect& b = fromRef(i)->bounds;
  *r = {0, 0, b.right - b.left, b.bottom - b.top};
}
// The item's top-left corner on the screen.
ASPoint itemOrigin(const Item& it) {
  // An item at (10, 20) in a dialog at (100, 200) has its origin at (110, 220); an item without a
  // dialog is taken to be in screen coordinates already.
  ASPoint o{it.bounds.left, it.bounds.top};
  if (it.dialog != nullptr) {
    o.h += it.dialog->bounds.left;
    o.v += it.dialog->bounds.top;
  }
  return o;
}
// Changes the point in place. With an origin of (110, 220), the local point (5, 5) becomes (115,
// 225).
void LocalToScreen(ADMItemRef i, ASPoint* p) {
  if (i == nullptr || p == nullptr) return;
  ASPoint o = itemOrigin(*fromRef(i));
  p->h += o.h;
  p->v += o.v;
}
// The exact inverse of LocalToScreen; both must use itemOrigin, so that a point sent there and
// back is unchanged as long as nothing moves in between.
void ScreenToLocal(ADMItemRef i, ASPoint* p) {
  if (i == nullptr || p == nullptr) return;
  ASPoint o = itemOrigin(*fromRef(i));
  p->h -= o.h;
  p->v -= o.v;
}
// Points into the item's own string, so it is valid only while the item exists.
const char* ItemGetType(ADMItemRef i) {
  return i == nullptr ? "" : fromRef(i)->type.c_str();
}
void ItemSetStyle(ADMItemRef i, ASInt32 v) {
  if (i != nullptr) fromRef(i)->style = v;
}
ASInt32 ItemGetStyle(ADMItemRef i) {
  return i == nullptr ? 0 : fromRef(i)->style;
}
void ItemSetTip(ADMItemRef i, const char* tip) {
  if (i != nullptr) fromRef(i)->tip = unicode::cp932ToUtf8(tip != nullptr ? tip : "");
}
void ItemGetTip(ADMItemRef i, char* tip, ASInt32 maxLength) {
  if (tip == nullptr || maxLength <= 0) return;
  tip[0] = '\0';
  if (i != nullptr)
    unicode::copyCp932(platformText(fromRef(i)->tip), tip, static_cast<size_t>(maxLength));
}
// Only the resource number is kept and the name is ignored, here as for the selected picture and
// the cursor.
void ItemSetPicture(ADMItemRef i, ASInt32 id, const char* /*name*/) {
  if (i != nullptr) fromRef(i)->picture = id;
}
ASInt32 ItemGetPicture(ADMItemRef i) {
  return i == nullptr ? 0 : fromRef(i)->picture;
}
void ItemSetSelectedPicture(ADMItemRef i, ASInt32 id, const char* /*name*/) {
  if (i != nullptr) fromRef(i)->selectedPicture = id;
}
ASInt32 ItemGetSelectedPicture(ADMItemRef i) {
  return i == nullptr ? 0 : fromRef(i)->selectedPicture;
}
void ItemSetMin(ADMItemRef i, ASInt32 v) {
  if (i != nullptr) fromRef(i)->min = v;
}
ASInt32 ItemGetMin(ADMItemRef i) {
  return i == nullptr ? 0 : fromRef(i)->min;
}
void ItemSetMax(ADMItemRef i, ASInt32 v) {
  if (i != nullptr) fromRef(i)->max = v;
}
ASInt32 ItemGetMax(ADMItemRef i) {
  return i == nullptr ? 0 : fromRef(i)->max;
}
void ItemSetDrawProc(ADMItemRef i, ADMItemDrawProc p) {
  if (i != nullptr) fromRef(i)->draw = p;
}
// The list belongs to the item, so its ref must not be used once the item is destroyed.
ADMListRef ItemGetList(ADMItemRef i) {
  return i == nullptr ? nullptr : toRef(fromRef(i)->list.get());
}
void ItemRedraw(ADMItemRef i) {
  if (i != nullptr) ++fromRef(i)->redraws;
}
// Records which cursor the item wants; it does not change the cursor shown, which is the model's
// showCursor.
void ItemSetCursor(ADMItemRef i, ASInt32 id, const char* /*name*/) {
  if (i != nullptr) fromRef(i)->cursor = id;
}
ASInt32 ItemGetCursor(ADMItemRef i) {
  return i == nullptr ? 0 : fromRef(i)->cursor;
}
const ADMItemSuite kItem = {.GetID = ItemGetID,
                            .GetDialog = ItemGetDialog,
                            .SetText = ItemSetText,
                            .GetText = ItemGetText,
                            .GetTextLength = ItemGetTextLength,
                            .Enable = ItemEnable,
                            .IsEnabled = ItemIsEnabled,
                            .Show = ItemShow,
                            .IsVisible = ItemIsVisible,
                            .SetIntValue = ItemSetIntValue,
                            .GetIntValue = ItemGetIntValue,
                            .SetNotifyProc = ItemSetNotifyProc,
                            .DefaultNotify = ItemDefaultNotify,
                            .SetUserData = ItemSetUserData,
                            .GetUserData = ItemGetUserData,
                            .GetBoundsRect = ItemGetBounds,
                            .SetBoundsRect = ItemSetBounds,
                            .GetLocalRect = ItemGetLocal,
                            .LocalToScreenPoint = LocalToScreen,
                            .ScreenToLocalPoint = ScreenToLocal,
                            .GetItemType = ItemGetType,
                            .SetItemStyle = ItemSetStyle,
                            .GetItemStyle = ItemGetStyle,
                            .SetTipString = ItemSetTip,
                            .GetTipString = ItemGetTip,
                            .SetPictureID = ItemSetPicture,
                            .GetPictureID = ItemGetPicture,
                            .SetSelectedPictureID = ItemSetSelectedPicture,
                            .GetSelectedPictureID = ItemGetSelectedPicture,
                            .SetMinIntValue = ItemSetMin,
                            .GetMinIntValue = ItemGetMin,
                            .SetMaxIntValue = ItemSetMax,
                            .GetMaxIntValue = ItemGetMax,
                            .SetDrawProc = ItemSetDrawProc,
                            .GetList = ItemGetList,
                            .Invalidate = ItemRedraw,
                            .Update = ItemRedraw,
                            .SetCursorID = ItemSetCursor,
                            .GetCursorID = ItemGetCursor};

// ---- ADM Notifier
ADMItemRef NotifierGetItem(ADMNotifierRef n) {
  return n == nullptr ? nullptr : toRef(fromRef(n)->item);
}
ADMDialogRef NotifierGetDialog(ADMNotifierRef n) {
  return n == nullptr ? nullptr : toRef(fromRef(n)->dialog);
}
// A null type matches no notification.
ASBoolean IsNotifierType(ADMNotifierRef n, const char* type) {
  return n != nullptr && type != nullptr && fromRef(n)->type == type;
}
const ADMNotifierSuite kNotifier = {
    .GetItem = NotifierGetItem, .GetDialog = NotifierGetDialog, .IsNotifierType = IsNotifierType};

}  // namespace

// The entries point at tables with static storage, so they stay valid after the vector is gone.
// The AI User Suite is listed under both of its versions with one and the same table.
std::vector<SuiteEntry> UiModel::suites() const {
  std::vector<SuiteEntry> all = {
      {kADMBasicSuite, kADMBasicSuiteVersion, &kBasic},
      {kADMDialogSuite, kADMDialogSuiteVersion, &kDialog},
      {kADMItemSuite, kADMItemSuiteVersion, &kItem},
      {kADMNotifierSuite, kADMNotifierSuiteVersion, &kNotifier},
      {"AI User Suite", 1006, userSuiteTable()},
      {"AI User Suite", 1008, userSuiteTable()},
  };
  for (const SuiteEntry& e : listSuites()) all.push_back(e);
  return all;
}

}  // namespace host::ui
