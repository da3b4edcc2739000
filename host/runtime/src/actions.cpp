/*
 * Keeps registered actions in a list searched by name and hands the matching one to the player
 * callback; recorded events are replayed through that same path.
 */
#include "host/actions.h"

namespace host {

ASErr ActionManager::add(RegisteredAction action) {
  // The first registration of a name wins; a second is refused.
  if (find(action.name) != nullptr) return kSPBadParameterError;
  actions_.push_back(std::move(action));
  return kNoErr;
}

const RegisteredAction* ActionManager::find(const std::string& name) const {
  for (const RegisteredAction& a : actions_)
    if (a.name == name) return &a;
  return nullptr;
}

void ActionManager::record(const std::string& name, int32_t dialogStatus,
                           const ActionParams* params) {
  if (!recording_) return;
  recorded_.push_back({name, dialogStatus, params != nullptr ? *params : ActionParams{}});
}

ASErr ActionManager::play(const std::string& name, int32_t dialogStatus, ActionParams* params) {
  const RegisteredAction* a = find(name);
  // An action can't be played before setPlayer() either, and gives the same error.
  if (a == nullptr || !player_) return kSPBadParameterError;
  // Lets the player count on a non-null block; whatever it writes here is discarded.
  ActionParams empty;
  return player_(*a, dialogStatus, params != nullptr ? params : &empty);
}

ASErr ActionManager::replay(const std::vector<RecordedEvent>& events) {
  // A copy: playing may record again into the list being replayed.
  std::vector<RecordedEvent> list = events;
  for (RecordedEvent& e : list) {
    ASErr err = play(e.name, e.dialogStatus, &e.params);
    if (err != kNoErr) return err;
  }
  return kNoErr;
}

}  // namespace host
