// The text of one document: its stories and text frames, by id. Frames of a
// story are linked in order; the layout flows the story through them.
// Plain values and ids, so that a document can be written and read back.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/text/layout.h"
#include "host/text/story.h"
#include "varda_sdk/types.h"

namespace host::text {

using StoryId = int32_t;
using FrameId = int32_t;
constexpr int32_t kNoId = 0;

// Values as the text frame suites report them.
enum class FrameKind : int32_t { kPoint = 0, kArea = 1, kOnPath = 2 };
enum class Orientation : int32_t { kHorizontal = 0, kVertical = 1 };

struct TextFrame {
  FrameKind kind = FrameKind::kPoint;
  Orientation orientation = Orientation::kHorizontal;
  // Point text: where the first line starts (horizontal: on its baseline;
  // vertical: on the first column's centre line, at its top).
  AIRealPoint anchor{0, 0};
  // Area text: a closed polygon, artwork coordinates (y up).
  // Text on a path: the path as a polyline, from its start.
  std::vector<AIRealPoint> path;
  // The frame's own coordinates (anchor, path and the layout's lines, all y
  // up) to artwork coordinates: x' = a x + c y + tx, y' = b x + d y + ty. A
  // turned or slanted text is laid out upright in its own coordinates and
  // drawn through it.
  std::array<double, 6> matrix{1, 0, 0, 1, 0, 0};
  bool turned() const { return matrix != std::array<double, 6>{1, 0, 0, 1, 0, 0}; }
  friend bool operator==(const TextFrame& a, const TextFrame& b);
};

// A range of one story: [start, end), UTF-16 positions.
struct TextRange {
  StoryId story = kNoId;
  int32_t start = 0;
  int32_t end = 0;
  int32_t size() const { return end - start; }
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

// The document's text selection: an insertion point (start == end) or a
// highlighted range, in the story of a frame. Empty: no text selected.
struct TextSelection {
  FrameId frame = kNoId;
  TextRange range;
  bool empty() const { return frame == kNoId; }
  bool insertionPoint() const { return !empty() && range.start == range.end; }
  friend bool operator==(const TextSelection&, const TextSelection&) = default;
};

class FontList;

class TextStore {
 public:
  // fonts: the installed fonts; the process-wide list when null.
  explicit TextStore(const FontList* fonts = nullptr);
  ~TextStore();
  TextStore(const TextStore&) = delete;
  TextStore& operator=(const TextStore&) = delete;

  // A store holding a copy of every story and frame under the same ids, their
  // layouts with them; live ranges and the select handler are not copied.
  std::unique_ptr<TextStore> copy() const;

  // A new frame with a new, empty story.
  FrameId createFrame(const TextFrame& frame);
  // A new frame appended to the chain of `after`'s story (after the last).
  FrameId createLinkedFrame(FrameId after, const TextFrame& frame);
  // A copy of the frame with a copy of its whole story (unlinked).
  FrameId duplicateFrame(FrameId id);
  // Removes the frame; the story goes with its last frame.
  void removeFrame(FrameId id);
  // Ids are chosen by the store; readers of stored documents may recreate a
  // frame with a given id (false when it is taken or not positive).
  bool createFrameWithId(FrameId id, StoryId story, const TextFrame& frame);

  bool hasFrame(FrameId id) const { return frames_.count(id) != 0; }
  bool hasStory(StoryId id) const { return stories_.count(id) != 0; }
  const TextFrame* frame(FrameId id) const;
  // Changes a frame's geometry, kind or orientation; its story is laid out anew.
  bool setFrame(FrameId id, const TextFrame& frame);
  StoryId storyOf(FrameId id) const;
  const Story* story(StoryId id) const;
  Story* story(StoryId id);
  // The frames of a story in link order.
  std::vector<FrameId> framesOf(StoryId id) const;
  // Index of the frame in its chain, 0 for the first; -1 for none.
  int32_t frameIndex(FrameId id) const;
  std::vector<FrameId> frameIds() const;

  // The whole text of the frame's story, and the frame's part of it: what
  // the layout put in the frame; the last frame of a chain also holds the
  // text that does not fit, as an unlinked frame holds its whole story.
  TextRange storyRange(FrameId id) const;
  TextRange frameRange(FrameId id);

  // Layout of the frame, redone when the story or a frame of its chain
  // changed. Null for an unknown frame. Valid until the next change.
  const FrameLayout* layout(FrameId id);
  // Number of glyphs laid out in the whole chain of the frame's story.
  int32_t laidOutGlyphCount(StoryId id);
  // Forgets the story's layout (after its features were changed directly).
  void invalidate(StoryId id);

  // Range edits that keep live ranges of the suites in step.
  void insert(StoryId id, int32_t pos, std::u16string_view s);
  void remove(StoryId id, int32_t start, int32_t end);

  // A live range follows edits of its story (suite handles register one).
  struct LiveRange {
    TextRange range;
  };
  void track(LiveRange* r);
  void untrack(LiveRange* r);

  // The document's selection. The suites' Select calls the handler; the
  // document keeps the value.
  std::function<void(const TextSelection&)> onSelect;

  const FontList& fonts() const { return *fonts_; }
  LayoutEngine& engine() { return *engine_; }

 private:
  struct StoryEntry {
    Story story;
    std::vector<FrameId> frames;
    uint64_t laidOutRevision = ~uint64_t{0};
    std::vector<FrameLayout> layouts;  // one per frame, in chain order
  };
  const FontList* fonts_;
  std::unique_ptr<LayoutEngine> engine_;
  std::map<StoryId, StoryEntry> stories_;
  std::map<FrameId, std::pair<StoryId, TextFrame>> frames_;
  std::vector<LiveRange*> live_;
  int32_t nextId_ = 1;

  StoryEntry* entryOf(FrameId id);
  void ensureLayout(StoryEntry& e);
  void shiftLive(StoryId id, int32_t pos, int32_t removed, int32_t inserted);
};

}  // namespace host::text
