/*
 * Keeps one process-wide table of live objects, keyed by address and guarded by one mutex. An
 * object enters through enroll, is found by address and tag, and leaves when drop takes its count
 * to zero.
 */
#include "refs.h"

namespace host::text::refs {
namespace {

struct Registry {
  std::mutex mutex;
  std::unordered_map<const void*, Obj*> live;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

void enroll(Obj* o) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.live[static_cast<const void*>(o)] = o;
}

Obj* lookup(const void* ref, Tag tag) {
  if (!ref) return nullptr;
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.live.find(ref);
  if (it == r.live.end() || it->second->tag != tag) return nullptr;
  return it->second;
}

void retain(Obj* o) {
  std::lock_guard<std::mutex> lock(registry().mutex);
  ++o->count;
}

void drop(Obj* o) {
  {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (--o->count > 0) return;
    r.live.erase(static_cast<const void*>(o));
  }
  // Deletion waits until the lock is released, so destructors such as RangeObj's never run with
  // the registry mutex held.
  delete o;
}

RangeObj::RangeObj(std::weak_ptr<TextStore> s, const TextRange& r)
    : InStore(kTag, std::move(s)), live{r} {
  if (auto st = store.lock()) st->track(&live);
}

RangeObj::~RangeObj() {
  if (auto st = store.lock()) st->untrack(&live);
}

}  // namespace host::text::refs
