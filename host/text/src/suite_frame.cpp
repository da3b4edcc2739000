// Text frames, their laid-out lines and glyph runs, and the arrays these
// hand out.
#include <algorithm>

#include "refs.h"
#include "suite_tables.h"

namespace host::text::suites {
namespace {

using namespace refs;

// Shared entry for the frame calls: resolves the ref, then its store, then checks that the store
// still has the frame, and only then runs fn. A ref that does not resolve gives
// kSPBadParameterError, while a lost store or a deleted frame gives kATEDocumentGoneErr. The local
// store is held until fn returns, so fn may use both references freely but must not keep them. fn
// has to return ASErr, because each return in the guarded lambda must deduce to the same type.
template <class Fn>
ASErr withFrame(TextFrameRef ref, Fn&& fn) {
  return guard([&] {
    auto* o = get<FrameObj>(ref);
    if (!o) return ASErr{kSPBadParameterError};
    auto store = storeOf(o);
    if (!store || !store->hasFrame(o->id)) return ASErr{kATEDocumentGoneErr};
    return fn(*o, *store);
  });
}

// Steps along the frames of one story, with step 1 for the next frame and -1 for the previous.
// Running off either end is not an error: the caller gets a null ref and kNoErr, so a plug-in can
// walk the chain until it sees null.
ASErr neighbour(TextFrameRef ref, TextFrameRef* out, int step) {
  return withFrame(ref, [&](FrameObj& o, TextStore& store) {
    if (!out) return ASErr{kSPBadParameterError};
    std::vector<FrameId> frames = store.framesOf(store.storyOf(o.id));
    // This relies on frameIndex counting in the same order as framesOf. With three frames, the
    // last has index 2, so a step of 1 gives 3 and leaves the null in place; the first with step
    // -1 gives -1.
    int32_t i = store.frameIndex(o.id) + step;
    *out = nullptr;
    // The sign is tested before the cast, since -1 as a size_t would be a huge index.
    if (i >= 0 && static_cast<size_t>(i) < frames.size())
      *out = toRef<TextFrameRef>(make<FrameObj>(o.store, frames[static_cast<size_t>(i)]));
    return ASErr{kNoErr};
  });
}

// IsNotDone, Next and Item of an iterator over a vector.
template <class It, class Ref>
ASErr notDone(Ref ref, ATEBool8* out) {
  return guard([&] {
    auto* o = get<It>(ref);
    if (!o || !out) return ASErr{kSPBadParameterError};
    *out = o->at < o->items().size();
    return ASErr{kNoErr};
  });
}

// Advances by one but stops at the end position, one past the last item. Calling it again there
// changes nothing and still returns kNoErr, so a loop must watch IsNotDone or the error from Item
// to know when to stop.
template <class It, class Ref>
ASErr next(Ref ref) {
  return guard([&] {
    auto* o = get<It>(ref);
    if (!o) return ASErr{kSPBadParameterError};
    if (o->at < o->items().size()) ++o->at;
    return ASErr{kNoErr};
  });
}

// Size of an array object. V does not appear in the parameters and cannot be deduced, so the
// tables below spell out all three template arguments.
template <class Array, class Ref, class V>
ASErr arraySize(Ref ref, ASInt32* size) {
  return guard([&] {
    auto* o = get<Array>(ref);
    if (!o || !size) return ASErr{kSPBadParameterError};
    *size = static_cast<ASInt32>(o->values.size());
    return ASErr{kNoErr};
  });
}

// Copies one element out by its zero-based index. On an error *value is left as it was, so callers
// must check the result before reading it.
template <class Array, class Ref, class V>
ASErr arrayItem(Ref ref, ASInt32 index, V* value) {
  return guard([&] {
    auto* o = get<Array>(ref);
    if (!o || !value) return ASErr{kSPBadParameterError};
    // An array of 3 accepts 0 to 2; index 3, a negative index, or any index into an empty array
    // gives kATEOutOfRangeErr.
    if (index < 0 || static_cast<size_t>(index) >= o->values.size())
      return ASErr{kATEOutOfRangeErr};
    *value = o->values[static_cast<size_t>(index)];
    return ASErr{kNoErr};
  });
}

// Makes a new range object for the text a line or a glyph run covers. T must offer textRange() and
// a store member.
template <class T, class Ref>
ASErr rangeOf(Ref ref, TextRangeRef* range) {
  return guard([&] {
    auto* o = get<T>(ref);
    if (!o || !range) return ASErr{kSPBadParameterError};
    // The line or run may outlive its document, but a range is useless without a store, so the
    // lost document is reported here rather than at the first use of the range.
    if (!storeOf(o)) return ASErr{kATEDocumentGoneErr};
    *range = toRef<TextRangeRef>(make<RangeObj>(o->store, o->textRange()));
    return ASErr{kNoErr};
  });
}

}  // namespace

// Calls on a text frame. Apart from AddRef and Release they go through withFrame, directly or by
// way of neighbour, so a frame deleted after the ref was handed out is reported and not read. Kind
// and orientation are cast straight from the store's values, so the store's enums must keep the
// same numbering as the suite's.
const TextFrameSuite kTextFrame = {
    .AddRef = addRef<FrameObj, TextFrameRef>,
    .Release = release<FrameObj, TextFrameRef>,
    .GetType =
        [](TextFrameRef ref, ATETextFrameType* type) {
          return withFrame(ref, [&](FrameObj& o, TextStore& store) {
            if (!type) return ASErr{kSPBadParameterError};
            *type = static_cast<ATETextFrameType>(store.frame(o.id)->kind);
            return ASErr{kNoErr};
          });
        },
    .GetLineOrientation =
        [](TextFrameRef ref, LineOrientation* orientation) {
          return withFrame(ref, [&](FrameObj& o, TextStore& store) {
            if (!orientation) return ASErr{kSPBadParameterError};
            *orientation = static_cast<LineOrientation>(store.frame(o.id)->orientation);
            return ASErr{kNoErr};
          });
        },
    .GetTextRange =
        [](TextFrameRef ref, TextRangeRef* range) {
          return withFrame(ref, [&](FrameObj& o, TextStore& store) {
            if (!range) return ASErr{kSPBadParameterError};
            *range = toRef<TextRangeRef>(make<RangeObj>(o.store, store.frameRange(o.id)));
            return ASErr{kNoErr};
          });
        },
    .GetStory =
        [](TextFrameRef ref, StoryRef* story) {
          return withFrame(ref, [&](FrameObj& o, TextStore& store) {
            if (!story) return ASErr{kSPBadParameterError};
            *story = toRef<StoryRef>(make<StoryObj>(o.store, store.storyOf(o.id)));
            return ASErr{kNoErr};
          });
        },
    .IsLinked =
        [](TextFrameRef ref, ATEBool8* linked) {
          // A frame counts as linked when its story runs through more than one frame, so the first
          // and last of a chain are linked too.
          return withFrame(ref, [&](FrameObj& o, TextStore& store) {
            if (!linked) return ASErr{kSPBadParameterError};
            *linked = store.framesOf(store.storyOf(o.id)).size() > 1;
            return ASErr{kNoErr};
          });
        },
    .GetNext = [](TextFrameRef ref, TextFrameRef* next) { return neighbour(ref, next, 1); },
    .GetPrev = [](TextFrameRef ref, TextFrameRef* prev) { return neighbour(ref, prev, -1); },
    .GetTextLinesIterator =
        [](TextFrameRef ref, TextLinesIteratorRef* lines) {
          return withFrame(ref, [&](FrameObj& o, TextStore& store) {
            if (!lines) return ASErr{kSPBadParameterError};
            // The iterator is built from the lines of the layout as it stands at this call,
            // together with the story id that the lines need for their text ranges.
            const FrameLayout* l = store.layout(o.id);
            *lines = toRef<TextLinesIteratorRef>(
                make<LinesIteratorObj>(o.store, store.storyOf(o.id), l->lines));
            return ASErr{kNoErr};
          });
        },
};

// Walks the lines given by GetTextLinesIterator. Moving and testing use the iterator's own
// position and list, without asking the store.
const TextLinesIteratorSuite kTextLinesIterator = {
    .Release = release<LinesIteratorObj, TextLinesIteratorRef>,
    .IsNotDone = notDone<LinesIteratorObj, TextLinesIteratorRef>,
    .Next = next<LinesIteratorObj, TextLinesIteratorRef>,
    .Item =
        [](TextLinesIteratorRef ref, TextLineRef* line) {
          return guard([&] {
            auto* o = get<LinesIteratorObj>(ref);
            if (!o || !line) return ASErr{kSPBadParameterError};
            // At the end there is no line to give, so Item fails here, and an iterator over a
            // frame without lines fails on the first call.
            if (o->at >= o->lines.size()) return ASErr{kATEOutOfRangeErr};
            *line = toRef<TextLineRef>(make<LineObj>(o->store, o->story, o->lines[o->at]));
            return ASErr{kNoErr};
          });
        },
};

// A laid-out line. Its runs come from the line record itself, so asking for them does not need the
// document; asking for the text range does, through rangeOf.
const TextLineSuite kTextLine = {
    .AddRef = addRef<LineObj, TextLineRef>,
    .Release = release<LineObj, TextLineRef>,
    .GetGlyphRunsIterator =
        [](TextLineRef ref, GlyphRunsIteratorRef* runs) {
          return guard([&] {
            auto* o = get<LineObj>(ref);
            if (!o || !runs) return ASErr{kSPBadParameterError};
            *runs = toRef<GlyphRunsIteratorRef>(
                make<RunsIteratorObj>(o->store, o->story, o->line.runs));
            return ASErr{kNoErr};
          });
        },
    .GetTextRange = rangeOf<LineObj, TextLineRef>,
};

// Same protocol as the line iterator, one level down: test IsNotDone, take Item, then call Next.
// Item does not advance, so calling it twice gives two refs to the same run.
const GlyphRunsIteratorSuite kGlyphRunsIterator = {
    .Release = release<RunsIteratorObj, GlyphRunsIteratorRef>,
    .IsNotDone = notDone<RunsIteratorObj, GlyphRunsIteratorRef>,
    .Next = next<RunsIteratorObj, GlyphRunsIteratorRef>,
    .Item =
        [](GlyphRunsIteratorRef ref, GlyphRunRef* run) {
          return guard([&] {
            auto* o = get<RunsIteratorObj>(ref);
            if (!o || !run) return ASErr{kSPBadParameterError};
            if (o->at >= o->runs.size()) return ASErr{kATEOutOfRangeErr};
            *run = toRef<GlyphRunRef>(make<RunObj>(o->store, o->story, o->runs[o->at]));
            return ASErr{kNoErr};
          });
        },
};

// A glyph run. Counts, origins, glyph ids and features are read from the run record kept in the
// object; GetTextRange is the one query that looks for the store.
const GlyphRunSuite kGlyphRun = {
    .AddRef = addRef<RunObj, GlyphRunRef>,
    .Release = release<RunObj, GlyphRunRef>,
    .GetCharacterCount =
        [](GlyphRunRef ref, ASInt32* count) {
          return guard([&] {
            auto* o = get<RunObj>(ref);
            if (!o || !count) return ASErr{kSPBadParameterError};
            *count = o->run.charCount;
            return ASErr{kNoErr};
          });
        },
    .GetSize =
        [](GlyphRunRef ref, ASInt32* count) {
          // Counts glyphs, not characters. The two can differ, for instance when a ligature draws
          // two characters with one glyph, so this must not be used to step through the story
          // text.
          return guard([&] {
            auto* o = get<RunObj>(ref);
            if (!o || !count) return ASErr{kSPBadParameterError};
            *count = static_cast<ASInt32>(o->run.glyphs.size());
            return ASErr{kNoErr};
          });
        },
    .GetOrigins =
        [](GlyphRunRef ref, ArrayRealPointRef* origins) {
          return guard([&] {
            auto* o = get<RunObj>(ref);
            if (!o || !origins) return ASErr{kSPBadParameterError};
            // The points are rebuilt one by one as ASRealPoint in a new array, in the order of the
            // run's origins, so the result is independent of the run.
            std::vector<ASRealPoint> points;
            points.reserve(o->run.origins.size());
            for (const auto& p : o->run.origins) points.push_back({p.h, p.v});
            *origins = toRef<ArrayRealPointRef>(make<ArrayRealPointObj>(std::move(points)));
            return ASErr{kNoErr};
          });
        },
    .GetGlyphIDs =
        [](GlyphRunRef ref, ArrayGlyphIDRef* glyphs) {
          return guard([&] {
            auto* o = get<RunObj>(ref);
            if (!o || !glyphs) return ASErr{kSPBadParameterError};
            *glyphs = toRef<ArrayGlyphIDRef>(make<ArrayGlyphIDObj>(
                std::vector<ATEGlyphID>(o->run.glyphs.begin(), o->run.glyphs.end())));
            return ASErr{kNoErr};
          });
        },
    .GetTextRange = rangeOf<RunObj, GlyphRunRef>,
    .GetCharFeatures =
        [](GlyphRunRef ref, CharFeaturesRef* features) {
          return guard([&] {
            auto* o = get<RunObj>(ref);
            if (!o || !features) return ASErr{kSPBadParameterError};
            *features = toRef<CharFeaturesRef>(make<CharFeaturesObj>(o->run.features));
            return ASErr{kNoErr};
          });
        },
};

// The array behind GetOrigins. Items are read by index and there is no call to change them.
const ArrayRealPointSuite kArrayRealPoint = {
    .AddRef = addRef<ArrayRealPointObj, ArrayRealPointRef>,
    .Release = release<ArrayRealPointObj, ArrayRealPointRef>,
    .GetSize = arraySize<ArrayRealPointObj, ArrayRealPointRef, ASRealPoint>,
    .Item = arrayItem<ArrayRealPointObj, ArrayRealPointRef, ASRealPoint>,
};

// The array behind GetGlyphIDs, with the same rules as the point array.
const ArrayGlyphIDSuite kArrayGlyphID = {
    .AddRef = addRef<ArrayGlyphIDObj, ArrayGlyphIDRef>,
    .Release = release<ArrayGlyphIDObj, ArrayGlyphIDRef>,
    .GetSize = arraySize<ArrayGlyphIDObj, ArrayGlyphIDRef, ATEGlyphID>,
    .Item = arrayItem<ArrayGlyphIDObj, ArrayGlyphIDRef, ATEGlyphID>,
};

// An array of reals that a plug-in can fill itself. Create copies the values, so the caller may
// free or reuse its buffer as soon as the call returns.
const ArrayRealSuite kArrayReal = {
    .Create =
        [](const ASReal* values, ASInt32 count, ArrayRealRef* array) {
          return guard([&] {
            // A null values pointer is accepted only with a count of 0, which makes an empty
            // array. A negative count is refused before it reaches the pointer arithmetic below.
            if (!array || count < 0 || (count > 0 && !values)) return ASErr{kSPBadParameterError};
            *array = toRef<ArrayRealRef>(
                make<ArrayRealObj>(std::vector<ASReal>(values, values + count)));
            return ASErr{kNoErr};
          });
        },
    .AddRef = addRef<ArrayRealObj, ArrayRealRef>,
    .Release = release<ArrayRealObj, ArrayRealRef>,
    .GetSize = arraySize<ArrayRealObj, ArrayRealRef, ASReal>,
    .Item = arrayItem<ArrayRealObj, ArrayRealRef, ASReal>,
};

}  // namespace host::text::suites
