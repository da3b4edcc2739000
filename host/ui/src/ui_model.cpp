/*
 * Keeps the state of the plug-ins' user interface and runs their modal dialogs. runModal builds a
 * Dialog from the stored layout, lets the plug-in's init procedure adjust it, then hands it to a
 * runner together with a callback to press. A press updates check boxes and radio buttons first
 * and then goes either to the item's own notifier or to defaultNotify, which can end the dialog.
 * Resource queries turn the plug-in reference into its name before they ask the store.
 */
#include "host/ui/ui_model.h"

#include <cassert>

#include "host/unicode/utf.h"
#include "varda_sdk/adm_notifier.h"

namespace host::ui {
namespace {
// Set by the constructor and cleared by the destructor; the suite functions, which get no model
// argument, reach the model through it.
UiModel* gCurrent = nullptr;
}

UiModel::UiModel() {
  assert(gCurrent == nullptr && "one UI model at a time");
  gCurrent = this;
}

UiModel::~UiModel() {
  if (gCurrent == this) gCurrent = nullptr;
}

UiModel* UiModel::current() {
  return gCurrent;
}

void UiModel::addPlugin(SPPluginRef plugin, std::string name) {
  plugins_[plugin] = std::move(name);
}

// The view points into the stored name, so it must not outlive the entry. An unregistered plug-in
// gives an empty view.
std::string_view UiModel::pluginName(SPPluginRef plugin) const {
  auto it = plugins_.find(plugin);
  return it == plugins_.end() ? std::string_view() : std::string_view(it->second);
}

// Returns -1 when the layout is missing or init reports an error, otherwise the result left in the
// dialog. The Dialog is a local, so references to it or its items are valid only during this call.
int UiModel::runModal(SPPluginRef plugin, const char* name, int dialogId, ADMDialogInitProc init,
                      ADMUserData userData) {
  const DialogLayout* desc = resources_.dialog(pluginName(plugin), dialogId);
  if (desc == nullptr) {
    driver_.fail("dialog " + std::to_string(dialogId) + " is not among the resources of " +
                 std::string(pluginName(plugin)));
    return -1;
  }
  Dialog d;
  d.id = dialogId;
  // The plug-in's name arrives in CP932 and is converted; a null or empty one gives way to the
  // layout's name, which is used as stored.
  d.name = name != nullptr && *name != '\0' ? unicode::cp932ToUtf8(name) : desc->name;
  d.title = desc->title;
  d.plugin = plugin;
  d.userData = userData;
  d.defaultItem = desc->defaultItem;
  d.cancelItem = desc->cancelItem;
  // The items must exist before init runs, so that init can reach them through the dialog.
  fillItems(d, *desc);
  if (init != nullptr && init(toRef(&d)) != 0) return -1;
  const auto pressItem = [this](Item& i) { press(i); };
  // A runner that has been set takes the place of the driver; both get the same callback, so
  // presses behave alike.
  if (modalRunner_)
    modalRunner_(d, pressItem);
  else
    driver_.runModal(d, pressItem);
  return d.result;
}

void UiModel::fillItems(Dialog& d, const DialogLayout& desc) {
  for (const ItemLayout& s : desc.items) {
    Item* it = createItem(d, s.id, s.type, s.bounds, nullptr);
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
    setRadio(item);
  }
  if (item.notify != nullptr) {
    // The notifier lives on the stack and is valid only while the call runs.
    Notifier n{&item, item.dialog, kADMUserChangedNotifier};
    item.notify(toRef(&item), toRef(&n));
  } else {
    defaultNotify(item);
  }
}

// Group 0 means no group, so such a button only turns itself on. Otherwise the rest of the group
// goes to 0: with A on and B off in group 2, pressing B leaves B at 1 and A at 0.
void UiModel::setRadio(Item& item) {
  item.value = 1;
  if (item.radioGroup == 0) return;
  for (const auto& other : item.dialog->items)
    if (other.get() != &item && other->radioGroup == item.radioGroup) other->value = 0;
}

// Reached only for items without a notifier. Only the default and cancel buttons end the dialog,
// and the result is the id of the one pressed.
void UiModel::defaultNotify(Item& item) {
  Dialog& d = *item.dialog;
  if (item.type == "button" && (item.id == d.defaultItem || item.id == d.cancelItem)) {
    d.ended = true;
    d.result = item.id;
  }
}

const std::string* UiModel::indexString(SPPluginRef plugin, int list, int index) const {
  return resources_.stringAt(pluginName(plugin), list, index);
}

bool UiModel::hasStringList(SPPluginRef plugin, int list) const {
  return resources_.hasStringList(pluginName(plugin), list);
}

void UiModel::showCursor(int resourceId) {
  shownCursor_ = resourceId;
  cursorHistory_.push_back(resourceId);
}

}  // namespace host::ui
