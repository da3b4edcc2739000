/*
 * Sets up a host session around a private profile folder and feeds it a template and a data file.
 * The constructor prepares folder, preferences and session; the caller then goes through
 * openTemplate, start and openData, each returning false with *failure filled in. openData does
 * not rely on return values alone: it compares the lengths of the session's lists of problems
 * before and after its step. reportDialogs likewise remembers how far it has read, and moves newly
 * shown dialogs into messages_.
 */
#include "merge_run.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iostream>

#include "host/actions.h"
#include "merge_palette.h"

namespace fs = std::filesystem;

namespace varda_cli {

namespace {

constexpr const char* kProfilePrefix = "varda-run-";
// Packs four characters into one 32-bit key, first character in the highest byte: 0x70, 0x61,
// 0x74, 0x68 give 0x70617468.
constexpr uint32_t kPathKey = ('p' << 24) | ('a' << 16) | ('t' << 8) | 'h';
// The plug-in keeps the path in a 256-byte field.
constexpr size_t kPathLimit = 255;

// The merge plug-in's preferences file, in the form it reads.
void writePreferences(const fs::path& profile, const MergeSettings& s) {
  const fs::path prefs = profile / "Adobe" / "Illustrator" / "Prefs";
  fs::create_directories(prefs);
  std::ofstream out(prefs / "VARDA.ini", std::ios::binary);
  // The last value is inverted: fromSelected true writes 0, false writes 1. Some values are quoted
  // and others are bare, so keep each line's form when adding a setting.
  out << "language = " << (s.english ? "ENGLISH" : "JAPANESE") << "\r\n"
      << "textOnly = " << (s.textOnly ? 1 : 0) << "\r\n"
      << "overflowProcess = \"" << (s.fitOverflow ? 1 : 0) << "\"\r\n"
      << "directionOfLayout = \"" << s.direction << "\"\r\n"
      << "startingPositionFromCSVFile = \"" << (s.fromSelected ? 0 : 1) << "\"\r\n";
  std::ofstream tag(prefs / "VARDATag.ini", std::ios::binary);
  tag << "language = " << (s.english ? "ENGLISH" : "JAPANESE") << "\r\n";
}

}  // namespace

bool readable(const std::string& path, const char* what, Failure* failure, uintmax_t limit) {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    *failure = {std::string(what) + " " + path + ": no such file", kFailed};
    return false;
  }
  if (fs::is_directory(path, ec)) {
    *failure = {std::string(what) + " " + path + ": is a folder, not a file", kFailed};
    return false;
  }
  // Without O_NONBLOCK a FIFO would hold open() until a writer came.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // fstat asks about the descriptor just opened, not the path again, so the type and size tested
  // below belong to the file that open() reached. The descriptor is closed even when fstat fails.
  struct stat st {};
  const bool opened = fd >= 0 && ::fstat(fd, &st) == 0;
  if (fd >= 0) ::close(fd);
  if (!opened) {
    *failure = {std::string(what) + " " + path + ": cannot be read", kFailed};
    return false;
  }
  // A FIFO, a device (/dev/zero never ends) or a socket is no file to read whole.
  if (!S_ISREG(st.st_mode)) {
    *failure = {std::string(what) + " " + path + ": is not a regular file", kFailed};
    return false;
  }
  // A size equal to the limit passes: with a limit of 1048576, a file of 1048577 bytes is the
  // first one refused.
  if (limit > 0 && static_cast<uintmax_t>(st.st_size) > limit) {
    *failure = {std::string(what) + " " + path + ": " + std::to_string(st.st_size) +
                    " bytes, more than the limit of " + std::to_string(limit) +
                    " bytes (--template-limit)",
                kFailed};
    return false;
  }
  return true;
}

MergeRun::MergeRun(fs::path pluginDir, const MergeSettings& settings) : english_(settings.english) {
  const fs::path temp = fs::temp_directory_path();
  // Uses the same prefix as the folder made next; if the two differed, folders left by earlier
  // runs would not be matched here.
  removeStale(temp, kProfilePrefix);
  folder_ = std::make_unique<OwnedFolder>(temp, kProfilePrefix);
  profile_ = folder_->path();
  writePreferences(profile_, settings);
  // The plug-ins find their Documents folder here instead of the user's.
  setenv("VARDA_DOCUMENTS_DIR", profile_.c_str(), 1);
  host::HostOptions o;
  o.pluginDir = std::move(pluginDir);
  // Created after the preferences are written and the environment variable is set, so both are in
  // place before any plug-in code can look for them.
  session_ = std::make_unique<host::Session>(o);
  // Dialogs that no answer was queued for are closed by the driver; their texts
  // are printed by reportDialogs, so the raw description is not.
  session_->host().ui().driver().setFailureHandler([](const std::string&) {});
  // The data file's problems end the command with their own line (openData).
  session_->dataFiles().setEncoding(settings.encoding);
  session_->dataFiles().setFailureHandler([](const host::datafile::Problem&) {});
}

MergeRun::~MergeRun() {
  // Dialogs shown during shutdown are collected while the session still owns the driver that holds
  // them; resetting first would leave reportDialogs with a null session. The reset also ends the
  // session before folder_ goes away.
  session_->shutdown();
  reportDialogs();
  session_.reset();
}

bool MergeRun::openTemplate(const std::string& path, Failure* failure) {
  if (!readable(path, "template", failure)) return false;
  std::string error;
  if (session_->open(path, &error, &templateWarnings_) == nullptr) {
    *failure = {"template " + error, kFailed};
    return false;
  }
  return true;
}

bool MergeRun::start(Failure* failure) {
  session_->start();
  // Reported before the check below, so whatever a plug-in said while starting is printed even
  // when the start counts as failed.
  reportDialogs();
  host::LoadedPlugin* merge = session_->host().plugin("VARDA");
  if (merge == nullptr || !merge->started) {
    *failure = {"the merge plug-in VARDA.so did not start (plug-ins folder " +
                    session_->host().options().pluginDir.string() + ")",
                kFailed};
    return false;
  }
  return true;
}

bool MergeRun::openData(const std::string& path, Failure* failure) {
  if (!readable(path, "data file", failure)) return false;
  // Makes the path independent of the working directory and folds dots by text alone:
  // "data/../list.csv" run from /work becomes /work/list.csv.
  const std::string full = fs::absolute(path).lexically_normal().string();
  // The length is counted in UTF-8 bytes, before any conversion. Kana and common kanji take three
  // bytes each, so 85 of them already fill the 255.
  if (full.size() > kPathLimit) {
    *failure = {"data file " + full + ": the path is longer than " + std::to_string(kPathLimit) +
                    " bytes, which the merge plug-in cannot hold",
                kFailed};
    return false;
  }
  host::datafile::FileEncoding unused;
  host::datafile::Problem problem;
  // Converts the path only, not the file's contents. An empty result selects the chooser route
  // further down instead of failing.
  const std::optional<std::string> platform = host::datafile::DataFiles::toCp932(
      full, host::datafile::EncodingChoice::kUTF8, &unused, &problem);
  host::datafile::DataFiles& files = session_->dataFiles();
  // Problems from earlier steps stay in the list, so only growth beyond this count is blamed on
  // this file.
  const size_t problemsBefore = files.problems().size();
  if (platform) {
    host::ActionParams params;
    params.values[kPathKey] = *platform;
    const ASErr error = session_->host().actions().play("KVX_VARDA_Open", 0, &params);
    reportDialogs();
    if (error != 0) {
      *failure = {"data file " + full + ": the \"KVX_VARDA_Open\" action failed with " +
                      host::formatError(error),
                  kFailed};
      return false;
    }
  } else {
    // The action's path is CP932; the chooser's is UTF-8.
    const size_t chooserFailures = session_->chooser().failures().size();
    // The answer is queued before the menu entry is chosen, so it is already waiting when the
    // chooser asks for a file.
    session_->chooser().chooseFile(full);
    MergePalette palette(*session_, english_);
    const std::string open = english_ ? "Open..." : "開く...";
    if (!palette.choose(open)) {
      *failure = {"data file " + full +
                      ": the path has no CP932 form for the \"KVX_VARDA_Open\" action, and the "
                      "palette's flyout has no enabled entry \"" +
                      open + "\"",
                  kFailed};
      return false;
    }
    reportDialogs();
    if (session_->chooser().failures().size() > chooserFailures) {
      *failure = {"data file " + full + ": " + session_->chooser().failures().back(), kFailed};
      return false;
    }
  }
  // Checked after both routes, because the action or the chooser can succeed while reading the
  // data still records a problem. The newest message is the one reported.
  if (files.problems().size() > problemsBefore) {
    *failure = {"data file " + full + ": " + files.problems().back().message, kFailed};
    return false;
  }
  return true;
}

void MergeRun::reportDialogs() {
  host::ui::ScriptedDriver& d = session_->host().ui().driver();
  const auto& shown = d.dialogs();
  // dialogsSeen_ outlives the call, so each dialog is handled once. With 3 seen and 5 shown, only
  // indexes 3 and 4 are visited; answered ones are skipped but still counted as seen.
  for (; dialogsSeen_ < shown.size(); ++dialogsSeen_) {
    const host::ui::ShownDialog& s = shown[dialogsSeen_];
    // Dialogs the command line answered itself are its own steps.
    if (s.answered) continue;
    // A message dialog's text is item 3; other dialogs show every text.
    std::string text;
    // An empty item 3 falls through to the joined form, which leaves out empty texts: "Name", ""
    // and "OK" become "Name | OK".
    if (auto it = s.texts.find(3); it != s.texts.end() && !it->second.empty()) {
      text = it->second;
    } else {
      for (const auto& [item, t] : s.texts)
        if (!t.empty()) text += (text.empty() ? "" : " | ") + t;
    }
    messages_.push_back(text);
    if (echo_) std::cerr << "varda: dialog " << s.id << ": " << text << "\n";
  }
}

}  // namespace varda_cli
