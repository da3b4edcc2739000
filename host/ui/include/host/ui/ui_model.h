// The dialog core of the UI model: modal dialogs built from resources, the
// host's default button handling, string lists, alerts, the beep and cursors.
// The C functions of the ADM and AI User suites reach the one live model through
// UiModel::current().
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/suite_entry.h"
#include "host/ui/dialog.h"
#include "host/ui/driver.h"
#include "host/ui/resources.h"
#include "varda_sdk/adm_dialog.h"

namespace host::ui {

class UiModel {
 public:
  UiModel();
  ~UiModel();
  UiModel(const UiModel&) = delete;
  UiModel& operator=(const UiModel&) = delete;

  static UiModel* current();

  ResourceStore& resources() { return resources_; }
  ScriptedDriver& driver() { return driver_; }
  // An interactive front-end that runs modal dialogs instead of the scripted driver:
  // it returns when the dialog has ended, pressing items through press.
  using ModalRunner = std::function<void(Dialog&, const std::function<void(Item&)>& press)>;
  void setModalRunner(ModalRunner runner) { modalRunner_ = std::move(runner); }

  // Which resource set a plug-in reference reads (its module's name).
  void addPlugin(SPPluginRef plugin, std::string name);
  std::string_view pluginName(SPPluginRef plugin) const;

  // Builds the dialog, calls init, lets the front-end answer it, returns the item
  // that ended it (-1: not shown, or closed without an item).
  int runModal(SPPluginRef plugin, const char* name, int dialogId, ADMDialogInitProc init,
               ADMUserData userData);
  // A click on an item: its notify procedure, or the host's default handling.
  void press(Item& item);
  // Default and cancel buttons end the modal run with their number.
  void defaultNotify(Item& item);
  // Turns a radio button on and the others of its group off.
  void setRadio(Item& item);

  // Platform-encoded string of a list (nullptr: no such list or index).
  const std::string* indexString(SPPluginRef plugin, int list, int index) const;
  bool hasStringList(SPPluginRef plugin, int list) const;

  void beep() { driver_.noteBeep(); }
  void alert(std::string utf8) { driver_.noteAlert(std::move(utf8)); }

  // Cursors: the resource number of the cursor shown, 0 for the arrow, and every
  // change in order.
  int shownCursor() const { return shownCursor_; }
  const std::vector<int>& cursorHistory() const { return cursorHistory_; }
  void showCursor(int resourceId);

  // The host's clock, for the suites that tell the time.
  void setTickSource(std::function<int64_t()> ticks) { ticks_ = std::move(ticks); }
  int64_t ticks() const { return ticks_ ? ticks_() : 0; }

  // Floating palettes (ADM Dialog Suite Create): built from the resource with an empty
  // flyout menu (item -5), hidden, then init runs. Null when the resource is missing
  // or init fails (the palette is then destroyed).
  Dialog* createPalette(SPPluginRef plugin, const char* name, int dialogId, int style,
                        ADMDialogInitProc init, ADMUserData userData);
  void destroyPalette(Dialog* palette);
  // The palette made last under name (UTF-8), or null.
  Dialog* palette(std::string_view name) const;
  const std::vector<std::unique_ptr<Dialog>>& palettes() const { return palettes_; }
  // A new item of an ADM type name, or a resource type; null for an unknown type.
  Item* createItem(Dialog& dialog, int itemId, const std::string& type, ASRect bounds,
                   ADMUserData userData);
  void destroyItem(Dialog& dialog, Item* item);
  // Calls the item's notify procedure with a notification of type (the host's own
  // handling when it has none).
  void notify(Item& item, const char* type);

  // Where the front document's view lies on the screen; screen points of drags are
  // converted with it.
  void setDocumentWindow(ASRect screen) { documentWindow_ = screen; }
  ASRect documentWindow() const { return documentWindow_; }

  // The tables of ADM Basic, Dialog, Item, Notifier, List, Entry, Drawer, Tracker,
  // Dialog Group, Icon, Radio Group and AI User (both versions).
  std::vector<SuiteEntry> suites() const;

 private:
  void fillItems(Dialog& d, const DialogLayout& desc);

  ResourceStore resources_;
  ScriptedDriver driver_;
  ModalRunner modalRunner_;
  std::map<SPPluginRef, std::string> plugins_;
  int shownCursor_ = 0;
  std::vector<int> cursorHistory_;
  std::function<int64_t()> ticks_;
  std::vector<std::unique_ptr<Dialog>> palettes_;
  ASRect documentWindow_{0, 0, 1024, 768};
};

}  // namespace host::ui
