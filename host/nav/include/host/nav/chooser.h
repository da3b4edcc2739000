// The standard file choosers as the host gives them to its front-ends. The
// scripted front-end answers each chooser from a queue (a path, or cancel),
// offers only what the plug-in's name filter accepts, and logs every chooser
// the user would have seen. A chooser that opens with no answer is cancelled
// and reported to the failure handler, so that a scripted run never waits.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/suite_entry.h"
#include "varda_sdk/navigation.h"

namespace host::nav {

enum class ChooserKind { kOpenFile, kFolder, kSave };

struct ChooserAnswer {
  ChooserKind kind = ChooserKind::kOpenFile;
  bool cancel = false;
  std::filesystem::path path;  // for kSave, empty: accept the proposed name
};

// One chooser as the user saw it.
struct ShownChooser {
  ChooserKind kind = ChooserKind::kOpenFile;
  std::string start;                 // the folder it opened in
  std::string proposed;              // kSave: the proposed name
  std::vector<std::string> offered;  // kOpenFile: the names the filter let through, sorted
  std::string chosen;                // empty when cancelled
};

// What an interactive front-end is asked to show.
struct ChooserRequest {
  ChooserKind kind = ChooserKind::kOpenFile;
  std::string start;     // the folder it opens in
  std::string proposed;  // kSave: the proposed name
  // kOpenFile: whether the plug-in's filter lets a name through.
  std::function<bool(const std::string& name, bool folder)> shows;
};

class Chooser {
 public:
  using FailureHandler = std::function<void(const std::string&)>;
  // Returns the chosen path (absolute), empty when the user cancelled.
  using FrontEnd = std::function<std::string(const ChooserRequest&)>;

  // The newest Chooser is the one the suite's functions reach.
  Chooser();
  ~Chooser();
  Chooser(const Chooser&) = delete;
  Chooser& operator=(const Chooser&) = delete;
  static Chooser* current();

  // Answers for the choosers to come, in order.
  void chooseFile(std::filesystem::path path) {
    queue_.push_back({ChooserKind::kOpenFile, false, std::move(path)});
  }
  void chooseFolder(std::filesystem::path path) {
    queue_.push_back({ChooserKind::kFolder, false, std::move(path)});
  }
  void saveAs(std::filesystem::path path = {}) {
    queue_.push_back({ChooserKind::kSave, false, std::move(path)});
  }
  void cancel(ChooserKind kind) { queue_.push_back({kind, true, {}}); }
  size_t pending() const { return queue_.size(); }

  const std::vector<ShownChooser>& shown() const { return shown_; }
  const std::vector<std::string>& failures() const { return failures_; }
  void setFailureHandler(FailureHandler handler) { onFailure_ = std::move(handler); }
  // An interactive front-end answers the choosers instead of the queue; what it
  // returns is checked as a queued answer is.
  void setFrontEnd(FrontEnd frontEnd) { frontEnd_ = std::move(frontEnd); }

  // The work behind the suite's functions; empty result: cancelled.
  std::string openFile(const std::string& start, NavObjectFilterProc filter, void* data);
  std::string folder(const std::string& start);
  std::string save(const std::string& folder, const std::string& proposed);

 private:
  bool next(const ChooserRequest& request, ChooserAnswer& answer);
  void fail(const std::string& message);

  std::deque<ChooserAnswer> queue_;
  std::vector<ShownChooser> shown_;
  std::vector<std::string> failures_;
  FailureHandler onFailure_;
  FrontEnd frontEnd_;
  Chooser* previous_ = nullptr;
};

// "VARDA Navigation Suite" version 1 for the registry.
SuiteEntry navigationSuiteEntry();

}  // namespace host::nav
