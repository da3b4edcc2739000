#include "host/nav/chooser.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <system_error>

namespace host::nav {
namespace fs = std::filesystem;

namespace {

Chooser* g_current = nullptr;

const char* KindName(ChooserKind k) {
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
std::string StartFolder(const std::string& start) {
  std::error_code ec;
  if (start.empty()) return {};
  if (fs::is_directory(start, ec)) return start;
  return fs::path(start).parent_path().string();
}

bool Shows(NavObjectFilterProc filter, void* data, const std::string& name, bool folder) {
  if (filter == nullptr) return true;
  const NavItemInfo info{name.c_str(), static_cast<ASBoolean>(folder ? 1 : 0), 1};
  return filter(&info, data) != 0;
}

ASBoolean CopyOut(const std::string& path, char* chosen, ASInt32 capacity) {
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
  return CopyOut(c->open_file(start != nullptr ? start : "", filter, data), chosen, capacity);
}

ASBoolean GetFolder(const char* start, char* chosen, ASInt32 capacity) {
  Chooser* c = Chooser::current();
  if (c == nullptr) return 0;
  return CopyOut(c->folder(start != nullptr ? start : ""), chosen, capacity);
}

ASBoolean PutFile(const char* folder, const char* proposed, char* chosen, ASInt32 capacity) {
  Chooser* c = Chooser::current();
  if (c == nullptr) return 0;
  return CopyOut(c->save(folder != nullptr ? folder : "", proposed != nullptr ? proposed : ""),
                 chosen, capacity);
}

const VardaNavigationSuite kSuite = {
    .GetFile = GetFile, .GetFolder = GetFolder, .PutFile = PutFile};

}  // namespace

Chooser::Chooser()
    : onFailure_([](const std::string& m) { std::cerr << "varda-host: " << m << "\n"; }),
      previous_(g_current) {
  g_current = this;
}

Chooser::~Chooser() {
  if (g_current == this) g_current = previous_;
}

Chooser* Chooser::current() {
  return g_current;
}

void Chooser::fail(const std::string& message) {
  failures_.push_back(message);
  if (onFailure_) onFailure_(message);
}

bool Chooser::next(const ChooserRequest& request, ChooserAnswer& answer) {
  const ChooserKind kind = request.kind;
  if (front_end_) {
    answer = {kind, false, front_end_(request)};
    answer.cancel = answer.path.empty();
    return !answer.cancel;
  }
  if (queue_.empty() || queue_.front().kind != kind) {
    fail(std::string("a ") + KindName(kind) + " chooser opened with " +
         (queue_.empty() ? std::string("no scripted answer")
                         : std::string("the next answer for a ") + KindName(queue_.front().kind) +
                               " chooser"));
    return false;
  }
  answer = std::move(queue_.front());
  queue_.pop_front();
  return !answer.cancel;
}

std::string Chooser::open_file(const std::string& start, NavObjectFilterProc filter, void* data) {
  ShownChooser& s = shown_.emplace_back();
  s.kind = ChooserKind::kOpenFile;
  s.start = StartFolder(start);
  std::error_code ec;
  for (fs::directory_iterator it(s.start, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (Shows(filter, data, name, it->is_directory(ec))) s.offered.push_back(name);
  }
  std::sort(s.offered.begin(), s.offered.end());

  ChooserAnswer a;
  const auto shows = [filter, data](const std::string& name, bool folder) {
    return Shows(filter, data, name, folder);
  };
  if (!next({ChooserKind::kOpenFile, s.start, {}, shows}, a)) return {};
  const fs::path path = a.path.is_absolute() ? a.path : fs::path(s.start) / a.path;
  if (!fs::is_regular_file(path, ec)) {
    fail("the open chooser was answered with " + path.string() + ", which is no file");
    return {};
  }
  if (!Shows(filter, data, path.filename().string(), false)) {
    fail("the open chooser does not offer " + path.string() + ": its name filter hides it");
    return {};
  }
  s.chosen = path.string();
  return s.chosen;
}

std::string Chooser::folder(const std::string& start) {
  ShownChooser& s = shown_.emplace_back();
  s.kind = ChooserKind::kFolder;
  s.start = StartFolder(start);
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
  fs::path path = a.path.empty() ? fs::path(folder) / proposed : a.path;
  if (!path.is_absolute()) path = fs::path(folder) / path;
  s.chosen = path.string();
  return s.chosen;
}

SuiteEntry NavigationSuiteEntry() {
  return SuiteEntry{kVardaNavigationSuite, kVardaNavigationSuiteVersion, &kSuite};
}

}  // namespace host::nav
