// The host's action manager: actions registered by plug-ins, the recording of
// action events while recording is on, and the playing of an action by name.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "varda_sdk/types.h"

namespace host {

// A parameter block: values under four-character keys. Strings are the
// plug-ins' bytes as given (platform-encoded or UTF-8, as the action defines).
struct ActionParams {
  using Value = std::variant<int32_t, float, bool, std::string>;
  std::map<uint32_t, Value> values;
};

struct ActionParamKey {
  uint32_t key = 0;
  std::string name;
  uint32_t type = 0;
  bool show = false;
};

struct ActionParamType {
  std::vector<ActionParamKey> keys;
};

struct RegisteredAction {
  std::string name;
  std::string localizedName;  // UTF-8
  int32_t version = 0;
  int32_t flags = 0;
  ActionParamType params;
  SPPluginRef plugin = nullptr;
  int32_t number = 0;
};

struct RecordedEvent {
  std::string name;
  int32_t dialogStatus = 0;
  ActionParams params;
};

class ActionManager {
 public:
  // Sends "Do Action" to the action's plug-in (set by the host).
  using Player = std::function<ASErr(const RegisteredAction&, int32_t, ActionParams*)>;

  void setPlayer(Player p) { player_ = std::move(p); }
  ASErr add(RegisteredAction action);
  const RegisteredAction* find(const std::string& name) const;
  const std::vector<RegisteredAction>& registered() const { return actions_; }

  bool recording() const { return recording_; }
  void setRecording(bool on) { recording_ = on; }
  // Appends while recording; otherwise does nothing.
  void record(const std::string& name, int32_t dialogStatus, const ActionParams* params);
  const std::vector<RecordedEvent>& recorded() const { return recorded_; }
  void clearRecorded() { recorded_.clear(); }

  // kSPBadParameterError for an unknown action; else the plug-in's result.
  ASErr play(const std::string& name, int32_t dialogStatus, ActionParams* params);
  // Plays every recorded event again, in order; stops at the first error.
  ASErr replay(const std::vector<RecordedEvent>& events);

 private:
  std::vector<RegisteredAction> actions_;
  std::vector<RecordedEvent> recorded_;
  bool recording_ = false;
  Player player_;
};

}  // namespace host
