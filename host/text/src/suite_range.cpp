// Text ranges, sets of ranges, stories and paragraphs.
#include <algorithm>

#include "host/unicode/utf.h"
#include "refs.h"
#include "suite_tables.h"

namespace host::text::suites {
namespace {

using namespace refs;

// What one call on a range works with, filled by open(). Holding the shared_ptr keeps the store,
// and with it the story pointer, in place for the length of the call; the context must not be kept
// beyond it.
struct RangeCtx {
  RangeObj* obj = nullptr;
  std::shared_ptr<TextStore> store;
  Story* story = nullptr;
  // A reference into the range object itself, so assigning through it changes the range the
  // plug-in holds.
  TextRange& range() { return obj->live.range; }
};

// Resolves a range ref to its object, store and story, in that order, and stops at the first that
// is missing. The range is then fitted to the current story and written back, so code after it can
// use start and end as positions without checking them again.
ASErr open(TextRangeRef ref, RangeCtx& c) {
  c.obj = get<RangeObj>(ref);
  if (!c.obj) return kSPBadParameterError;
  c.store = storeOf(c.obj);
  if (!c.store) return kATEDocumentGoneErr;
  c.story = c.store->story(c.obj->live.range.story);
  if (!c.story) return kATEDocumentGoneErr;
  TextRange& r = c.range();
  // End is clamped first because start is clamped against it. If the story has shrunk to 4 units,
  // a range 6..9 becomes 4..4; the outcome keeps 0 <= start <= end <= size.
  r.end = std::clamp(r.end, 0, c.story->size());
  r.start = std::clamp(r.start, 0, r.end);
  return kNoErr;
}

// The text in the platform encoding, at most limit bytes. A character CP932
// lacks becomes one "?" rather than an error: the plug-ins find tags in this
// text and count its characters to reach positions in the story, so every
// character keeps its place; they keep the Unicode text beside their snapshot
// when it does not read back the same.
std::string platformText(std::u16string_view s, size_t limit) {
  // Each pass encodes as far as it can, then steps over the one character that stopped it. "A", an
  // emoji and "B" give "A?B".
  std::string out;
  size_t at = 0;
  while (at < s.size()) {
    const unicode::Cp932Text part =
        unicode::encodeCp932(s.substr(at), unicode::Unmapped::kStop, limit - out.size());
    out += part.bytes;
    at += part.consumed;
    // Leaving once the limit is reached also keeps limit - out.size() above from wrapping round on
    // the next pass.
    if (part.complete() || out.size() >= limit) break;
    out += '?';
    // A surrogate pair is two units but one character, so it must be skipped whole or it would
    // yield two question marks. A lone surrogate, including one at the very end of the text,
    // counts as a single unit.
    const bool pair = s[at] >= 0xD800 && s[at] <= 0xDBFF && at + 1 < s.size() &&
                      s[at + 1] >= 0xDC00 && s[at + 1] <= 0xDFFF;
    at += pair ? 2 : 1;
  }
  return out;
}

// Shared entry for the range calls: fn runs only after open() has succeeded, so it may rely on a
// live store, a story and a clamped range.
template <class Fn>
ASErr withRange(TextRangeRef ref, Fn&& fn) {
  return guard([&] {
    RangeCtx c;
    if (ASErr e = open(ref, c)) return e;
    return fn(c);
  });
}

// A negative length means the text ends at a zero unit, which is not counted. Otherwise the length
// is taken as given, so zeros inside the text are kept.
size_t unitLength(const ASUnicode* text, ASInt32 length) {
  if (length >= 0) return static_cast<size_t>(length);
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

// Whole paragraphs touched by the range, not cut to its ends: with paragraphs 0..5 and 5..9, the
// range 3..7 gives both in full.
std::vector<TextRange> paragraphsOf(const Story& s, const TextRange& r) {
  int32_t first = s.paragraphAt(r.start);
  // The end is exclusive, so the last character is at end - 1. With those paragraphs, the range
  // 0..5 stops in the first one. An empty range has no last character and takes the paragraph at
  // its start.
  int32_t last = r.end > r.start ? s.paragraphAt(r.end - 1) : first;
  std::vector<TextRange> out;
  for (int32_t p = first; p <= last; ++p) {
    auto [a, b] = s.paragraphRange(p);
    out.push_back({r.story, a, b});
  }
  return out;
}

// Features every character of the range shares; at an empty range, those
// text inserted there would take.
CharFeatures uniqueChars(const Story& s, const TextRange& r, bool effective) {
  // For effective features the local ones are laid over the defaults before runs are compared. A
  // run that sets a default value explicitly then agrees with a run that leaves it unset, which
  // would not hold for local features alone.
  auto widen = [&](const CharFeatures& local) {
    if (!effective) return local;
    CharFeatures f = defaultCharFeatures();
    f.overlay(local);
    return f;
  };
  if (r.start == r.end) return widen(s.insertionFeatures(r.start));
  std::optional<CharFeatures> out;
  // Runs store only lengths, so their positions are added up along the way. With lengths 3, 4 and
  // 5 the runs are 0..3, 3..7 and 7..12, and the range 2..5 takes in the first two.
  int32_t at = 0;
  for (const CharRun& run : s.charRuns()) {
    int32_t a = at, b = at + run.length;
    at = b;
    if (b <= r.start || a >= r.end) continue;
    CharFeatures f = widen(run.features);
    // The first run that overlaps supplies the starting set and later ones can only narrow it.
    // Starting from an empty set instead would leave nothing to share.
    if (out) {
      out->intersect(f);
    } else {
      out = std::move(f);
    }
  }
  return out.value_or(CharFeatures{});
}

// The same idea for paragraphs: a feature stays only if the paragraphs touched agree on it.
// Touching one character is enough to bring in the whole paragraph, and an empty range reports the
// paragraph it stands in.
ParaFeatures uniqueParas(const Story& s, const TextRange& r, bool effective) {
  std::optional<ParaFeatures> out;
  int32_t first = s.paragraphAt(r.start);
  int32_t last = r.end > r.start ? s.paragraphAt(r.end - 1) : first;
  for (int32_t p = first; p <= last; ++p) {
    // The defaults go underneath and the paragraph's own features on top; reversing the two would
    // hide the local settings.
    ParaFeatures f = effective ? defaultParaFeatures() : ParaFeatures{};
    f.overlay(s.paraFeatures(p));
    if (out) {
      out->intersect(f);
    } else {
      out = std::move(f);
    }
  }
  return out.value_or(ParaFeatures{});
}

// Stores a newly made object as a ref. The null check comes before make() runs, so no object is
// created without a place to hand it to.
template <class T, class Ref, class Make>
ASErr hand(Ref* out, Make&& make) {
  if (!out) return kSPBadParameterError;
  *out = toRef<Ref>(make());
  return kNoErr;
}

// The frame of the story that shows the position, for the selection.
FrameId frameShowing(TextStore& store, const TextRange& r) {
  // Only the start of the range decides. Both ends of a frame's range count, so a position on the
  // border of 0..10 and 10..20 goes to the earlier frame. Text that no frame shows falls back to
  // the story's first frame, and a story without frames gives kNoId.
  std::vector<FrameId> frames = store.framesOf(r.story);
  for (FrameId f : frames) {
    TextRange fr = store.frameRange(f);
    if (r.start >= fr.start && r.start <= fr.end) return f;
  }
  return frames.empty() ? kNoId : frames.front();
}

// Inserts at the start or end of the range and widens the range to take in the new text. Both
// cases share one formula: 3 units put before or after 5..8 give 5..11, since text inserted at the
// start pushes the old text along.
ASErr insert(TextRangeRef ref, const ASUnicode* text, ASInt32 length, bool after) {
  return withRange(ref, [&](RangeCtx& c) {
    // Of the negative lengths only -1 is accepted, as the mark for zero-terminated text.
    if (!text || length < -1) return ASErr{kSPBadParameterError};
    std::u16string s(reinterpret_cast<const char16_t*>(text), unitLength(text, length));
    // A copy, so the new range is worked out from the positions before the insertion even if the
    // store moves the live range meanwhile.
    TextRange r = c.range();
    int32_t at = after ? r.end : r.start;
    // Text put before a highlighted range takes the range's own style.
    if (!after && r.end > r.start && !c.story->hasInsertionFeatures(at)) {
      c.story->setCharFeatures(at, at, c.story->charFeaturesAt(at));
    }
    c.store->insert(r.story, at, s);
    c.range() = {r.story, r.start, r.end + static_cast<int32_t>(s.size())};
    return ASErr{kNoErr};
  });
}

}  // namespace

// Calls on a text range. Apart from AddRef and Release they pass through withRange, so positions
// are fitted to the story's current length first, and even a plain getter may thereby shorten the
// stored range. Positions are UTF-16 units from the start of the story, and the end is exclusive.
const TextRangeSuite kTextRange = {
    .AddRef = addRef<RangeObj, TextRangeRef>,
    .Release = release<RangeObj, TextRangeRef>,
    .GetStory =
        [](TextRangeRef ref, StoryRef* story) {
          return withRange(ref, [&](RangeCtx& c) {
            return hand<StoryObj>(story,
                                  [&] { return make<StoryObj>(c.obj->store, c.range().story); });
          });
        },
    .GetStart =
        [](TextRangeRef ref, ASInt32* v) {
          return withRange(ref, [&](RangeCtx& c) {
            if (!v) return ASErr{kSPBadParameterError};
            *v = c.range().start;
            return ASErr{kNoErr};
          });
        },
    .SetStart =
        [](TextRangeRef ref, ASInt32 v) {
          return withRange(ref, [&](RangeCtx& c) {
            TextRange& r = c.range();
            r.start = std::clamp(v, 0, c.story->size());
            // A start beyond the end drags the end along: SetStart(8) on 2..5 gives 8..8, provided
            // the story is that long.
            r.end = std::max(r.end, r.start);
            return ASErr{kNoErr};
          });
        },
    .GetEnd =
        [](TextRangeRef ref, ASInt32* v) {
          return withRange(ref, [&](RangeCtx& c) {
            if (!v) return ASErr{kSPBadParameterError};
            *v = c.range().end;
            return ASErr{kNoErr};
          });
        },
    .SetEnd =
        [](TextRangeRef ref, ASInt32 v) {
          return withRange(ref, [&](RangeCtx& c) {
            TextRange& r = c.range();
            r.end = std::clamp(v, 0, c.story->size());
            // The mirror of SetStart: SetEnd(1) on 2..5 gives 1..1. Start and end can therefore be
            // set in either order and still arrive at the wanted range.
            r.start = std::min(r.start, r.end);
            return ASErr{kNoErr};
          });
        },
    .GetSize =
        [](TextRangeRef ref, ASInt32* v) {
          return withRange(ref, [&](RangeCtx& c) {
            if (!v) return ASErr{kSPBadParameterError};
            *v = c.range().size();
            return ASErr{kNoErr};
          });
        },
    .SetRange =
        [](TextRangeRef ref, ASInt32 start, ASInt32 end) {
          return withRange(ref, [&](RangeCtx& c) {
            int32_t a = std::clamp(start, 0, c.story->size());
            int32_t b = std::clamp(end, 0, c.story->size());
            // Reversed arguments are put in order, not refused, so (9, 4) gives 4..9.
            c.range().start = std::min(a, b);
            c.range().end = std::max(a, b);
            return ASErr{kNoErr};
          });
        },
    .GetContents_AsUnicode =
        [](TextRangeRef ref, ASUnicode* text, ASInt32 maxLength, ASInt32* count) {
          return withRange(ref, [&](RangeCtx& c) {
            if (!text || maxLength <= 0) return ASErr{kSPBadParameterError};
            const TextRange& r = c.range();
            // One unit of maxLength is kept for the terminating zero. A range of 10 units with
            // maxLength 5 gives 4 units, and maxLength 1 gives an empty string. Longer text is cut
            // without an error, so a caller that needs it all should size the buffer from GetSize
            // plus one.
            size_t n = std::min(static_cast<size_t>(r.size()), static_cast<size_t>(maxLength - 1));
            std::copy_n(c.story->text().data() + r.start, n, reinterpret_cast<char16_t*>(text));
            text[n] = 0;
            if (count) *count = static_cast<ASInt32>(n);
            return ASErr{kNoErr};
          });
        },
    .GetContents_AsChar =
        [](TextRangeRef ref, char* text, ASInt32 maxLength, ASInt32* count) {
          return withRange(ref, [&](RangeCtx& c) {
            if (!text || maxLength <= 0) return ASErr{kSPBadParameterError};
            const TextRange& r = c.range();
            std::u16string_view s(c.story->text().data() + r.start, static_cast<size_t>(r.size()));
            // Here maxLength and count are in bytes. A CP932 character may take two bytes, so
            // count can be larger than the size of the range; the terminator is again not counted.
            std::string bytes = platformText(s, static_cast<size_t>(maxLength - 1));
            std::copy(bytes.begin(), bytes.end(), text);
            text[bytes.size()] = 0;
            if (count) *count = static_cast<ASInt32>(bytes.size());
            return ASErr{kNoErr};
          });
        },
    .InsertAfter_AsUnicode = [](TextRangeRef ref, const ASUnicode* text,
                                ASInt32 length) { return insert(ref, text, length, true); },
    .InsertBefore_AsUnicode = [](TextRangeRef ref, const ASUnicode* text,
                                 ASInt32 length) { return insert(ref, text, length, false); },
    .Remove =
        [](TextRangeRef ref) {
          return withRange(ref, [&](RangeCtx& c) {
            // The bounds are copied before the store changes the text. Afterwards the range is an
            // empty one where the text began, ready for an insertion in its place.
            TextRange r = c.range();
            c.store->remove(r.story, r.start, r.end);
            c.range() = {r.story, r.start, r.start};
            return ASErr{kNoErr};
          });
        },
    .Select =
        [](TextRangeRef ref, ATEBool8) {
          return withRange(ref, [&](RangeCtx& c) {
            // Selecting is left to whoever owns the store. Without a callback the plug-in is told
            // the call is unimplemented instead of getting a success that did nothing. The flag
            // argument is ignored.
            if (!c.store->onSelect) return ASErr{kSPUnimplementedError};
            c.store->onSelect(TextSelection{frameShowing(*c.store, c.range()), c.range()});
            return ASErr{kNoErr};
          });
        },
    .GetParagraphsIterator =
        [](TextRangeRef ref, ParagraphsIteratorRef* it) {
          return withRange(ref, [&](RangeCtx& c) {
            return hand<ParagraphsIteratorObj>(it, [&] {
              // The list of paragraphs is worked out now, so moving or changing this range later
              // does not alter what the iterator visits.
              return make<ParagraphsIteratorObj>(c.obj->store, paragraphsOf(*c.story, c.range()));
            });
          });
        },
    .GetUniqueCharFeatures =
        [](TextRangeRef ref, CharFeaturesRef* f) {
          return withRange(ref, [&](RangeCtx& c) {
            // Effective features: unset values show up as defaults, so a feature absent from the
            // result is one the characters disagree on.
            return hand<CharFeaturesObj>(
                f, [&] { return make<CharFeaturesObj>(uniqueChars(*c.story, c.range(), true)); });
          });
        },
    .GetUniqueLocalCharFeatures =
        [](TextRangeRef ref, CharFeaturesRef* f) {
          return withRange(ref, [&](RangeCtx& c) {
            // Local features only: a missing feature may be unset in the text or may differ
            // between runs, and the result does not tell which.
            return hand<CharFeaturesObj>(
                f, [&] { return make<CharFeaturesObj>(uniqueChars(*c.story, c.range(), false)); });
          });
        },
    .SetLocalCharFeatures =
        [](TextRangeRef ref, CharFeaturesRef f) {
          return withRange(ref, [&](RangeCtx& c) {
            auto* o = get<CharFeaturesObj>(f);
            // The feature ref is checked before the story is touched, so a bad one leaves the text
            // unchanged.
            if (!o) return ASErr{kSPBadParameterError};
            c.story->setCharFeatures(c.range().start, c.range().end, o->features);
            return ASErr{kNoErr};
          });
        },
    .ReplaceOrAddLocalCharFeatures =
        [](TextRangeRef ref, CharFeaturesRef f) {
          return withRange(ref, [&](RangeCtx& c) {
            auto* o = get<CharFeaturesObj>(f);
            if (!o) return ASErr{kSPBadParameterError};
            c.story->addCharFeatures(c.range().start, c.range().end, o->features);
            return ASErr{kNoErr};
          });
        },
    .GetUniqueParaFeatures =
        [](TextRangeRef ref, ParaFeaturesRef* f) {
          return withRange(ref, [&](RangeCtx& c) {
            return hand<ParaFeaturesObj>(
                f, [&] { return make<ParaFeaturesObj>(uniqueParas(*c.story, c.range(), true)); });
          });
        },
    .GetUniqueLocalParaFeatures =
        [](TextRangeRef ref, ParaFeaturesRef* f) {
          return withRange(ref, [&](RangeCtx& c) {
            return hand<ParaFeaturesObj>(
                f, [&] { return make<ParaFeaturesObj>(uniqueParas(*c.story, c.range(), false)); });
          });
        },
    .SetLocalParaFeatures =
        [](TextRangeRef ref, ParaFeaturesRef f) {
          return withRange(ref, [&](RangeCtx& c) {
            auto* o = get<ParaFeaturesObj>(f);
            if (!o) return ASErr{kSPBadParameterError};
            // The story is given character positions here, not paragraph numbers, as it is for the
            // character features.
            c.story->setParaFeatures(c.range().start, c.range().end, o->features);
            return ASErr{kNoErr};
          });
        },
    .ReplaceOrAddLocalParaFeatures =
        [](TextRangeRef ref, ParaFeaturesRef f) {
          return withRange(ref, [&](RangeCtx& c) {
            auto* o = get<ParaFeaturesObj>(f);
            if (!o) return ASErr{kSPBadParameterError};
            c.story->addParaFeatures(c.range().start, c.range().end, o->features);
            return ASErr{kNoErr};
          });
        },
};

// A fixed list of ranges read by index. Its size can still be asked when the document is gone, but
// Item needs the store to build a range object.
const TextRangesSuite kTextRanges = {
    .AddRef = addRef<RangesObj, TextRangesRef>,
    .Release = release<RangesObj, TextRangesRef>,
    .GetSize =
        [](TextRangesRef ref, ASInt32* size) {
          return guard([&] {
            auto* o = get<RangesObj>(ref);
            if (!o || !size) return ASErr{kSPBadParameterError};
            *size = static_cast<ASInt32>(o->ranges.size());
            return ASErr{kNoErr};
          });
        },
    .Item =
        [](TextRangesRef ref, ASInt32 index, TextRangeRef* range) {
          return guard([&] {
            auto* o = get<RangesObj>(ref);
            if (!o || !range) return ASErr{kSPBadParameterError};
            if (index < 0 || static_cast<size_t>(index) >= o->ranges.size())
              return ASErr{kATEOutOfRangeErr};
            if (!storeOf(o)) return ASErr{kATEDocumentGoneErr};
            *range = toRef<TextRangeRef>(
                make<RangeObj>(o->store, o->ranges[static_cast<size_t>(index)]));
            return ASErr{kNoErr};
          });
        },
};

namespace {

// The story counterpart of withRange. The story is looked up by id on each call, so a deleted
// story gives kATEDocumentGoneErr, the same as a lost store.
template <class Fn>
ASErr withStory(StoryRef ref, Fn&& fn) {
  return guard([&] {
    auto* o = get<StoryObj>(ref);
    if (!o) return ASErr{kSPBadParameterError};
    auto store = storeOf(o);
    Story* s = store ? store->story(o->id) : nullptr;
    if (!s) return ASErr{kATEDocumentGoneErr};
    return fn(*o, *store, *s);
  });
}

}  // namespace

// Calls on a story. Range ends are clamped to the text, while a character or frame index outside
// its bounds is refused with kATEOutOfRangeErr.
const StorySuite kStory = {
    .AddRef = addRef<StoryObj, StoryRef>,
    .Release = release<StoryObj, StoryRef>,
    .GetSize =
        [](StoryRef ref, ASInt32* size) {
          return withStory(ref, [&](StoryObj&, TextStore&, Story& s) {
            if (!size) return ASErr{kSPBadParameterError};
            *size = s.size();
            return ASErr{kNoErr};
          });
        },
    .GetTextRange_Entire =
        [](StoryRef ref, TextRangeRef* range) {
          return withStory(ref, [&](StoryObj& o, TextStore&, Story& s) {
            return hand<RangeObj>(range, [&] {
              return make<RangeObj>(o.store, TextRange{o.id, 0, s.size()});
            });
          });
        },
    .GetTextRange =
        [](StoryRef ref, ASInt32 start, ASInt32 end, TextRangeRef* range) {
          return withStory(ref, [&](StoryObj& o, TextStore&, Story& s) {
            // Both ends are clamped and then ordered, as in SetRange: in a story of 10 units, (12,
            // 4) gives 4..10.
            int32_t a = std::clamp(start, 0, s.size()), b = std::clamp(end, 0, s.size());
            return hand<RangeObj>(range, [&] {
              return make<RangeObj>(o.store, TextRange{o.id, std::min(a, b), std::max(a, b)});
            });
          });
        },
    .GetKern =
        [](StoryRef ref, ASInt32 index, ASInt32* value) {
          return withStory(ref, [&](StoryObj&, TextStore&, Story& s) {
            if (!value) return ASErr{kSPBadParameterError};
            // Kerning belongs to a character, so the index must be below the size, although a
            // range may begin or end at the size itself. An empty story has no valid index.
            if (index < 0 || index >= s.size()) return ASErr{kATEOutOfRangeErr};
            *value = s.kerning(index);
            return ASErr{kNoErr};
          });
        },
    .SetKern =
        [](StoryRef ref, ASInt32 index, ASInt32 value) {
          return withStory(ref, [&](StoryObj&, TextStore&, Story& s) {
            if (index < 0 || index >= s.size()) return ASErr{kATEOutOfRangeErr};
            s.setKerning(index, value);
            return ASErr{kNoErr};
          });
        },
    .GetFrameCount =
        [](StoryRef ref, ASInt32* count) {
          return withStory(ref, [&](StoryObj& o, TextStore& store, Story&) {
            if (!count) return ASErr{kSPBadParameterError};
            *count = static_cast<ASInt32>(store.framesOf(o.id).size());
            return ASErr{kNoErr};
          });
        },
    .GetFrame =
        [](StoryRef ref, ASInt32 index, TextFrameRef* frame) {
          return withStory(ref, [&](StoryObj& o, TextStore& store, Story&) {
            std::vector<FrameId> frames = store.framesOf(o.id);
            if (!frame) return ASErr{kSPBadParameterError};
            // Unlike GetNext on a frame, an index past the last frame is an error here, and *frame
            // is not written.
            if (index < 0 || static_cast<size_t>(index) >= frames.size())
              return ASErr{kATEOutOfRangeErr};
            *frame =
                toRef<TextFrameRef>(make<FrameObj>(o.store, frames[static_cast<size_t>(index)]));
            return ASErr{kNoErr};
          });
        },
};

// A paragraph as found by the iterator. It hands out a fresh range object, so changing that range
// does not change the paragraph's own; open() fits it to the story when it is next used.
const ParagraphSuite kParagraph = {
    .AddRef = addRef<ParagraphObj, ParagraphRef>,
    .Release = release<ParagraphObj, ParagraphRef>,
    .GetTextRange =
        [](ParagraphRef ref, TextRangeRef* range) {
          return guard([&] {
            auto* o = get<ParagraphObj>(ref);
            if (!o || !range) return ASErr{kSPBadParameterError};
            if (!storeOf(o)) return ASErr{kATEDocumentGoneErr};
            *range = toRef<TextRangeRef>(make<RangeObj>(o->store, o->range));
            return ASErr{kNoErr};
          });
        },
};

// Follows the same protocol as the line and run iterators: Next stops one past the last paragraph,
// and Item there returns kATEOutOfRangeErr. The store is not consulted while walking, so a
// document that has gone shows up only when GetTextRange is called on a paragraph.
const ParagraphsIteratorSuite kParagraphsIterator = {
    .Release = release<ParagraphsIteratorObj, ParagraphsIteratorRef>,
    .IsNotDone =
        [](ParagraphsIteratorRef ref, ATEBool8* notDone) {
          return guard([&] {
            auto* o = get<ParagraphsIteratorObj>(ref);
            if (!o || !notDone) return ASErr{kSPBadParameterError};
            *notDone = o->at < o->paragraphs.size();
            return ASErr{kNoErr};
          });
        },
    .Next =
        [](ParagraphsIteratorRef ref) {
          return guard([&] {
            auto* o = get<ParagraphsIteratorObj>(ref);
            if (!o) return ASErr{kSPBadParameterError};
            if (o->at < o->paragraphs.size()) ++o->at;
            return ASErr{kNoErr};
          });
        },
    .Item =
        [](ParagraphsIteratorRef ref, ParagraphRef* p) {
          return guard([&] {
            auto* o = get<ParagraphsIteratorObj>(ref);
            if (!o || !p) return ASErr{kSPBadParameterError};
            if (o->at >= o->paragraphs.size()) return ASErr{kATEOutOfRangeErr};
            *p = toRef<ParagraphRef>(make<ParagraphObj>(o->store, o->paragraphs[o->at]));
            return ASErr{kNoErr};
          });
        },
};

}  // namespace host::text::suites
