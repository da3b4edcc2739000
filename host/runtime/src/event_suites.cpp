// AI Menu, AI Notifier, AI Timer and AI Preference.
#include <cstring>

#include "host/host.h"
#include "host/unicode/utf.h"
#include "suites.h"
#include "varda_sdk/ai_menu.h"
#include "varda_sdk/ai_notifier.h"
#include "varda_sdk/ai_preference.h"
#include "varda_sdk/ai_timer.h"

namespace host {
namespace {

// The suite functions are plain function pointers without a host argument, so they reach the host
// through Host::current(). The result is dereferenced unchecked, so a Host must exist whenever one
// of them runs.
Host& h() {
  return *Host::current();
}
// A menu item handle is the address of the MenuItem itself under an opaque type. The cast does no
// lookup and keeps null as null, so callers test for null before they use the result.
MenuItem* itemOf(AIMenuItemHandle i) {
  return reinterpret_cast<MenuItem*>(i);
}
MenuGroup* groupOf(AIMenuGroup g) {
  return reinterpret_cast<MenuGroup*>(g);
}
// Turns a null C string into an empty one, because building a std::string from null is undefined.
// Null item texts, preference prefixes and suffixes therefore count as empty.
std::string str(const char* s) {
  return s != nullptr ? s : "";
}

// ---- AI Menu
ASErr AddMenuItem(SPPluginRef plugin, const char* name, AIPlatformAddMenuItemData* data,
                  ASInt32 options, AIMenuItemHandle* out) {
  // The group name is required because MenuModel::addItem() files the item under an existing
  // group. A null itemText is accepted and gives an empty text.
  if (name == nullptr || data == nullptr || data->groupName == nullptr) return kSPBadParameterError;
  MenuItem* item = nullptr;
  // Text crosses this interface as CP932 but is stored as UTF-8, so itemText is converted here,
  // while name and groupName are passed on as they are.
  ASErr e = h().menus().addItem(plugin, name, data->groupName,
                                unicode::cp932ToUtf8(str(data->itemText)), options, &item);
  // item stays null when addItem() refuses, so the plug-in gets a null handle together with the
  // error.
  if (out != nullptr) *out = reinterpret_cast<AIMenuItemHandle>(item);
  return e;
}
ASErr AddMenuGroupAsSubMenu(const char* name, ASInt32 options, AIMenuItemHandle parent,
                            AIMenuGroup* out) {
  if (name == nullptr) return kSPBadParameterError;
  MenuGroup* g = nullptr;
  // A null parent is passed on as null and refused by addSubmenu(), which also refuses a parent
  // that already has a submenu and a group name already in use.
  ASErr e = h().menus().addSubmenu(name, options, itemOf(parent), &g);
  if (out != nullptr) *out = reinterpret_cast<AIMenuGroup>(g);
  return e;
}
ASErr CountMenuGroups(ASInt32* count) {
  if (count == nullptr) return kSPBadParameterError;
  *count = static_cast<ASInt32>(h().menus().groups().size());
  return kNoErr;
}
ASErr GetNthMenuGroup(ASInt32 n, AIMenuGroup* out) {
  if (out == nullptr) return kSPBadParameterError;
  *out = nullptr;
  auto& groups = h().menus().groups();
  // Valid indexes run from 0 to the count less one: with three groups, 2 is the last and 3 is
  // refused. By then the output is already null, so a loop that runs too far gets no stale group.
  if (n < 0 || static_cast<size_t>(n) >= groups.size()) return kSPBadParameterError;
  *out = reinterpret_cast<AIMenuGroup>(const_cast<MenuGroup*>(&groups[static_cast<size_t>(n)]));
  return kNoErr;
}
// The name is lent, not copied: the pointer leads into the group's own string, which the plug-in
// must neither free nor change.
ASErr GetMenuGroupName(AIMenuGroup g, const char** name) {
  if (g == nullptr || name == nullptr) return kSPBadParameterError;
  *name = groupOf(g)->name.c_str();
  return kNoErr;
}
ASErr SetItemText(AIMenuItemHandle i, const char* text) {
  if (i == nullptr) return kSPBadParameterError;
  // Replaces the whole text. A null text clears it, since str() makes it empty before the
  // conversion to UTF-8.
  itemOf(i)->text = unicode::cp932ToUtf8(str(text));
  return kNoErr;
}
ASErr GetItemText(AIMenuItemHandle i, char* text, size_t max) {
  if (i == nullptr || text == nullptr || max == 0) return kSPBadParameterError;
  // Emptying the buffer before the conversion means that a text which cannot be converted leaves
  // an empty string beside the error, not the buffer's old contents.
  text[0] = '\0';
  const unicode::Cp932Text platform = unicode::utf8ToCp932(itemOf(i)->text);
  if (!platform.complete()) return kSPBadParameterError;  // a text CP932 cannot write
  unicode::copyCp932(platform.bytes, text, max);
  return kNoErr;
}
ASErr GetMenuItemName(AIMenuItemHandle i, const char** name) {
  if (i == nullptr || name == nullptr) return kSPBadParameterError;
  *name = itemOf(i)->name.c_str();
  return kNoErr;
}
ASErr EnableItem(AIMenuItemHandle i) {
  if (i == nullptr) return kSPBadParameterError;
  itemOf(i)->enabled = true;
  return kNoErr;
}
ASErr DisableItem(AIMenuItemHandle i) {
  if (i == nullptr) return kSPBadParameterError;
  // A disabled item is refused by Host::chooseMenuItem(), so its plug-in gets no message for it
  // until EnableItem() is called.
  itemOf(i)->enabled = false;
  return kNoErr;
}
ASErr CheckItem(AIMenuItemHandle i, ASBoolean on) {
  if (i == nullptr) return kSPBadParameterError;
  itemOf(i)->checked = on != 0;
  return kNoErr;
}
// C++ wants designated initialisers in declaration order, so a new entry must stand where
// AIMenuSuite declares it.
const AIMenuSuite kMenu = {.AddMenuItem = AddMenuItem,
                           .AddMenuGroupAsSubMenu = AddMenuGroupAsSubMenu,
                           .CountMenuGroups = CountMenuGroups,
                           .GetNthMenuGroup = GetNthMenuGroup,
                           .GetMenuGroupName = GetMenuGroupName,
                           .SetItemText = SetItemText,
                           .GetItemText = GetItemText,
                           .GetMenuItemName = GetMenuItemName,
                           .EnableItem = EnableItem,
                           .DisableItem = DisableItem,
                           .CheckItem = CheckItem};

// ---- AI Notifier
ASErr AddNotifier(SPPluginRef plugin, const char* name, const char* type, AINotifierHandle* out) {
  // The reference is resolved once, here, and the registration keeps the LoadedPlugin pointer.
  // Host::notify() then sends through it without another lookup, so an unknown plug-in has to be
  // refused before anything is appended.
  LoadedPlugin* p = h().plugin(plugin);
  if (p == nullptr || name == nullptr || type == nullptr) return kSPBadParameterError;
  NotifierRegistration& n = h().notifiers().emplace_back();
  n.plugin = p;
  n.name = name;
  n.type = type;
  // The handle is the address of the stored registration, so the container must not move its
  // elements while a plug-in holds one.
  if (out != nullptr) *out = reinterpret_cast<AINotifierHandle>(&n);
  return kNoErr;
}
ASErr GetNotifierName(AINotifierHandle n, const char** name) {
  if (n == nullptr || name == nullptr) return kSPBadParameterError;
  *name = reinterpret_cast<NotifierRegistration*>(n)->name.c_str();
  return kNoErr;
}
ASErr SetNotifierActive(AINotifierHandle n, ASBoolean on) {
  if (n == nullptr) return kSPBadParameterError;
  // Only a flag changes: the registration and its handle stay valid, and Host::notify() skips the
  // entry while the flag is off.
  reinterpret_cast<NotifierRegistration*>(n)->active = on != 0;
  return kNoErr;
}
const AINotifierSuite kNotifier = {.AddNotifier = AddNotifier,
                                   .GetNotifierName = GetNotifierName,
                                   .SetNotifierActive = SetNotifierActive};

// ---- AI Timer
ASErr AddTimer(SPPluginRef plugin, const char* name, ASInt32 period, AITimerHandle* out) {
  LoadedPlugin* p = h().plugin(plugin);
  // A period must be at least one tick. Host::runDueTimers() also skips periods of zero or less.
  if (p == nullptr || name == nullptr || period <= 0) return kSPBadParameterError;
  TimerRegistration& t = h().timers().emplace_back();
  t.plugin = p;
  t.name = name;
  t.period = period;
  // Counting starts at registration, so the first call comes a full period later: a timer of
  // period 60 added at tick 100 is due at tick 160, not at once.
  t.lastFired = h().clock().ticks();
  if (out != nullptr) *out = reinterpret_cast<AITimerHandle>(&t);
  return kNoErr;
}
TimerRegistration* timerOf(AITimerHandle t) {
  return reinterpret_cast<TimerRegistration*>(t);
}
ASErr GetTimerName(AITimerHandle t, const char** name) {
  if (t == nullptr || name == nullptr) return kSPBadParameterError;
  *name = timerOf(t)->name.c_str();
  return kNoErr;
}
ASErr SetTimerActive(AITimerHandle t, ASBoolean on) {
  if (t == nullptr) return kSPBadParameterError;
  // lastFired is left alone, so a timer switched on again after more than a period is due at the
  // next check.
  timerOf(t)->active = on != 0;
  return kNoErr;
}
ASErr SetTimerPeriod(AITimerHandle t, ASInt32 period) {
  if (t == nullptr || period <= 0) return kSPBadParameterError;
  // The new period is measured from the last firing, not from now. With lastFired 100, changing 60
  // to 10 at tick 130 makes the timer due at the next check, because 30 ticks have passed.
  timerOf(t)->period = period;
  return kNoErr;
}
const AITimerSuite kTimer = {.AddTimer = AddTimer,
                             .GetTimerName = GetTimerName,
                             .SetTimerActive = SetTimerActive,
                             .SetTimerPeriod = SetTimerPeriod};

// ---- AI Preference
template <class T>
const T* pref(const char* prefix, const char* suffix, std::optional<PreferenceStore::Value>& v) {
  // The store returns a copy, which is put in the caller's v because the returned pointer leads
  // into it; v must outlive that pointer. The result is null both when the key is missing and when
  // its value has another type.
  v = h().preferences().get(str(prefix), str(suffix));
  return v ? std::get_if<T>(&*v) : nullptr;
}
ASErr GetInt(const char* prefix, const char* suffix, ASInt32* value) {
  if (value == nullptr) return kSPBadParameterError;
  std::optional<PreferenceStore::Value> v;
  // A missing key or a value of another type is no error and leaves *value alone, so callers
  // preset their default: with *value at 7 and nothing stored, the call returns kNoErr and 7
  // remains.
  if (auto* i = pref<int32_t>(prefix, suffix, v)) *value = *i;
  return kNoErr;
}
ASErr PutInt(const char* prefix, const char* suffix, ASInt32 value) {
  h().preferences().put(str(prefix), str(suffix), value);
  return kNoErr;
}
ASErr GetBool(const char* prefix, const char* suffix, ASBoolean* value) {
  if (value == nullptr) return kSPBadParameterError;
  std::optional<PreferenceStore::Value> v;
  if (auto* b = pref<bool>(prefix, suffix, v)) *value = *b ? 1 : 0;
  return kNoErr;
}
ASErr PutBool(const char* prefix, const char* suffix, ASBoolean value) {
  // The comparison makes a real bool, so the value is stored as the type that GetBool() asks for;
  // any nonzero input reads back as 1.
  h().preferences().put(str(prefix), str(suffix), value != 0);
  return kNoErr;
}
ASErr GetString(const char* prefix, const char* suffix, char* value, size_t max) {
  // A buffer without room for even a terminator is refused before the lookup.
  if (value == nullptr || max == 0) return kSPBadParameterError;
  std::optional<PreferenceStore::Value> v;
  if (auto* s = pref<std::string>(prefix, suffix, v)) {
    // A stored text CP932 cannot write leaves value as it was, like a missing one.
    const unicode::Cp932Text platform = unicode::utf8ToCp932(*s);
    // Unlike a missing key, which gives kNoErr, a text that cannot be converted is reported as an
    // error.
    if (!platform.complete()) return kSPBadParameterError;
    unicode::copyCp932(platform.bytes, value, max);
  }
  return kNoErr;
}
ASErr PutString(const char* prefix, const char* suffix, const char* value) {
  // Stored as UTF-8, which the JSON file needs; GetString() converts back. A null value is stored
  // as an empty string and does not remove the key.
  h().preferences().put(str(prefix), str(suffix), unicode::cp932ToUtf8(str(value)));
  return kNoErr;
}
ASErr GetPoint(const char* prefix, const char* suffix, ASPoint* value) {
  if (value == nullptr) return kSPBadParameterError;
  std::optional<PreferenceStore::Value> v;
  if (auto* p = pref<ASPoint>(prefix, suffix, v)) *value = *p;
  return kNoErr;
}
ASErr PutPoint(const char* prefix, const char* suffix, const ASPoint* value) {
  // The point is copied out of the pointer, so unlike PutString() there is no empty value to fall
  // back on and null has to be refused.
  if (value == nullptr) return kSPBadParameterError;
  h().preferences().put(str(prefix), str(suffix), *value);
  return kNoErr;
}
const AIPreferenceSuite kPreference = {.GetIntegerPreference = GetInt,
                                       .PutIntegerPreference = PutInt,
                                       .GetBooleanPreference = GetBool,
                                       .PutBooleanPreference = PutBool,
                                       .GetStringPreference = GetString,
                                       .PutStringPreference = PutString,
                                       .GetPointPreference = GetPoint,
                                       .PutPointPreference = PutPoint};

}  // namespace

// The entries carry addresses of tables with static storage, so they stay valid after this vector
// is gone. The Host constructor adds them to the suite registry.
std::vector<SuiteEntry> eventSuites() {
  return {{kAIMenuSuite, kAIMenuSuiteVersion, &kMenu},
          {kAINotifierSuite, kAINotifierSuiteVersion, &kNotifier},
          {kAITimerSuite, kAITimerSuiteVersion, &kTimer},
          {kAIPreferenceSuite, kAIPreferenceSuiteVersion, &kPreference}};
}

}  // namespace host
