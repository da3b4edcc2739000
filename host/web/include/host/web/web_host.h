// The browser's view of a host session: the state the page draws (menus,
// palettes with their items and the list entries' drawings, the modal dialog,
// the chooser, the document's view and overlay) and the events the page sends
// (menu choices, clicks, tracker actions, text editing, chooser answers). All
// of it runs on the host's UI thread; the server reaches it through UiLoop.
//
// Modal dialogs and choosers run in nested loops: the dialog is published,
// and the loop runs the page's events until the dialog ends. The page reaches
// files only through the choosers (a folder is browsed only while a chooser
// is open) and the files the open document links.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "host/nav/chooser.h"
#include "host/session/session.h"
#include "host/ui/palette_driver.h"
#include "host/web/event_stream.h"
#include "host/web/ui_loop.h"

namespace host::web {

class WebHost {
 public:
  // english: the language of the host's own texts on the page (menus, choosers).
  WebHost(Session& session, bool english);
  ~WebHost();
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  UiLoop& loop() { return loop_; }
  EventStream& stream() { return stream_; }

  // UI thread: runs tasks and the host's timers until the loop is stopped.
  void run();

  // UI thread. The whole state as the page draws it.
  nlohmann::json state();
  // Acts on one event of the page; {"ok": true} or {"error": "..."}.
  nlohmann::json handle(const nlohmann::json& event);
  // The current document as SVG, its image links pointing at linked files.
  std::string documentSvg();
  // A file the open document links (by the number documentSvg gave it).
  std::optional<std::filesystem::path> linkedFile(int number) const;
  // A picture resource of a plug-in (an SVG or PNG file of the resources).
  std::optional<std::filesystem::path> pictureFile(const std::string& plugin, int id) const;
  // Publishes the state when it changed since the last publication.
  void publish();

 private:
  struct Modal;
  struct Browse;

  void runModal(ui::Dialog& dialog, const std::function<void(ui::Item&)>& press);
  std::string runChooser(const nav::ChooserRequest& request);
  void waitUntil(const bool& done);

  nlohmann::json modalEvent(const nlohmann::json& e);
  nlohmann::json chooserEvent(const nlohmann::json& e);
  nlohmann::json paletteEvent(const nlohmann::json& e);
  nlohmann::json fileCommand(const std::string& op);
  // What a reading or a write left out, shown to the user as alerts are.
  void alert(const std::vector<std::string>& warnings);
  nlohmann::json browseState() const;
  void browse(const std::filesystem::path& folder);
  ui::Dialog* paletteAt(const nlohmann::json& e, ui::Item** item);

  // artboard.cpp
  nlohmann::json viewState();
  nlohmann::json setView(const nlohmann::json& e);
  nlohmann::json artClick(const nlohmann::json& e);
  nlohmann::json textEvent(const nlohmann::json& e);
  uint64_t documentVersion();

  Session& session_;
  bool english_;
  ui::PaletteDriver driver_;
  UiLoop loop_;
  EventStream stream_;
  std::string lastPublished_;
  Modal* modal_ = nullptr;    // innermost modal dialog
  Browse* browse_ = nullptr;  // the open chooser
  std::map<int, std::filesystem::path> linked_;
  // What the document version is made of: document, revision, redraws.
  const void* seenDoc_ = nullptr;
  uint64_t seenRevision_ = 0, seenRedraws_ = 0, docVersion_ = 0;
  bool typing_ = false;  // a run of typing keeps one undo point
  std::string message_;  // the last failure of a host command, shown by the page
};

}  // namespace host::web
