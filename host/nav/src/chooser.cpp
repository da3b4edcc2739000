/*
 * Serves the plug-in's C calls for choosing a file or folder by passing them to the newest live
 * Chooser. Each call logs a ShownChooser first, then asks next() for an answer, taken from the
 * front-end if one is set and otherwise from the queue. Open and folder answers are checked on
 * disk before they count. An empty string stands for "cancelled or refused" all the way back, and
 * copyOut turns it into the 0 the plug-in sees.
 */
#include "host/nav/chooser.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <system_error>

namespace host::nav {
namespace fs = std::filesystem;

namespace {

// Top of a stack linked through previous_. Choosers have to be destroyed in the reverse order of
// their creation, because the destructor restores the previous one only when it is itself on top.
Chooser* gCurrent = nullptr;

const char* kindName(ChooserKind k) {
  switch (k) {
    case ChooserKind::kOpenFile:
      return "open";
    case ChooserKind::kFolder:
      return "folder";
    case ChooserKind::kSave:
      return "save";
  }
  return "?";
}

// The folder a chooser opens in: start itself, or the folder of a file.
std::string startFolder(const std::string& start) {
  // The error_code form keeps is_directory from throwing on a bad path. Whatever is not an
  // existing folder yields its parent: "/art/a.txt" gives "/art".
  std::error_code ec;
  if (start.empty()) return {};
  if (fs::is_directory(start, ec)) return start;
  return fs::path(start).parent_path().string();
}

bool filterShows(NavObjectFilterProc filter, void* data, const std::string& name, bool folder) {
  if (filter == nullptr) return true;
  // The item borrows the name's characters, so the filter may use them only during the call.
  const NavItemInfo info{name.c_str(), static_cast<ASBoolean>(folder ? 1 : 0), 1};
  return filter(&info, data) != 0;
}

ASBoolean copyOut(const std::string& path, char* chosen, ASInt32 capacity) {
  // The terminating zero needs room too: a path of 10 characters takes a capacity of 11. On
  // refusal the buffer is left untouched.
  if (path.empty() || chosen == nullptr || capacity <= 0 ||
      path.size() >= static_cast<size_t>(capacity)) {
    return 0;
  }
  std::memcpy(chosen, path.c_str(), path.size() + 1);
  return 1;
}

ASBoolean GetFile(const char* start, NavObjectFilterProc filter, void* data, char* chosen,
                  ASInt32 capacity) {
  Chooser* c = Chooser::current();
  if (c == nullptr) return 0;
  return copyOut(c->openFile(start != nullptr ? start : "", filter, data), chosen, capacity);
}

ASBoolean GetFolder(const char* start, char* chosen, ASInt32 capacity) {
  Chooser* c = Chooser::current();
  if (c == nullptr) return 0;
  return copyOut(c->folder(start != nullptr ? start : ""), chosen, capacity);
}

ASBoolean PutFile(const char* folder, const char* proposed, char* chosen, ASInt32 capacity) {
  Chooser* c = Chooser::current();
  if (c == nullptr) return 0;
  return copyOut(c->save(folder != nullptr ? folder : "", proposed != nullptr ? proposed : ""),
                 chosen, capacity);
}

const VardaNavigationSuite kSuite = {
    .GetFile = GetFile, .GetFolder = GetFolder, .PutFile = PutFile};

}  // namespace

Chooser::Chooser()
    : onFailure_([](const std::string& m) { std::cerr << "varda-host: " << m << "\n"; }),
      previous_(gCurrent) {
  gCurrent = this;
}

Chooser::~Chooser() {
  if (gCurrent == this) gCurrent = previous_;
}

Chooser* Chooser::current() {
  return gCurrent;
}

void Chooser::fail(const std::string& message) {
  failures_.push_back(message);
  if (onFailure_) onFailure_(message);
}

bool Chooser::next(const ChooserRequest& request, ChooserAnswer& answer) {
  const ChooserKind kind = request.kind;
  // A front-end has no separate cancel signal: an empty path is its cancel. The queue is not
  // touched here.
  if (frontEnd_) {
    answer = {kind, false, frontEnd_(request)};
    answer.cancel = answer.path.empty();
    return !answer.cancel;
  }
  // An answer of the wrong kind stays at the front of the queue, still counted by pending(), and
  // this chooser fails.
  if (queue_.empty() || queue_.front().kind != kind) {
    fail(std::string("a ") + kindName(kind) + " chooser opened with " +
         (queue_.empty() ? std::string("no scripted answer")
                         : std::string("the next answer for a ") + kindName(queue_.front().kind) +
                               " chooser"));
    return false;
  }
  // A scripted cancel is used up like other answers, but reports no failure.
  answer = std::move(queue_.front());
  queue_.pop_front();
  return !answer.cancel;
}

std::string Chooser::openFile(const std::string& start, NavObjectFilterProc filter, void* data) {
  // s refers into shown_, so neither the filter nor the front-end may open another chooser on this
  // object before this one returns.
  ShownChooser& s = shown_.emplace_back();
  s.kind = ChooserKind::kOpenFile;
  s.start = startFolder(start);
  std::error_code ec;
  for (fs::directory_iterator it(s.start, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (filterShows(filter, data, name, it->is_directory(ec))) s.offered.push_back(name);
  }
  // Directory order is unspecified; sorting makes the log the same from run to run.
  std::sort(s.offered.begin(), s.offered.end());

  ChooserAnswer a;
  const auto shows = [filter, data](const std::string& name, bool folder) {
    return filterShows(filter, data, name, folder);
  };
  if (!next({ChooserKind::kOpenFile, s.start, {}, shows}, a)) return {};
  const fs::path path = a.path.is_absolute() ? a.path : fs::path(s.start) / a.path;
  if (!fs::is_regular_file(path, ec)) {
    fail("the open chooser was answered with " + path.string() + ", which is no file");
    return {};
  }
  // The answer passes through the same filter as the listing, so a script cannot pick a name the
  // user would not have been offered.
  if (!filterShows(filter, data, path.filename().string(), false)) {
    fail("the open chooser does not offer " + path.string() + ": its name filter hides it");
    return {};
  }
  s.chosen = path.string();
  return s.chosen;
}

std::string Chooser::folder(const std::string& start) {
  ShownChooser& s = shown_.emplace_back();
  s.kind = ChooserKind::kFolder;
  s.start = startFolder(start);
  ChooserAnswer a;
  if (!next({ChooserKind::kFolder, s.start, {}, {}}, a)) return {};
  const fs::path path = a.path.is_absolute() ? a.path : fs::path(s.start) / a.path;
  std::error_code ec;
  if (!fs::is_directory(path, ec)) {
    fail("the folder chooser was answered with " + path.string() + ", which is no folder");
    return {};
  }
  s.chosen = path.string();
  return s.chosen;
}

std::string Chooser::save(const std::string& folder, const std::string& proposed) {
  ShownChooser& s = shown_.emplace_back();
  s.kind = ChooserKind::kSave;
  s.start = folder;
  s.proposed = proposed;
  ChooserAnswer a;
  if (!next({ChooserKind::kSave, folder, proposed, {}}, a)) return {};
  // An empty path gets this far only from the queue, since next() treats an empty front-end answer
  // as cancel. The target is not looked up on disk, as a file to be saved need not exist yet.
  fs::path path = a.path.empty() ? fs::path(folder) / proposed : a.path;
  if (!path.is_absolute()) path = fs::path(folder) / path;
  s.chosen = path.string();
  return s.chosen;
}

SuiteEntry navigationSuiteEntry() {
  return SuiteEntry{kVardaNavigationSuite, kVardaNavigationSuiteVersion, &kSuite};
}

}  // namespace host::nav
