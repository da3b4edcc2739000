// AI Action Manager: parameter types and values are host objects behind the refs.
#include "host/host.h"
#include "host/unicode/utf.h"
#include "suites.h"
#include "varda_sdk/ai_action_manager.h"

namespace host {
namespace {

// The suite's functions carry no context argument, so they all reach the host this way. The
// pointer is dereferenced as it comes, so a Host must exist whenever a plug-in calls in.
Host& h() {
  return *Host::current();
}
// A ref is simply the address of the heap object NewType made, so this cast must stay the inverse
// of the one there.
ActionParamType* typeOf(AIActionParamTypeRef t) {
  return reinterpret_cast<ActionParamType*>(t);
}
ActionParams* paramsOf(AIActionParamValueRef v) {
  return reinterpret_cast<ActionParams*>(v);
}

// The plug-in owns the new object until it passes the ref to DeleteType.
ASErr NewType(AIActionParamTypeRef* out) {
  if (out == nullptr) return kSPBadParameterError;
  *out = reinterpret_cast<AIActionParamTypeRef>(new ActionParamType);
  return kNoErr;
}
// A null ref is harmless, since deleting null does nothing.
ASErr DeleteType(AIActionParamTypeRef t) {
  delete typeOf(t);
  return kNoErr;
}
// Keys keep the order of the calls. Setting the same key twice appends a second entry and leaves
// the first in place.
ASErr SetTypeKey(AIActionParamTypeRef t, ASUInt32 key, const char* name, ASUInt32 type,
                 ASBoolean show) {
  if (t == nullptr) return kSPBadParameterError;
  typeOf(t)->keys.push_back({key, name != nullptr ? name : "", type, show != 0});
  return kNoErr;
}
ASErr Register(const char* name, const char* localized, ASInt32 version, ASInt32 flags,
               AIActionParamTypeRef params, SPPluginRef plugin, ASInt32 number) {
  // The ref must resolve to a plug-in of this host, because playing the action later hands it to
  // the player.
  if (name == nullptr || h().plugin(plugin) == nullptr) return kSPBadParameterError;
  RegisteredAction a;
  a.name = name;
  // Only the localized name is converted; the plain name keeps its bytes, as lookups compare it
  // exactly.
  a.localizedName = unicode::cp932ToUtf8(localized != nullptr ? localized : "");
  a.version = version;
  a.flags = flags;
  // The type is copied, so the plug-in may delete its own right after registering. Without one,
  // the action has no parameter keys.
  if (params != nullptr) a.params = *typeOf(params);
  a.plugin = plugin;
  a.number = number;
  return h().actions().add(std::move(a));
}
ASErr InRecordMode(ASBoolean* on) {
  if (on == nullptr) return kSPBadParameterError;
  *on = h().actions().recording() ? 1 : 0;
  return kNoErr;
}
// Succeeds even while recording is off, when the manager drops the event. A null ref stays null
// through the cast and is recorded as an empty block.
ASErr Record(const char* name, ASInt32 status, AIActionParamValueRef params) {
  if (name == nullptr) return kSPBadParameterError;
  h().actions().record(name, status, paramsOf(params));
  return kNoErr;
}
ASErr Play(const char* name, ASInt32 status, AIActionParamValueRef params) {
  if (name == nullptr) return kSPBadParameterError;
  // The caller's own block is passed on, not a copy, so values the action writes into it are there
  // for the caller afterwards.
  return h().actions().play(name, status, paramsOf(params));
}
ASErr NewValue(AIActionParamValueRef* out) {
  if (out == nullptr) return kSPBadParameterError;
  *out = reinterpret_cast<AIActionParamValueRef>(new ActionParams);
  return kNoErr;
}
ASErr DeleteValue(AIActionParamValueRef v) {
  delete paramsOf(v);
  return kNoErr;
}

// An absent key and a value of another type give the same error, and *out is then left untouched.
// Nothing is converted: after SetInteger stores 3 under a key, GetReal on that key fails instead
// of giving 3.0.
template <class T>
ASErr get(AIActionParamValueRef v, ASUInt32 key, T* out) {
  if (v == nullptr || out == nullptr) return kSPBadParameterError;
  auto it = paramsOf(v)->values.find(key);
  if (it == paramsOf(v)->values.end()) return kSPBadParameterError;
  const T* p = std::get_if<T>(&it->second);
  if (p == nullptr) return kSPBadParameterError;
  *out = *p;
  return kNoErr;
}
// Replaces whatever the key held, type included: SetReal after SetInteger on one key leaves only
// the float.
template <class T>
ASErr set(AIActionParamValueRef v, ASUInt32 key, T value) {
  if (v == nullptr) return kSPBadParameterError;
  paramsOf(v)->values[key] = std::move(value);
  return kNoErr;
}

ASErr GetInteger(AIActionParamValueRef v, ASUInt32 k, ASInt32* o) {
  return get<int32_t>(v, k, o);
}
ASErr SetInteger(AIActionParamValueRef v, ASUInt32 k, ASInt32 n) {
  return set<int32_t>(v, k, n);
}
ASErr GetReal(AIActionParamValueRef v, ASUInt32 k, AIReal* o) {
  return get<float>(v, k, o);
}
ASErr SetReal(AIActionParamValueRef v, ASUInt32 k, AIReal n) {
  return set<float>(v, k, n);
}
// The variant holds a C++ bool, so the value goes through a local before becoming 1 or 0. With a
// null o the call still tells whether the key holds a boolean.
ASErr GetBoolean(AIActionParamValueRef v, ASUInt32 k, ASBoolean* o) {
  bool b = false;
  ASErr e = get<bool>(v, k, &b);
  if (e == kNoErr && o != nullptr) *o = b ? 1 : 0;
  return e;
}
ASErr SetBoolean(AIActionParamValueRef v, ASUInt32 k, ASBoolean b) {
  return set<bool>(v, k, b != 0);
}
ASErr GetString(AIActionParamValueRef v, ASUInt32 k, char* text, size_t max) {
  if (text == nullptr || max == 0) return kSPBadParameterError;
  // Emptied before the lookup, so on an error the caller finds "" and not stale text. This write
  // is why a max of 0 is refused above.
  text[0] = '\0';
  std::string s;
  ASErr e = get<std::string>(v, k, &s);
  if (e == kNoErr) unicode::copyCp932(s, text, max);
  return e;
}
// The bytes are stored as given, with no change of encoding. Null is refused because a std::string
// can't be built from it.
ASErr SetString(AIActionParamValueRef v, ASUInt32 k, const char* text) {
  if (text == nullptr) return kSPBadParameterError;
  return set<std::string>(v, k, text);
}

// The initializers must follow the order in which the suite struct declares its fields.
const AIActionManagerSuite kActions = {.AINewActionParamType = NewType,
                                       .AIDeleteActionParamType = DeleteType,
                                       .AIActionSetTypeKey = SetTypeKey,
                                       .RegisterActionEvent = Register,
                                       .InRecordMode = InRecordMode,
                                       .RecordActionEvent = Record,
                                       .PlayActionEvent = Play,
                                       .AINewActionParamValue = NewValue,
                                       .AIDeleteActionParamValue = DeleteValue,
                                       .AIActionGetInteger = GetInteger,
                                       .AIActionSetInteger = SetInteger,
                                       .AIActionGetReal = GetReal,
                                       .AIActionSetReal = SetReal,
                                       .AIActionGetBoolean = GetBoolean,
                                       .AIActionSetBoolean = SetBoolean,
                                       .AIActionGetString = GetString,
                                       .AIActionSetString = SetString};

}  // namespace

// The entry points at the static table, which therefore stays valid for as long as plug-ins may
// hold the suite.
std::vector<SuiteEntry> actionSuites() {
  return {{kAIActionManagerSuite, kAIActionManagerSuiteVersion, &kActions}};
}

}  // namespace host
