/*
 * Turns the host's state into JSON for the page and the page's events into calls on the host, on
 * the thread that runs the loop. Events enter at handle, which routes them by type; run and
 * waitUntil publish the state after tasks. A modal dialog or chooser blocks its caller in a nested
 * waitUntil loop, and its record sits on that call's stack, linked through outer, with modal_ and
 * browse_ pointing to the innermost. Later events act on that record until the flag watched by
 * waitUntil becomes true.
 */
#include "host/web/web_host.h"

#include <algorithm>
#include <system_error>

#include "host/svg/svg.h"
#include "state_json.h"
#include "varda_sdk/adm_notifier.h"
#include "varda_sdk/ai_undo.h"

namespace host::web {

namespace fs = std::filesystem;
using nlohmann::json;

// Lives on runModal's stack, and press points to the caller's callback, so neither may be kept
// once runModal returns.
struct WebHost::Modal {
  ui::Dialog* dialog = nullptr;
  const std::function<void(ui::Item&)>* press = nullptr;
  ASRect bounds{};
  Modal* outer = nullptr;
};

// Lives on runChooser's stack. chosen stays empty when the user cancels or the loop stops, which
// is how callers learn that nothing was picked.
struct WebHost::Browse {
  nav::ChooserRequest request;
  fs::path folder;
  json entries = json::array();
  bool done = false;
  std::string chosen;
  Browse* outer = nullptr;
};

namespace {

// Ticks of the real clock between two runs of the loop when nothing is posted.
constexpr std::chrono::milliseconds kIdle{50};

int intOf(const json& e, const char* key, int fallback = 0) {
  auto it = e.find(key);
  return it != e.end() && it->is_number() ? it->get<int>() : fallback;
}
std::string stringOf(const json& e, const char* key) {
  auto it = e.find(key);
  return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
}

json failed(std::string what) {
  return {{"error", std::move(what)}};
}
const json kOk = {{"ok", true}};

// The sum of every timer's last firing, which changes when any fired.
int64_t timerMark(Host& h) {
  int64_t sum = 0;
  for (const TimerRegistration& t : h.timers()) sum += t.lastFired;
  return sum;
}

}  // namespace

WebHost::WebHost(Session& session, bool english)
    : session_(session), english_(english), driver_(session.host().ui()) {
  session_.host().ui().setModalRunner(
      [this](ui::Dialog& d, const std::function<void(ui::Item&)>& press) { runModal(d, press); });
  session_.chooser().setFrontEnd([this](const nav::ChooserRequest& r) { return runChooser(r); });
  // Targets the page names that are gone are reported to it, not to a script.
  session_.host().ui().driver().setFailureHandler([this](const std::string& m) { message_ = m; });
}

// The runner and the front end capture this, so they are taken out before the object goes.
WebHost::~WebHost() {
  session_.host().ui().setModalRunner({});
  session_.chooser().setFrontEnd({});
}

void WebHost::run() {
  int64_t mark = timerMark(session_.host());
  uint64_t ran = loop_.ran();
  publish();
  // The state is built again only when a task ran or a timer fired.
  while (loop_.runFor(kIdle)) {
    // runFor returns after one task or after kIdle without one, so due timers get their turn in
    // both cases.
    session_.host().runDueTimers();
    const int64_t now = timerMark(session_.host());
    if (now == mark && loop_.ran() == ran) continue;
    mark = now;
    ran = loop_.ran();
    publish();
  }
  stream_.close();
}

// The nested loop of a modal dialog or chooser: the page's events only; the
// plug-ins' timers wait until it ends, as a desktop host's modal loop does.
void WebHost::waitUntil(const bool& done) {
  // The task that opened the dialog has not returned, so its request is answered now with
  // "waiting"; otherwise the page would wait for an answer that depends on its own next event.
  loop_.releaseRunning();
  publish();
  uint64_t ran = loop_.ran();
  // done refers to a flag that changes inside a task run by runFor, so it is read again after each
  // round.
  while (!done && loop_.runFor(kIdle)) {
    if (loop_.ran() == ran) continue;
    ran = loop_.ran();
    publish();
  }
}

void WebHost::runModal(ui::Dialog& dialog, const std::function<void(ui::Item&)>& press) {
  Modal m{&dialog, &press, {}, modal_};
  if (const ui::DialogLayout* desc = session_.host().ui().resources().dialog(
          session_.host().ui().pluginName(dialog.plugin), dialog.id))
    m.bounds = desc->bounds;
  // Set before waitUntil, whose first publish already has to show this dialog.
  modal_ = &m;
  waitUntil(dialog.ended);
  if (!dialog.ended) {  // the server stopped: closed without an item
    dialog.ended = true;
    dialog.result = -1;
  }
  // Inner dialogs ran deeper in the same stack and have returned by now, so the outer one is
  // current again.
  modal_ = m.outer;
  publish();
}

std::string WebHost::runChooser(const nav::ChooserRequest& request) {
  Browse b{request, {}, json::array(), false, {}, browse_};
  browse_ = &b;
  std::error_code ec;
  fs::path start = request.start;
  // A start that is empty or not a folder gives way to HOME, and to / when HOME is unset.
  if (start.empty() || !fs::is_directory(start, ec)) {
    const char* home = std::getenv("HOME");
    start = home != nullptr ? home : "/";
  }
  // Writes into *browse_, so browse_ must already point to b.
  browse(start);
  waitUntil(b.done);
  browse_ = b.outer;
  publish();
  return b.chosen;
}

void WebHost::browse(const fs::path& folder) {
  Browse& b = *browse_;
  std::error_code ec;
  // Folding the path here, /a/b/../c to /a/c, lets browseState take the parent from the text
  // alone.
  b.folder = fs::absolute(folder, ec).lexically_normal();
  struct Row {
    std::string name;
    bool folder;
    bool offered;
  };
  std::vector<Row> rows;
  // An unreadable folder gives an empty list instead of an exception. The increment resets ec
  // before the loop tests it, so an is_directory error on one entry does not end the listing.
  for (fs::directory_iterator it(b.folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    const bool isFolder = it->is_directory(ec);
    bool offered = true;
    // When opening, files the filter refuses are left out. When a folder is wanted, files are
    // still listed but with offered false, so the user sees what the folder holds. When saving,
    // every listed row stays offered.
    if (b.request.kind == nav::ChooserKind::kOpenFile && !isFolder && b.request.shows)
      offered = b.request.shows(name, false);
    if (b.request.kind == nav::ChooserKind::kFolder && !isFolder) offered = false;
    if (b.request.kind == nav::ChooserKind::kOpenFile && !isFolder && !offered) continue;
    rows.push_back({name, isFolder, offered});
  }
  // Folders come first, then names in byte order, so "B" sorts before "a".
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& z) {
    return a.folder != z.folder ? a.folder : a.name < z.name;
  });
  b.entries = json::array();
  for (const Row& r : rows)
    b.entries.push_back({{"name", r.name}, {"folder", r.folder}, {"offered", r.offered}});
}

json WebHost::browseState() const {
  if (browse_ == nullptr) return nullptr;
  // Indexed by the enum's number, so these names must stay in the order of ChooserKind.
  const char* kinds[] = {"open", "folder", "save"};
  return {{"kind", kinds[static_cast<int>(browse_->request.kind)]},
          {"folder", browse_->folder.string()},
          {"parent", browse_->folder.parent_path().string()},
          {"proposed", browse_->request.proposed},
          {"entries", browse_->entries}};
}

// Acts on the innermost chooser. A failed event leaves done false, so the chooser stays open and
// the page can try again; a good choice or a cancel sets it, and runChooser goes on once this task
// has returned.
json WebHost::chooserEvent(const json& e) {
  if (browse_ == nullptr) return failed("no chooser is open");
  Browse& b = *browse_;
  const std::string type = stringOf(e, "type");
  if (type == "chooserCancel") {
    b.done = true;
    return kOk;
  }
  std::error_code ec;
  if (type == "chooserBrowse") {
    const fs::path folder = stringOf(e, "folder");
    if (!folder.is_absolute() || !fs::is_directory(folder, ec)) return failed("no such folder");
    browse(folder);
    return kOk;
  }
  if (type != "chooserChoose") return failed("unknown chooser event " + type);
  // A name in the folder shown; the page never names a path of its own.
  const std::string name = stringOf(e, "name");
  if (name.find('/') != std::string::npos || name == "." || name == "..")
    return failed("not a name in the folder");
  // An empty name stands for the folder shown, which the folder chooser accepts and the other two
  // kinds refuse.
  const fs::path path = name.empty() ? b.folder : b.folder / name;
  switch (b.request.kind) {
    case nav::ChooserKind::kOpenFile:
      if (name.empty() || !fs::is_regular_file(path, ec)) return failed("no such file");
      // The name comes from the event and not from the listed rows, so the filter is asked again.
      if (b.request.shows && !b.request.shows(name, false)) return failed("not offered");
      break;
    case nav::ChooserKind::kFolder:
      if (!fs::is_directory(path, ec)) return failed("no such folder");
      break;
    case nav::ChooserKind::kSave:
      if (name.empty() || fs::is_directory(path, ec)) return failed("a file name is needed");
      break;
  }
  b.chosen = path.string();
  b.done = true;
  return kOk;
}

// Acts on the innermost dialog, which is why the event carries no dialog number. Text and value
// are just stored in the item; a press goes to the callback given to runModal, and a choice
// notifies the item.
json WebHost::modalEvent(const json& e) {
  if (modal_ == nullptr) return failed("no dialog is open");
  ui::Dialog& d = *modal_->dialog;
  ui::Item* it = d.item(intOf(e, "item"));
  if (it == nullptr) return failed("the dialog has no item " + std::to_string(intOf(e, "item")));
  const std::string type = stringOf(e, "type");
  if (type == "modalSetText") {
    it->text = stringOf(e, "text");
  } else if (type == "modalSetValue") {
    it->value = intOf(e, "value");
  } else if (type == "modalPress") {
    (*modal_->press)(*it);
  } else if (type == "modalChoose" && it->list != nullptr) {
    ui::Entry* entry = it->list->at(intOf(e, "entry", -1));
    if (entry == nullptr) return failed("no such entry");
    it->list->select(entry);
    it->text = entry->text;
    // The entry is active just while the notifier runs, so that its code can ask the list which
    // entry was chosen.
    it->list->active = entry;
    session_.host().ui().notify(*it, kADMUserChangedNotifier);
    // Tested again in case the notifier took the list away from the item.
    if (it->list != nullptr) it->list->active = nullptr;
  } else {
    return failed("unknown dialog event " + type);
  }
  return kOk;
}

// The palette's number is its index in palettes(), the same one state() gives to the page. A null
// return leaves *item untouched, and a palette that is found may still yield a null item.
ui::Dialog* WebHost::paletteAt(const json& e, ui::Item** item) {
  const auto& palettes = session_.host().ui().palettes();
  const int n = intOf(e, "palette", -1);
  if (n < 0 || n >= static_cast<int>(palettes.size())) return nullptr;
  ui::Dialog* p = palettes[static_cast<size_t>(n)].get();
  if (item != nullptr) *item = p->item(intOf(e, "item"));
  return p;
}

json WebHost::paletteEvent(const json& e) {
  ui::Item* it = nullptr;
  ui::Dialog* p = paletteAt(e, &it);
  if (p == nullptr) return failed("no such palette");
  const std::string type = stringOf(e, "type");
  Host& h = session_.host();
  // Bounds and close concern the whole palette, so they are handled before an item is required.
  if (type == "paletteBounds") {
    const int left = intOf(e, "left"), top = intOf(e, "top");
    // The page sends a size and setBounds takes edges: left 10 with width 200 gives right 210.
    p->setBounds({left, top, left + intOf(e, "width"), top + intOf(e, "height")});
    return kOk;
  }
  if (type == "paletteClose") {
    p->visible = false;
    return kOk;
  }
  if (it == nullptr) return failed("the palette has no item " + std::to_string(intOf(e, "item")));
  if (type == "press") {
    // press, choose and a track's "down" make this call before reaching the driver. The moves and
    // the release of a drag do not repeat it, so one drag makes it once.
    h.beforeCommand();
    driver_.press(*p, it->id);
  } else if (type == "choose") {
    if (it->list == nullptr) return failed("not a menu");
    ui::Entry* entry = it->list->at(intOf(e, "entry", -1));
    if (entry == nullptr) return failed("no such entry");
    h.beforeCommand();
    if (!driver_.choose(*p, it->id, entry->text)) return failed("the entry cannot be chosen");
  } else if (type == "dismiss") {
    driver_.dismiss(*p, it->id);
  } else if (type == "scroll") {
    driver_.setScrollbar(*p, it->id, intOf(e, "value"));
  } else if (type == "setText") {
    it->text = stringOf(e, "text");
    h.ui().notify(*it, kADMUserChangedNotifier);
  } else if (type == "track") {
    const std::string action = stringOf(e, "action");
    const ASPoint local{intOf(e, "x"), intOf(e, "y")};
    driver_.setModifiers(static_cast<uint32_t>(intOf(e, "modifiers")));
    if (action == "down") {
      h.beforeCommand();
      if (it->list == nullptr || it->list->at(intOf(e, "entry", -1)) == nullptr)
        return failed("no such entry");
      driver_.pressEntry(*p, it->id, intOf(e, "entry"), local);
    } else if (action == "move") {
      driver_.moveTo(local);
    } else if (action == "up") {
      // The release has no position of its own, so the tracker is first moved to where the button
      // went up, even if no move event came before.
      driver_.moveTo(local);
      driver_.release();
    } else {
      return failed("unknown tracker action " + action);
    }
  } else {
    return failed("unknown palette event " + type);
  }
  return kOk;
}

void WebHost::alert(const std::vector<std::string>& warnings) {
  for (const std::string& w : warnings) session_.host().ui().driver().noteAlert(w);
}

// Runs inside the page's event and may block in runChooser, where other file events are refused
// until the chooser closes. A cancelled chooser counts as success, since nothing went wrong.
json WebHost::fileCommand(const std::string& op) {
  Session& s = session_;
  std::string error;
  if (op == "open") {
    const auto svgOnly = [](const std::string& name, bool folder) {
      return folder || fs::path(name).extension() == ".svg";
    };
    Document* doc = s.current();
    const std::string path = runChooser(
        {nav::ChooserKind::kOpenFile, doc != nullptr ? doc->path : std::string(), {}, svgOnly});
    if (path.empty()) return kOk;
    std::vector<std::string> warnings;
    if (s.open(path, &error, &warnings) == nullptr) return failed(error);
    alert(warnings);
    return kOk;
  }
  Document* doc = s.current();
  if (doc == nullptr) return failed("no document is open");
  std::string path = doc->path;
  const fs::path current = doc->path;
  const char* extension = op == "exportPdf" ? ".pdf" : ".svg";
  // A plain save of a document that has a path is the one case that goes on without asking.
  if (op != "save" || path.empty()) {
    fs::path proposed = current.empty() ? fs::path("Untitled") : current.filename();
    // Exporting map.svg as PDF proposes map.pdf; a document without a path gives Untitled.pdf.
    proposed.replace_extension(extension);
    path = runChooser(
        {nav::ChooserKind::kSave, current.parent_path().string(), proposed.string(), {}});
    if (path.empty()) return kOk;
    // The extension is added, not swapped: "map" becomes "map.svg" and "map.txt" becomes
    // "map.txt.svg".
    if (fs::path(path).extension() != extension) path += extension;
  }
  if (op == "exportSvg" || op == "exportPdf") {
    // An export leaves the document's own file as it is.
    const std::string keep = doc->path;
    const bool modified = doc->modified();
    std::vector<std::string> warnings;
    const bool ok = s.save(path, &error, &warnings);
    // Put back whether or not the export succeeded, so the next plain save still goes to the
    // document's own file and unsaved changes still count as unsaved.
    doc->path = keep;
    doc->setModified(modified);
    alert(warnings);
    return ok ? kOk : failed(error);
  }
  std::vector<std::string> warnings;
  const bool ok = s.save(path, &error, &warnings);
  alert(warnings);
  if (!ok) return failed(error);
  doc->setModified(false);
  return kOk;
}

// Early returns are errors already; the other branches set result, so that a message the driver's
// failure handler left in message_ can still turn it into an error at the end.
json WebHost::handle(const json& e) {
  const std::string type = stringOf(e, "type");
  message_.clear();
  json result;
  if (type.rfind("chooser", 0) == 0) {
    result = chooserEvent(e);
  } else if (type.rfind("modal", 0) == 0) {
    result = modalEvent(e);
  } else if (modal_ != nullptr || browse_ != nullptr) {
    // A modal dialog or chooser keeps everything else waiting, as on a desk.
    result = failed("a dialog is open");
  } else if (type == "menusShown") {
    session_.host().updateMenus();
    result = {{"ok", true}, {"menus", menusJson(session_.host().menus())}};
  } else if (type == "menu") {
    const auto& items = session_.host().menus().items();
    const int n = intOf(e, "number", -1);
    if (n < 0 || n >= static_cast<int>(items.size())) return failed("no such menu item");
    MenuItem& m = const_cast<MenuItem&>(items[static_cast<size_t>(n)]);
    session_.host().updateMenus();
    // Read after updateMenus, so the test uses the item's present state and not the one the page
    // last saw.
    if (!m.enabled) return failed("the menu item is disabled");
    session_.host().chooseMenuItem(m);
    result = kOk;
  } else if (type == "file") {
    result = fileCommand(stringOf(e, "op"));
  } else if (type == "undo" || type == "redo") {
    const AIUndoSuite* undo = static_cast<const AIUndoSuite*>(
        session_.host().registry().table(kAIUndoSuite, kAIUndoSuiteVersion));
    if (undo == nullptr) return failed("no undo");
    const ASErr err = type == "undo" ? undo->UndoChanges() : undo->RedoChanges();
    result = err == 0 ? kOk : failed("nothing to " + type);
  } else if (type == "view") {
    result = setView(e);
  } else if (type == "artClick") {
    result = artClick(e);
  } else if (type.rfind("text", 0) == 0) {
    // These are prefix tests, so their order matters: a type starting with "text" ends here. The
    // palette's "setText" does not start that way and falls through to paletteEvent.
    result = textEvent(e);
  } else {
    result = paletteEvent(e);
  }
  if (!message_.empty() && !result.contains("error")) result = failed(message_);
  return result;
}

json WebHost::state() {
  Host& h = session_.host();
  json palettes = json::array();
  const auto& all = h.ui().palettes();
  for (size_t i = 0; i < all.size(); ++i) {
    const ui::Dialog& p = *all[i];
    palettes.push_back(
        dialogJson(p, static_cast<int>(i), driver_, std::string(h.ui().pluginName(p.plugin))));
  }
  json modals = json::array();
  std::vector<Modal*> stack;
  for (Modal* m = modal_; m != nullptr; m = m->outer) stack.push_back(m);
  // The walk through outer starts at the innermost dialog; reversed, the list runs from the
  // outermost to the one that takes events.
  std::reverse(stack.begin(), stack.end());
  for (Modal* m : stack) {
    json d = dialogJson(*m->dialog, 0, driver_, std::string(h.ui().pluginName(m->dialog->plugin)));
    // The bounds come from the dialog's resource, and stay all zero when it has none.
    d["bounds"] = {m->bounds.left, m->bounds.top, m->bounds.right, m->bounds.bottom};
    modals.push_back(std::move(d));
  }
  Document* doc = session_.current();
  json alerts = json::array();
  const auto& shown = h.ui().driver().alerts();
  // The last three alerts: of five, those at 2, 3 and 4. Without the size test, 2 - 3 would wrap
  // round to a huge index and show none.
  for (size_t i = shown.size() > 3 ? shown.size() - 3 : 0; i < shown.size(); ++i)
    alerts.push_back(shown[i]);
  return {{"language", english_ ? "en" : "ja"},
          {"menus", menusJson(h.menus())},
          {"palettes", std::move(palettes)},
          {"modals", std::move(modals)},
          {"chooser", browseState()},
          {"view", viewState()},
          {"document",
           {{"version", documentVersion()},
            {"open", doc != nullptr},
            {"path", doc != nullptr ? doc->path : std::string()},
            {"modified", doc != nullptr && doc->modified()}}},
          {"alerts", std::move(alerts)}};
}

void WebHost::publish() {
  // Bytes that are not valid UTF-8 are replaced; the default handler would throw on them.
  std::string text = state().dump(-1, ' ', false, json::error_handler_t::replace);
  if (text == lastPublished_) return;
  lastPublished_ = text;
  stream_.publish(std::move(text));
}

std::optional<fs::path> WebHost::linkedFile(int number) const {
  auto it = linked_.find(number);
  if (it == linked_.end()) return std::nullopt;
  return it->second;
}

std::optional<fs::path> WebHost::pictureFile(const std::string& plugin, int id) const {
  const ui::ResourceStore& r = session_.host().ui().resources();
  const ui::PictureResource* p = r.picture(plugin, id);
  if (p == nullptr) return std::nullopt;
  // A picture's file is named from its set's folder: the plug-in's own, or the
  // common one. Resource files stay inside the resource folder.
  const fs::path base = r.folder().lexically_normal();
  // The plug-in's own folder is tried first, so its file wins over one of the same name in the
  // common folder.
  for (const std::string& set : {plugin, std::string("common")}) {
    const fs::path path = (base / set / p->file).lexically_normal();
    std::error_code ec;
    if (path.string().rfind(base.string(), 0) == 0 && fs::is_regular_file(path, ec)) return path;
  }
  return std::nullopt;
}

}  // namespace host::web
