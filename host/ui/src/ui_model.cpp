#include "host/ui/ui_model.h"

#include <cassert>

#include "host/ui/encoding.h"
#include "varda_sdk/adm_notifier.h"

namespace host::ui {
namespace {
UiModel* g_current = nullptr;
}

UiModel::UiModel() {
  assert(g_current == nullptr && "one UI model at a time");
  g_current = this;
}

UiModel::~UiModel() {
  if (g_current == this) g_current = nullptr;
}

UiModel* UiModel::current() {
  return g_current;
}

void UiModel::add_plugin(SPPluginRef plugin, std::string name) {
  plugins_[plugin] = std::move(name);
}

std::string_view UiModel::plugin_name(SPPluginRef plugin) const {
  auto it = plugins_.find(plugin);
  return it == plugins_.end() ? std::string_view() : std::string_view(it->second);
}

int UiModel::runModal(SPPluginRef plugin, const char* name, int dialogId, ADMDialogInitProc init,
                      ADMUserData userData) {
  const DialogLayout* desc = resources_.dialog(plugin_name(plugin), dialogId);
  if (desc == nullptr) {
    driver_.fail("dialog " + std::to_string(dialogId) + " is not among the resources of " +
                 std::string(plugin_name(plugin)));
    return -1;
  }
  Dialog d;
  d.id = dialogId;
  d.name = name != nullptr && *name != '\0' ? cp932_to_utf8(name) : desc->name;
  d.title = desc->title;
  d.plugin = plugin;
  d.userData = userData;
  d.defaultItem = desc->defaultItem;
  d.cancelItem = desc->cancelItem;
  fill_items(d, *desc);
  if (init != nullptr && init(toRef(&d)) != 0) return -1;
  const auto press_item = [this](Item& i) { press(i); };
  if (modal_runner_)
    modal_runner_(d, press_item);
  else
    driver_.runModal(d, press_item);
  return d.result;
}

void UiModel::fill_items(Dialog& d, const DialogLayout& desc) {
  for (const ItemLayout& s : desc.items) {
    Item* it = create_item(d, s.id, s.type, s.bounds, nullptr);
    if (it == nullptr) continue;
    it->text = s.text;
    it->enabled = s.enabled;
    it->visible = s.visible;
    it->value = s.value;
  }
}

void UiModel::press(Item& item) {
  if (!item.enabled || !item.visible) return;
  // The host turns a check box or radio button over before telling the plug-in.
  if (item.type == "checkbox" || item.type == kADMTextCheckBoxType) {
    item.value = item.value != 0 ? 0 : 1;
  } else if (item.type == "radio" || item.type == kADMPictureRadioButtonType) {
    set_radio(item);
  }
  if (item.notify != nullptr) {
    Notifier n{&item, item.dialog, kADMUserChangedNotifier};
    item.notify(toRef(&item), toRef(&n));
  } else {
    default_notify(item);
  }
}

void UiModel::set_radio(Item& item) {
  item.value = 1;
  if (item.radioGroup == 0) return;
  for (const auto& other : item.dialog->items)
    if (other.get() != &item && other->radioGroup == item.radioGroup) other->value = 0;
}

void UiModel::default_notify(Item& item) {
  Dialog& d = *item.dialog;
  if (item.type == "button" && (item.id == d.defaultItem || item.id == d.cancelItem)) {
    d.ended = true;
    d.result = item.id;
  }
}

const std::string* UiModel::index_string(SPPluginRef plugin, int list, int index) const {
  return resources_.stringAt(plugin_name(plugin), list, index);
}

bool UiModel::hasStringList(SPPluginRef plugin, int list) const {
  return resources_.hasStringList(plugin_name(plugin), list);
}

void UiModel::show_cursor(int resource_id) {
  shown_cursor_ = resource_id;
  cursor_history_.push_back(resource_id);
}

}  // namespace host::ui
