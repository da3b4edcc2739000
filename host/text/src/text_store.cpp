/*
 * Keeps stories of text and the frames they flow through, and works out which characters land in
 * which frame. A frame's entry names its story, and the story's entry lists its frames in flow
 * order, so both sides must change together. Layout is lazy: changes leave the recorded revision
 * out of step, and ensureLayout redoes the whole story when a layout is next asked for. Text edits
 * made through insert and remove also shift the tracked live ranges.
 */
#include "host/text/text_store.h"

#include <algorithm>

#include "host/text/fonts.h"

namespace host::text {

// Coordinates are compared exactly, without tolerance. The four-iterator form of std::equal also
// makes paths of different lengths unequal.
bool operator==(const TextFrame& a, const TextFrame& b) {
  auto same = [](const AIRealPoint& p, const AIRealPoint& q) { return p.h == q.h && p.v == q.v; };
  return a.kind == b.kind && a.orientation == b.orientation && same(a.anchor, b.anchor) &&
         std::equal(a.path.begin(), a.path.end(), b.path.begin(), b.path.end(), same) &&
         a.matrix == b.matrix;
}

// A null list means the installed fonts. The list is held by pointer, so one passed in must
// outlive the store. engine_ is built from fonts_, which therefore has to be declared first in the
// class.
TextStore::TextStore(const FontList* fonts)
    : fonts_(fonts ? fonts : &FontList::installed()),
      engine_(std::make_unique<LayoutEngine>(*fonts_)) {}

TextStore::~TextStore() = default;

// Tracked ranges are not carried over: they belong to the original and go on following its edits
// alone.
std::unique_ptr<TextStore> TextStore::copy() const {
  auto out = std::make_unique<TextStore>(fonts_);
  out->stories_ = stories_;
  out->frames_ = frames_;
  out->nextId_ = nextId_;
  return out;
}

// Story and frame ids share one counter, so no number names both. With nextId_ at 5, the story
// gets 5, the frame 6, and the counter ends at 7.
FrameId TextStore::createFrame(const TextFrame& frame) {
  StoryId s = nextId_++;
  FrameId f = nextId_++;
  stories_[s].frames.push_back(f);
  frames_[f] = {s, frame};
  return f;
}

FrameId TextStore::createLinkedFrame(FrameId after, const TextFrame& frame) {
  auto it = frames_.find(after);
  if (it == frames_.end()) return kNoId;
  StoryId s = it->second.first;
  FrameId f = nextId_++;
  stories_[s].frames.push_back(f);
  stories_[s].laidOutRevision = ~uint64_t{0};
  frames_[f] = {s, frame};
  return f;
}

// Restores a frame under given ids. The story may already exist, in which case the frame joins the
// end of its chain, but neither id may be in use for the other kind.
bool TextStore::createFrameWithId(FrameId id, StoryId story, const TextFrame& frame) {
  if (id <= 0 || story <= 0 || id == story || frames_.count(id) || stories_.count(id) ||
      frames_.count(story)) {
    return false;
  }
  auto& e = stories_[story];
  e.frames.push_back(id);
  e.laidOutRevision = ~uint64_t{0};
  frames_[id] = {story, frame};
  // Keeps later ids clear of the restored ones: with nextId_ 3, id 7 and story 9, it becomes 10.
  nextId_ = std::max(nextId_, std::max(id, story) + 1);
  return true;
}

FrameId TextStore::duplicateFrame(FrameId id) {
  auto it = frames_.find(id);
  if (it == frames_.end()) return kNoId;
  TextFrame copy = it->second.second;
  const Story& from = stories_[it->second.first].story;
  FrameId f = createFrame(copy);
  stories_[frames_[f].first].story = from;
  return f;
}

void TextStore::removeFrame(FrameId id) {
  auto it = frames_.find(id);
  if (it == frames_.end()) return;
  // The story id is copied out first because erasing the frame invalidates the iterator.
  StoryId s = it->second.first;
  frames_.erase(it);
  auto& e = stories_[s];
  e.frames.erase(std::remove(e.frames.begin(), e.frames.end(), id), e.frames.end());
  e.laidOutRevision = ~uint64_t{0};
  // A story lives as long as it has a frame; removing the last one discards its text too.
  if (e.frames.empty()) stories_.erase(s);
}

const TextFrame* TextStore::frame(FrameId id) const {
  auto it = frames_.find(id);
  return it == frames_.end() ? nullptr : &it->second.second;
}

bool TextStore::setFrame(FrameId id, const TextFrame& frame) {
  auto it = frames_.find(id);
  if (it == frames_.end()) return false;
  it->second.second = frame;
  // A new shape or matrix leaves the story's revision unchanged, so the layout has to be marked
  // stale by hand.
  invalidate(it->second.first);
  return true;
}

StoryId TextStore::storyOf(FrameId id) const {
  auto it = frames_.find(id);
  return it == frames_.end() ? kNoId : it->second.first;
}

const Story* TextStore::story(StoryId id) const {
  auto it = stories_.find(id);
  return it == stories_.end() ? nullptr : &it->second.story;
}

// Edits made directly through this pointer bypass shiftLive, so tracked ranges would not follow
// them.
Story* TextStore::story(StoryId id) {
  auto it = stories_.find(id);
  return it == stories_.end() ? nullptr : &it->second.story;
}

std::vector<FrameId> TextStore::framesOf(StoryId id) const {
  auto it = stories_.find(id);
  return it == stories_.end() ? std::vector<FrameId>{} : it->second.frames;
}

int32_t TextStore::frameIndex(FrameId id) const {
  auto it = frames_.find(id);
  if (it == frames_.end()) return -1;
  const auto& fs = stories_.at(it->second.first).frames;
  return static_cast<int32_t>(std::find(fs.begin(), fs.end(), id) - fs.begin());
}

std::vector<FrameId> TextStore::frameIds() const {
  std::vector<FrameId> out;
  out.reserve(frames_.size());
  for (const auto& [id, f] : frames_) out.push_back(id);
  return out;
}

TextRange TextStore::storyRange(FrameId id) const {
  StoryId s = storyOf(id);
  const Story* st = story(s);
  return st ? TextRange{s, 0, st->size()} : TextRange{};
}

TextRange TextStore::frameRange(FrameId id) {
  const FrameLayout* l = layout(id);
  if (!l) return {};
  StoryId s = storyOf(id);
  // The last frame also claims text that did not fit. If its layout covers 40 to 70 in a story of
  // 100 characters, its range is 40 to 100.
  bool last = framesOf(s).back() == id;
  return TextRange{s, l->charStart, last ? story(s)->size() : l->charEnd};
}

TextStore::StoryEntry* TextStore::entryOf(FrameId id) {
  auto it = frames_.find(id);
  if (it == frames_.end()) return nullptr;
  return &stories_.at(it->second.first);
}

void TextStore::ensureLayout(StoryEntry& e) {
  // The size check catches a chain whose frame count differs from its layouts even when the
  // revision matches.
  if (e.laidOutRevision == e.story.revision() && e.layouts.size() == e.frames.size()) return;
  e.layouts.clear();
  int32_t at = 0;
  for (FrameId f : e.frames) {
    e.layouts.push_back(engine_->layoutFrame(e.story, frames_.at(f).second, at));
    // Each frame starts where the one before ended, so a change in one can move the text of all
    // that follow.
    at = e.layouts.back().charEnd;
  }
  e.laidOutRevision = e.story.revision();
}

// The pointer leads into the story's layout vector and is dead once that story is laid out again.
const FrameLayout* TextStore::layout(FrameId id) {
  StoryEntry* e = entryOf(id);
  if (!e) return nullptr;
  ensureLayout(*e);
  auto pos = std::find(e->frames.begin(), e->frames.end(), id) - e->frames.begin();
  return &e->layouts[static_cast<size_t>(pos)];
}

int32_t TextStore::laidOutGlyphCount(StoryId id) {
  auto it = stories_.find(id);
  if (it == stories_.end()) return 0;
  ensureLayout(it->second);
  int32_t n = 0;
  for (const auto& l : it->second.layouts) n += l.glyphCount;
  return n;
}

void TextStore::invalidate(StoryId id) {
  auto it = stories_.find(id);
  if (it != stories_.end()) it->second.laidOutRevision = ~uint64_t{0};
}

void TextStore::insert(StoryId id, int32_t pos, std::u16string_view s) {
  Story* st = story(id);
  if (!st || s.empty()) return;
  pos = std::clamp(pos, 0, st->size());
  st->insert(pos, s);
  shiftLive(id, pos, 0, static_cast<int32_t>(s.size()));
}

void TextStore::remove(StoryId id, int32_t start, int32_t end) {
  Story* st = story(id);
  if (!st) return;
  // Clamping comes before the emptiness test: in a story of 10, removing 8 to 15 takes 8 to 10,
  // while 12 to 15 becomes 10 to 10 and does nothing.
  start = std::clamp(start, 0, st->size());
  end = std::clamp(end, 0, st->size());
  if (end <= start) return;
  st->remove(start, end);
  shiftLive(id, start, end - start, 0);
}

// Holds a bare pointer, so the range must be untracked before it is destroyed.
void TextStore::track(LiveRange* r) {
  live_.push_back(r);
}

void TextStore::untrack(LiveRange* r) {
  live_.erase(std::remove(live_.begin(), live_.end(), r), live_.end());
}

void TextStore::shiftLive(StoryId id, int32_t pos, int32_t removed, int32_t inserted) {
  // Text inserted at a range's start goes before it, at its end after it;
  // an insertion point moves past what is inserted there. Removed text
  // takes the positions inside it to its start.
  auto move = [&](int32_t p, bool isEnd, bool empty) {
    // Removing 3 at position 4 takes 9 to 6 and 5 to 4, and leaves 4 alone.
    if (removed > 0) {
      if (p >= pos + removed) return p - removed;
      if (p > pos) return pos;
      return p;
    }
    // Inserting 3 at position 5 turns 5 to 8 into 8 to 11, leaves 2 to 5 as it is, and moves an
    // insertion point at 5 to 8.
    if (p > pos || (p == pos && (!isEnd || empty))) return p + inserted;
    return p;
  };
  for (LiveRange* r : live_) {
    if (r->range.story != id) continue;
    // Emptiness is taken before either end moves, so both ends of an insertion point follow the
    // same rule and stay together.
    bool empty = r->range.start == r->range.end;
    int32_t s = move(r->range.start, false, empty);
    int32_t e = move(r->range.end, true, empty);
    r->range.start = s;
    r->range.end = std::max(s, e);
  }
}

}  // namespace host::text
