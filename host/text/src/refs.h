// The objects behind the suites' Refs. Every object is counted and listed in
// a registry, so that a Ref that was released, or never was one, is refused
// with an error instead of being followed.
#pragma once

#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

#include "host/text/features.h"
#include "host/text/layout.h"
#include "host/text/text_store.h"
#include "varda_sdk/ate_types.h"

namespace host::text::refs {

// Each object type carries one of these as kTag. lookup compares it before get casts, so two types
// sharing a value would let a Ref of one pass as the other.
enum class Tag {
  kRange,
  kRanges,
  kStory,
  kFrame,
  kParagraph,
  kParagraphsIterator,
  kLinesIterator,
  kLine,
  kRunsIterator,
  kRun,
  kArrayRealPoint,
  kArrayGlyphID,
  kArrayReal,
  kCharFeatures,
  kParaFeatures,
  kFont,
  kPaint,
  kKinsoku,
  kKinsokuSet,
  kTextResources
};

// The count starts at 1, which belongs to whoever receives the new object. The destructor is
// virtual because drop deletes through an Obj pointer.
struct Obj {
  explicit Obj(Tag t) : tag(t) {}
  virtual ~Obj() = default;
  Tag tag;
  int32_t count = 1;
};

// The registry of live objects.
void enroll(Obj* o);
// Gives null for a null ref, an address that is not registered, or an object with another tag. It
// does not raise the count.
Obj* lookup(const void* ref, Tag tag);
void retain(Obj* o);
void drop(Obj* o);

// Objects must be created here: one that skips enroll would be refused by lookup, and so by every
// suite function.
template <class T, class... A>
T* make(A&&... args) {
  auto* o = new T(std::forward<A>(args)...);
  enroll(o);
  return o;
}

// The argument converts to Obj* before the cast, so the Ref holds the same address that enroll
// used as its key.
template <class Ref>
Ref toRef(Obj* o) {
  return reinterpret_cast<Ref>(o);
}

// The object of a Ref of type T, or null.
template <class T, class Ref>
T* get(Ref ref) {
  // The cast to T is sound only because lookup has already matched the tag.
  return static_cast<T*>(lookup(reinterpret_cast<const void*>(ref), T::kTag));
}

// Objects that belong to a document's text.
struct InStore : Obj {
  // The weak pointer lets a document's text go away while Refs to it remain; storeOf then yields
  // null.
  InStore(Tag t, std::weak_ptr<TextStore> s) : Obj(t), store(std::move(s)) {}
  std::weak_ptr<TextStore> store;
};

// The store holds the address of live from constructor to destructor, so the object must stay
// where it was allocated.
struct RangeObj : InStore {
  static constexpr Tag kTag = Tag::kRange;
  RangeObj(std::weak_ptr<TextStore> s, const TextRange& r);
  ~RangeObj() override;
  TextStore::LiveRange live;
};

// These ranges are plain values. Unlike RangeObj's live, they are not registered with the store.
struct RangesObj : InStore {
  static constexpr Tag kTag = Tag::kRanges;
  RangesObj(std::weak_ptr<TextStore> s, std::vector<TextRange> r)
      : InStore(kTag, std::move(s)), ranges(std::move(r)) {}
  std::vector<TextRange> ranges;
};

struct StoryObj : InStore {
  static constexpr Tag kTag = Tag::kStory;
  StoryObj(std::weak_ptr<TextStore> s, StoryId i) : InStore(kTag, std::move(s)), id(i) {}
  StoryId id;
};

struct FrameObj : InStore {
  static constexpr Tag kTag = Tag::kFrame;
  FrameObj(std::weak_ptr<TextStore> s, FrameId i) : InStore(kTag, std::move(s)), id(i) {}
  FrameId id;
};

// The range is the one given at construction and is not tracked by the store.
struct ParagraphObj : InStore {
  static constexpr Tag kTag = Tag::kParagraph;
  ParagraphObj(std::weak_ptr<TextStore> s, TextRange r) : InStore(kTag, std::move(s)), range(r) {}
  TextRange range;
};

// Walks a list fixed at construction; at is the index into paragraphs and starts at the first.
struct ParagraphsIteratorObj : InStore {
  static constexpr Tag kTag = Tag::kParagraphsIterator;
  ParagraphsIteratorObj(std::weak_ptr<TextStore> s, std::vector<TextRange> p)
      : InStore(kTag, std::move(s)), paragraphs(std::move(p)) {}
  std::vector<TextRange> paragraphs;
  size_t at = 0;
};

// Holds its own list of lines. items() has the same name as in RunsIteratorObj, so code templated
// on the iterator can walk either.
struct LinesIteratorObj : InStore {
  static constexpr Tag kTag = Tag::kLinesIterator;
  LinesIteratorObj(std::weak_ptr<TextStore> s, StoryId st, std::vector<TextLine> l)
      : InStore(kTag, std::move(s)), story(st), lines(std::move(l)) {}
  StoryId story;
  std::vector<TextLine> lines;
  size_t at = 0;
  const std::vector<TextLine>& items() const { return lines; }
};

struct LineObj : InStore {
  static constexpr Tag kTag = Tag::kLine;
  LineObj(std::weak_ptr<TextStore> s, StoryId st, TextLine l)
      : InStore(kTag, std::move(s)), story(st), line(std::move(l)) {}
  StoryId story;
  TextLine line;
  // The end is exclusive: a line with charStart 10 and charCount 5 covers 10 to 15.
  TextRange textRange() const { return {story, line.charStart, line.charStart + line.charCount}; }
};

struct RunsIteratorObj : InStore {
  static constexpr Tag kTag = Tag::kRunsIterator;
  RunsIteratorObj(std::weak_ptr<TextStore> s, StoryId st, std::vector<GlyphRun> r)
      : InStore(kTag, std::move(s)), story(st), runs(std::move(r)) {}
  StoryId story;
  std::vector<GlyphRun> runs;
  size_t at = 0;
  const std::vector<GlyphRun>& items() const { return runs; }
};

struct RunObj : InStore {
  static constexpr Tag kTag = Tag::kRun;
  RunObj(std::weak_ptr<TextStore> s, StoryId st, GlyphRun r)
      : InStore(kTag, std::move(s)), story(st), run(std::move(r)) {}
  StoryId story;
  GlyphRun run;
  // Computed as for LineObj, with an exclusive end.
  TextRange textRange() const { return {story, run.charStart, run.charStart + run.charCount}; }
};

// The tag is a template parameter, so lookup tells the array kinds apart even where their element
// types might coincide.
template <Tag T, class V>
struct ArrayObj : Obj {
  static constexpr Tag kTag = T;
  explicit ArrayObj(std::vector<V> v) : Obj(T), values(std::move(v)) {}
  std::vector<V> values;
};
using ArrayRealPointObj = ArrayObj<Tag::kArrayRealPoint, ASRealPoint>;
using ArrayGlyphIDObj = ArrayObj<Tag::kArrayGlyphID, ATEGlyphID>;
using ArrayRealObj = ArrayObj<Tag::kArrayReal, ASReal>;

// The member must be called features: the suites' templates for get, set, clear and clone reach it
// by that name here and in ParaFeaturesObj.
struct CharFeaturesObj : Obj {
  static constexpr Tag kTag = Tag::kCharFeatures;
  explicit CharFeaturesObj(CharFeatures f) : Obj(kTag), features(std::move(f)) {}
  CharFeatures features;
};

struct ParaFeaturesObj : Obj {
  static constexpr Tag kTag = Tag::kParaFeatures;
  explicit ParaFeaturesObj(ParaFeatures f) : Obj(kTag), features(std::move(f)) {}
  ParaFeatures features;
};

struct FontObj : Obj {
  static constexpr Tag kTag = Tag::kFont;
  explicit FontObj(std::string n) : Obj(kTag), name(std::move(n)) {}
  std::string name;  // PostScript name
};

struct PaintObj : Obj {
  static constexpr Tag kTag = Tag::kPaint;
  explicit PaintObj(host::Color c) : Obj(kTag), color(std::move(c)) {}
  host::Color color;
};

struct KinsokuObj : Obj {
  static constexpr Tag kTag = Tag::kKinsoku;
  explicit KinsokuObj(std::string n) : Obj(kTag), name(std::move(n)) {}
  std::string name;
};

// Carries no data. Its Ref only proves a valid handle, and the suite reads the sets from
// applicationKinsokuSets().
struct KinsokuSetObj : Obj {
  static constexpr Tag kTag = Tag::kKinsokuSet;
  KinsokuSetObj() : Obj(kTag) {}
};

struct TextResourcesObj : Obj {
  static constexpr Tag kTag = Tag::kTextResources;
  TextResourcesObj() : Obj(kTag) {}
};

// Runs a suite function's body: exceptions become error codes, so that none
// crosses the C boundary.
template <class Fn>
ASErr guard(Fn&& fn) noexcept {
  // Running out of memory is told apart from other failures, which all come back as a bad
  // parameter.
  try {
    return fn();
  } catch (const std::bad_alloc&) {
    return kSPOutOfMemoryError;
  } catch (...) {
    return kSPBadParameterError;
  }
}

// Store of an object, locked; null when the document is gone.
inline std::shared_ptr<TextStore> storeOf(const InStore* o) {
  return o->store.lock();
}

// Release and AddRef for any object type.
template <class T, class Ref>
ASErr addRef(Ref ref) {
  return guard([&] {
    T* o = get<T>(ref);
    if (!o) return ASErr{kSPBadParameterError};
    retain(o);
    return ASErr{kNoErr};
  });
}

template <class T, class Ref>
ASErr release(Ref ref) {
  return guard([&] {
    T* o = get<T>(ref);
    if (!o) return ASErr{kSPBadParameterError};
    // This may delete the object, so o must not be touched afterwards.
    drop(o);
    return ASErr{kNoErr};
  });
}

}  // namespace host::text::refs
