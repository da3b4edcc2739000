// The C tables of the ADM suites of the dialog core.
#include <cstring>

#include "host/ui/encoding.h"
#include "host/ui/ui_model.h"
#include "varda_sdk/adm_basic.h"
#include "varda_sdk/adm_dialog.h"
#include "varda_sdk/adm_item.h"
#include "varda_sdk/adm_notifier.h"

namespace host::ui {

const void* user_suite_table();  // user_suite.cpp

namespace {

UiModel& ui() {
  return *UiModel::current();
}

// ---- ADM Basic
void Beep() {
  ui().beep();
}
void ErrorAlert(const char* text) {
  ui().alert(cp932_to_utf8(text != nullptr ? text : ""));
}
ASErr GetIndexString(SPPluginRef plugin, ASInt32 list, ASInt32 index, char* text,
                     ASInt32 max_length) {
  if (text == nullptr || max_length <= 0) return kSPBadParameterError;
  text[0] = '\0';
  if (!ui().has_string_list(plugin, list)) return kSPBadParameterError;
  const std::string* s = ui().index_string(plugin, list, index);
  if (s != nullptr) copy_cp932(utf8_to_cp932(*s), text, static_cast<size_t>(max_length));
  return kNoErr;
}
const ADMBasicSuite kBasic = {Beep, ErrorAlert, ErrorAlert, GetIndexString};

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
  if (d != nullptr && text != nullptr) from_ref(d)->title = cp932_to_utf8(text);
}
const ADMDialogSuite kDialog = {Modal,
                                EndModal,
                                GetItem,
                                DialogGetID,
                                GetPluginRef,
                                DialogGetUserData,
                                DialogSetUserData,
                                SetDefaultItemID,
                                GetDefaultItemID,
                                SetCancelItemID,
                                GetCancelItemID,
                                DialogShow,
                                DialogIsVisible,
                                DialogSetText};

// ---- ADM Item
ASInt32 ItemGetID(ADMItemRef i) {
  return i == nullptr ? 0 : from_ref(i)->id;
}
ADMDialogRef ItemGetDialog(ADMItemRef i) {
  return i == nullptr ? nullptr : to_ref(from_ref(i)->dialog);
}
void ItemSetText(ADMItemRef i, const char* text) {
  if (i != nullptr) from_ref(i)->text = cp932_to_utf8(text != nullptr ? text : "");
}
void ItemGetText(ADMItemRef i, char* text, ASInt32 max_length) {
  if (text == nullptr || max_length <= 0) return;
  text[0] = '\0';
  if (i != nullptr)
    copy_cp932(utf8_to_cp932(from_ref(i)->text), text, static_cast<size_t>(max_length));
}
ASInt32 ItemGetTextLength(ADMItemRef i) {
  return i == nullptr ? 0 : static_cast<ASInt32>(utf8_to_cp932(from_ref(i)->text).size());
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
  if (i != nullptr) from_ref(i)->value = v;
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
const ADMItemSuite kItem = {ItemGetID,         ItemGetDialog,   ItemSetText,     ItemGetText,
                            ItemGetTextLength, ItemEnable,      ItemIsEnabled,   ItemShow,
                            ItemIsVisible,     ItemSetIntValue, ItemGetIntValue, ItemSetNotifyProc,
                            ItemDefaultNotify, ItemSetUserData, ItemGetUserData};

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
const ADMNotifierSuite kNotifier = {NotifierGetItem, NotifierGetDialog, IsNotifierType};

}  // namespace

std::vector<SuiteEntry> UiModel::suites() const {
  return {
      {kADMBasicSuite, kADMBasicSuiteVersion, &kBasic},
      {kADMDialogSuite, kADMDialogSuiteVersion, &kDialog},
      {kADMItemSuite, kADMItemSuiteVersion, &kItem},
      {kADMNotifierSuite, kADMNotifierSuiteVersion, &kNotifier},
      {"AI User Suite", 1006, user_suite_table()},
      {"AI User Suite", 1008, user_suite_table()},
  };
}

}  // namespace host::ui
