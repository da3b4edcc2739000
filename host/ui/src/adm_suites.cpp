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

const void* user_suite_table();         // user_suite.cpp
std::vector<SuiteEntry> list_suites();  // list_suites.cpp

namespace {

UiModel& ui() {
  return *UiModel::current();
}

// ---- ADM Basic
void Beep() {
  ui().beep();
}
void ErrorAlert(const char* text) {
  ui().alert(unicode::cp932ToUtf8(text != nullptr ? text : ""));
}
ASErr GetIndexString(SPPluginRef plugin, ASInt32 list, ASInt32 index, char* text,
                     ASInt32 max_length) {
  if (text == nullptr || max_length <= 0) return kSPBadParameterError;
  text[0] = '\0';
  if (!ui().has_string_list(plugin, list)) return kSPBadParameterError;
  const std::string* s = ui().index_string(plugin, list, index);
  if (s == nullptr) return kNoErr;
  const unicode::Cp932Text platform = unicode::utf8ToCp932(*s);
  if (!platform.complete()) return kSPBadParameterError;  // a string CP932 cannot write
  unicode::copyCp932(platform.bytes, text, static_cast<size_t>(max_length));
  return kNoErr;
}
const ADMBasicSuite kBasic = {.Beep = Beep,
                              .ErrorAlert = ErrorAlert,
                              .MessageAlert = ErrorAlert,
                              .GetIndexString = GetIndexString};

// ---- ADM Dialog
ASInt32 Modal(SPPluginRef plugin, const char* name, ASInt32 id, ASInt32 /*style*/,
              ADMDialogInitProc init, ADMUserData user_data, ASInt32 /*options*/) {
  return ui().run_modal(plugin, name, id, init, user_data);
}
void EndModal(ADMDialogRef d, ASInt32 result, ASBoolean /*cancelling*/) {
  if (d == nullptr) return;
  from_ref(d)->ended = true;
  from_ref(d)->result = result;
}
ADMItemRef GetItem(ADMDialogRef d, ASInt32 id) {
  return d == nullptr ? nullptr : to_ref(from_ref(d)->item(id));
}
ASInt32 DialogGetID(ADMDialogRef d) {
  return d == nullptr ? 0 : from_ref(d)->id;
}
SPPluginRef GetPluginRef(ADMDialogRef d) {
  return d == nullptr ? nullptr : from_ref(d)->plugin;
}
ADMUserData DialogGetUserData(ADMDialogRef d) {
  return d == nullptr ? nullptr : from_ref(d)->user_data;
}
void DialogSetUserData(ADMDialogRef d, ADMUserData u) {
  if (d != nullptr) from_ref(d)->user_data = u;
}
void SetDefaultItemID(ADMDialogRef d, ASInt32 id) {
  if (d != nullptr) from_ref(d)->default_item = id;
}
ASInt32 GetDefaultItemID(ADMDialogRef d) {
  return d == nullptr ? 0 : from_ref(d)->default_item;
}
void SetCancelItemID(ADMDialogRef d, ASInt32 id) {
  if (d != nullptr) from_ref(d)->cancel_item = id;
}
ASInt32 GetCancelItemID(ADMDialogRef d) {
  return d == nullptr ? 0 : from_ref(d)->cancel_item;
}
void DialogShow(ADMDialogRef d, ASBoolean show) {
  if (d != nullptr) from_ref(d)->visible = show != 0;
}
ASBoolean DialogIsVisible(ADMDialogRef d) {
  return d != nullptr && from_ref(d)->visible;
}
void DialogSetText(ADMDialogRef d, const char* text) {
  if (d != nullptr && text != nullptr) from_ref(d)->title = unicode::cp932ToUtf8(text);
}
ADMDialogRef Create(SPPluginRef plugin, const char* name, ASInt32 id, ASInt32 style,
                    ADMDialogInitProc init, ADMUserData user_data, ASInt32 /*options*/) {
  return to_ref(ui().create_palette(plugin, name, id, style, init, user_data));
}
void Destroy(ADMDialogRef d) {
  if (d != nullptr) ui().destroy_palette(from_ref(d));
}
ADMItemRef CreateItem(ADMDialogRef d, ASInt32 id, const char* type, const ASRect* bounds,
                      ADMUserData user_data, ASInt32 /*options*/) {
  if (d == nullptr || type == nullptr) return nullptr;
  return to_ref(
      ui().create_item(*from_ref(d), id, type, bounds != nullptr ? *bounds : ASRect{}, user_data));
}
void DestroyItem(ADMDialogRef d, ADMItemRef i) {
  if (d != nullptr && i != nullptr) ui().destroy_item(*from_ref(d), from_ref(i));
}
void DialogGetBounds(ADMDialogRef d, ASRect* r) {
  if (r != nullptr) *r = d != nullptr ? from_ref(d)->bounds : ASRect{};
}
void DialogSetBounds(ADMDialogRef d, const ASRect* r) {
  if (d != nullptr && r != nullptr) from_ref(d)->set_bounds(*r);
}
void DialogGetLocal(ADMDialogRef d, ASRect* r) {
  if (r == nullptr) return;
  *r = d != nullptr ? ASRect{0, 0, from_ref(d)->width(), from_ref(d)->height()} : ASRect{};
}
void SetMinWidth(ADMDialogRef d, ASInt32 v) {
  if (d != nullptr) from_ref(d)->min_width = v;
}
void SetMinHeight(ADMDialogRef d, ASInt32 v) {
  if (d != nullptr) from_ref(d)->min_height = v;
}
void SetMaxWidth(ADMDialogRef d, ASInt32 v) {
  if (d != nullptr) from_ref(d)->max_width = v;
}
void SetMaxHeight(ADMDialogRef d, ASInt32 v) {
  if (d != nullptr) from_ref(d)->max_height = v;
}
ASInt32 GetMinWidth(ADMDialogRef d) {
  return d == nullptr ? 0 : from_ref(d)->min_width;
}
ASInt32 GetMinHeight(ADMDialogRef d) {
  return d == nullptr ? 0 : from_ref(d)->min_height;
}
ASInt32 GetMaxWidth(ADMDialogRef d) {
  return d == nullptr ? 0 : from_ref(d)->max_width;
}
ASInt32 GetMaxHeight(ADMDialogRef d) {
  return d == nullptr ? 0 : from_ref(d)->max_height;
}
void DialogRedraw(ADMDialogRef d) {
  if (d != nullptr) ++from_ref(d)->redraws;
}
const char* GetDialogName(ADMDialogRef d) {
  return d == nullptr ? "" : from_ref(d)->cp932_name.c_str();
}
ASInt32 GetDialogStyle(ADMDialogRef d) {
  return d == nullptr ? 0 : from_ref(d)->style;
}
void DialogSize(ADMDialogRef d, ASInt32 w, ASInt32 h) {
  if (d == nullptr) return;
  ASRect r = from_ref(d)->bounds;
  from_ref(d)->set_bounds({r.left, r.top, r.left + w, r.top + h});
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
  return i == nullptr ? 0 : from_ref(i)->id;
}
ADMDialogRef ItemGetDialog(ADMItemRef i) {
  return i == nullptr ? nullptr : to_ref(from_ref(i)->dialog);
}
void ItemSetText(ADMItemRef i, const char* text) {
  if (i != nullptr) from_ref(i)->text = unicode::cp932ToUtf8(text != nullptr ? text : "");
}
// Item texts come back without an error channel: a character CP932 lacks (typed
// by the user, or U+FFFD from bytes that were not CP932) is left out, as the
// Unicode string suite does, so that the text and its length agree.
std::string platformText(const std::string& utf8) {
  return unicode::utf8ToCp932(utf8, unicode::Unmapped::kLeaveOut).bytes;
}
void ItemGetText(ADMItemRef i, char* text, ASInt32 max_length) {
  if (text == nullptr || max_length <= 0) return;
  text[0] = '\0';
  if (i != nullptr)
    unicode::copyCp932(platformText(from_ref(i)->text), text, static_cast<size_t>(max_length));
}
ASInt32 ItemGetTextLength(ADMItemRef i) {
  return i == nullptr ? 0 : static_cast<ASInt32>(platformText(from_ref(i)->text).size());
}
void ItemEnable(ADMItemRef i, ASBoolean on) {
  if (i != nullptr) from_ref(i)->enabled = on != 0;
}
ASBoolean ItemIsEnabled(ADMItemRef i) {
  return i != nullptr && from_ref(i)->enabled;
}
void ItemShow(ADMItemRef i, ASBoolean on) {
  if (i != nullptr) from_ref(i)->visible = on != 0;
}
ASBoolean ItemIsVisible(ADMItemRef i) {
  return i != nullptr && from_ref(i)->visible;
}
void ItemSetIntValue(ADMItemRef i, ASInt32 v) {
  if (i == nullptr) return;
  Item& it = *from_ref(i);
  if (it.is_scrollbar()) v = std::clamp(v, it.min, std::max(it.min, it.max));
  it.value = v;
  if (v != 0 && it.radio_group != 0) ui().set_radio(it);
}
ASInt32 ItemGetIntValue(ADMItemRef i) {
  return i == nullptr ? 0 : from_ref(i)->value;
}
void ItemSetNotifyProc(ADMItemRef i, ADMItemNotifyProc p) {
  if (i != nullptr) from_ref(i)->notify = p;
}
void ItemDefaultNotify(ADMItemRef i, ADMNotifierRef /*n*/) {
  if (i != nullptr) ui().default_notify(*from_ref(i));
}
void ItemSetUserData(ADMItemRef i, ADMUserData u) {
  if (i != nullptr) from_ref(i)->user_data = u;
}
ADMUserData ItemGetUserData(ADMItemRef i) {
  return i == nullptr ? nullptr : from_ref(i)->user_data;
}
void ItemGetBounds(ADMItemRef i, ASRect* r) {
  if (r != nullptr) *r = i != nullptr ? from_ref(i)->bounds : ASRect{};
}
void ItemSetBounds(ADMItemRef i, const ASRect* r) {
  if (i != nullptr && r != nullptr) from_ref(i)->bounds = *r;
}
void ItemGetLocal(ADMItemRef i, ASRect* r) {
  if (r == nullptr) return;
  *r = {};
  if (i == nullptr) return;
  const ASRect& b = from_ref(i)->bounds;
  *r = {0, 0, b.right - b.left, b.bottom - b.top};
}
// The item's top-left corner on the screen.
ASPoint ItemOrigin(const Item& it) {
  ASPoint o{it.bounds.left, it.bounds.top};
  if (it.dialog != nullptr) {
    o.h += it.dialog->bounds.left;
    o.v += it.dialog->bounds.top;
  }
  return o;
}
void LocalToScreen(ADMItemRef i, ASPoint* p) {
  if (i == nullptr || p == nullptr) return;
  ASPoint o = ItemOrigin(*from_ref(i));
  p->h += o.h;
  p->v += o.v;
}
void ScreenToLocal(ADMItemRef i, ASPoint* p) {
  if (i == nullptr || p == nullptr) return;
  ASPoint o = ItemOrigin(*from_ref(i));
  p->h -= o.h;
  p->v -= o.v;
}
const char* ItemGetType(ADMItemRef i) {
  return i == nullptr ? "" : from_ref(i)->type.c_str();
}
void ItemSetStyle(ADMItemRef i, ASInt32 v) {
  if (i != nullptr) from_ref(i)->style = v;
}
ASInt32 ItemGetStyle(ADMItemRef i) {
  return i == nullptr ? 0 : from_ref(i)->style;
}
void ItemSetTip(ADMItemRef i, const char* tip) {
  if (i != nullptr) from_ref(i)->tip = unicode::cp932ToUtf8(tip != nullptr ? tip : "");
}
void ItemGetTip(ADMItemRef i, char* tip, ASInt32 max_length) {
  if (tip == nullptr || max_length <= 0) return;
  tip[0] = '\0';
  if (i != nullptr)
    unicode::copyCp932(platformText(from_ref(i)->tip), tip, static_cast<size_t>(max_length));
}
void ItemSetPicture(ADMItemRef i, ASInt32 id, const char* /*name*/) {
  if (i != nullptr) from_ref(i)->picture = id;
}
ASInt32 ItemGetPicture(ADMItemRef i) {
  return i == nullptr ? 0 : from_ref(i)->picture;
}
void ItemSetSelectedPicture(ADMItemRef i, ASInt32 id, const char* /*name*/) {
  if (i != nullptr) from_ref(i)->selected_picture = id;
}
ASInt32 ItemGetSelectedPicture(ADMItemRef i) {
  return i == nullptr ? 0 : from_ref(i)->selected_picture;
}
void ItemSetMin(ADMItemRef i, ASInt32 v) {
  if (i != nullptr) from_ref(i)->min = v;
}
ASInt32 ItemGetMin(ADMItemRef i) {
  return i == nullptr ? 0 : from_ref(i)->min;
}
void ItemSetMax(ADMItemRef i, ASInt32 v) {
  if (i != nullptr) from_ref(i)->max = v;
}
ASInt32 ItemGetMax(ADMItemRef i) {
  return i == nullptr ? 0 : from_ref(i)->max;
}
void ItemSetDrawProc(ADMItemRef i, ADMItemDrawProc p) {
  if (i != nullptr) from_ref(i)->draw = p;
}
ADMListRef ItemGetList(ADMItemRef i) {
  return i == nullptr ? nullptr : to_ref(from_ref(i)->list.get());
}
void ItemRedraw(ADMItemRef i) {
  if (i != nullptr) ++from_ref(i)->redraws;
}
void ItemSetCursor(ADMItemRef i, ASInt32 id, const char* /*name*/) {
  if (i != nullptr) from_ref(i)->cursor = id;
}
ASInt32 ItemGetCursor(ADMItemRef i) {
  return i == nullptr ? 0 : from_ref(i)->cursor;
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
  return n == nullptr ? nullptr : to_ref(from_ref(n)->item);
}
ADMDialogRef NotifierGetDialog(ADMNotifierRef n) {
  return n == nullptr ? nullptr : to_ref(from_ref(n)->dialog);
}
ASBoolean IsNotifierType(ADMNotifierRef n, const char* type) {
  return n != nullptr && type != nullptr && from_ref(n)->type == type;
}
const ADMNotifierSuite kNotifier = {
    .GetItem = NotifierGetItem, .GetDialog = NotifierGetDialog, .IsNotifierType = IsNotifierType};

}  // namespace

std::vector<SuiteEntry> UiModel::suites() const {
  std::vector<SuiteEntry> all = {
      {kADMBasicSuite, kADMBasicSuiteVersion, &kBasic},
      {kADMDialogSuite, kADMDialogSuiteVersion, &kDialog},
      {kADMItemSuite, kADMItemSuiteVersion, &kItem},
      {kADMNotifierSuite, kADMNotifierSuiteVersion, &kNotifier},
      {"AI User Suite", 1006, user_suite_table()},
      {"AI User Suite", 1008, user_suite_table()},
  };
  for (const SuiteEntry& e : list_suites()) all.push_back(e);
  return all;
}

}  // namespace host::ui
