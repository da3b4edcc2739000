// One batch run of the plug-ins: the host session with a private profile
// folder (so a run never reads or changes the user's own preferences), the
// merge plug-in's settings written to its preferences file before start-up,
// the template opened, the data opened through the "KVX_VARDA_Open" action,
// and every dialog the plug-ins show printed on standard error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "cleanup.h"
#include "host/session/session.h"

namespace varda_cli {

// The plug-ins' timer period in host ticks: advancing the clock by it lets the
// palette refresh its enabled states as it does between a person's clicks.
inline constexpr int kPluginTimerTicks = 30;
// "to the end of the list" for a --records END left empty: the nine digits
// the option takes.
inline constexpr int kListEnd = 999999999;

// The settings of the settings dialog, as the command line gives them.
struct MergeSettings {
  bool textOnly = false;
  bool fitOverflow = false;
  int direction = 0;          // directionOfLayout, 0 to 5
  bool fromSelected = false;  // startingPositionFromCSVFile 0: start at the selected entry
  bool english = true;        // language: ENGLISH or JAPANESE
  // How the host reads the data file (--encoding).
  host::datafile::EncodingChoice encoding = host::datafile::EncodingChoice::kAuto;
};

// A failure a command reports: one line, and the exit status.
struct Failure {
  std::string message;
  int status = 1;
};

// Exit statuses of the program.
enum Status : int {
  kOk = 0,
  kFailed = 1,       // a file, a value or the run failed; check found problems
  kUsage = 2,        // the command line itself is wrong
  kUnavailable = 3,  // the plug-ins of this build cannot do it yet
};

class MergeRun {
 public:
  MergeRun(std::filesystem::path pluginDir, const MergeSettings& settings);
  ~MergeRun();
  MergeRun(const MergeRun&) = delete;
  MergeRun& operator=(const MergeRun&) = delete;

  host::Session& session() { return *session_; }
  const std::filesystem::path& profile() const { return profile_; }

  // Reads the template; it becomes the current document. Call before start().
  bool openTemplate(const std::string& path, Failure* failure);
  // What the reader left out or read in another way than the file says
  // (a script dropped, bytes not of the file's encoding), one line each.
  const std::vector<std::string>& templateWarnings() const { return templateWarnings_; }
  // Starts the plug-ins. False when the merge plug-in did not start.
  bool start(Failure* failure);
  // Plays "KVX_VARDA_Open" with the data file's path (in CP932, as the
  // plug-in takes it), or, for a path CP932 cannot write, chooses "Open..."
  // and answers the chooser, which hands paths over in UTF-8.
  bool openData(const std::string& path, Failure* failure);
  // Prints the dialogs shown since the last call on standard error.
  void reportDialogs();
  // Off: dialogs are still taken into messages() but not printed (a worker's
  // start, which its parent has printed already).
  void setEcho(bool echo) { echo_ = echo; }
  // Texts of the dialogs reported so far (for `varda data`'s messages).
  const std::vector<std::string>& messages() const { return messages_; }

 private:
  std::unique_ptr<OwnedFolder> folder_;
  std::filesystem::path profile_;
  std::unique_ptr<host::Session> session_;
  bool english_ = true;
  size_t dialogsSeen_ = 0;
  bool echo_ = true;
  std::vector<std::string> messages_;
  std::vector<std::string> templateWarnings_;
};

// Whether the file is a regular file that can be opened for reading (a FIFO or
// device would block or never end), of at most limit bytes (0: any size); a
// one-line message when not.
bool readable(const std::string& path, const char* what, Failure* failure, uintmax_t limit = 0);

}  // namespace varda_cli
