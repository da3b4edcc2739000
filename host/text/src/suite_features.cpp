// Character and paragraph features, fonts, paints and kinsoku sets.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <type_traits>

#include "host/text/fonts.h"
#include "host/text/kinsoku.h"
#include "refs.h"
#include "suite_tables.h"

namespace host::text::suites {
namespace {

using namespace refs;

// Feature values to the C values of the suites and back. A value from the
// caller that is out of range or not a number is refused.
void toC(float v, ASReal* o) {
  *o = v;
}
void toC(bool v, ATEBool8* o) {
  *o = v ? 1 : 0;
}
void toC(int32_t v, ASInt32* o) {
  *o = v;
}
// The target's type picks the overload; the constraint keeps this template to enums, so numbers
// and bools take the overloads above.
template <class E>
requires std::is_enum_v<E>
void toC(E v, ASInt32* o) {
  *o = static_cast<ASInt32>(v);
}
// Creates a new object at each call with a count of 1. The caller of the suite's getter owns it
// and must release it; the same holds for paints and arrays below.
void toC(const std::string& name, FontRef* o) {
  *o = toRef<FontRef>(make<FontObj>(name));
}
void toC(const host::Color& c, ApplicationPaintRef* o) {
  *o = toRef<ApplicationPaintRef>(make<PaintObj>(c));
}
void toC(const std::vector<float>& v, ArrayRealRef* o) {
  *o = toRef<ArrayRealRef>(make<ArrayRealObj>(v));
}

// Refuses NaN and both infinities, before anything is written to the output.
bool fromC(ASReal v, float* o) {
  if (!std::isfinite(v)) return false;
  *o = v;
  return true;
}
// Any nonzero byte counts as true, and toC gives it back as 1.
bool fromC(ATEBool8 v, bool* o) {
  *o = v != 0;
  return true;
}
bool fromC(ASInt32 v, int32_t* o) {
  *o = v;
  return true;
}
template <class E>
requires std::is_enum_v<E>
bool fromC(ASInt32 v, E* o) {
  // Every enum of the features counts from 0; Justification has 7 values,
  // the others 3.
  ASInt32 count = std::is_same_v<E, Justification> ? 7 : 3;
  // Justification thus accepts 0 to 6 and the others 0 to 2. An enum with another number of values
  // would need its own count above.
  if (v < 0 || v >= count) return false;
  *o = static_cast<E>(v);
  return true;
}
// Copies the name out, so the feature does not depend on the Ref living on. A null, released or
// wrong-typed Ref is refused by get.
bool fromC(FontRef r, std::string* o) {
  auto* f = get<FontObj>(r);
  if (!f) return false;
  *o = f->name;
  return true;
}
bool fromC(ApplicationPaintRef r, host::Color* o) {
  auto* p = get<PaintObj>(r);
  if (!p) return false;
  *o = p->color;
  return true;
}
bool fromC(ArrayRealRef r, std::vector<float>* o) {
  auto* a = get<ArrayRealObj>(r);
  if (!a) return false;
  // One value that is not finite refuses the whole array, and the output is assigned only after
  // all have been checked.
  for (float v : a->values) {
    if (!std::isfinite(v)) return false;
  }
  *o = a->values;
  return true;
}

template <class Obj, class Ref, class F, class M, class C>
ASErr getF(Ref ref, ATEBool8* assigned, C* value, std::optional<M> F::*member) {
  // Reads the feature through a pointer to member, so one body serves every feature. An unassigned
  // feature succeeds with assigned set to 0.
  return guard([&] {
    auto* o = get<Obj>(ref);
    if (!o || !assigned || !value) return ASErr{kSPBadParameterError};
    const std::optional<M>& v = o->features.*member;
    // A Ref output is nulled first, so the caller never finds a stale Ref in it when the feature
    // is unassigned. For plain numbers the output is left as it was in that case.
    if constexpr (std::is_pointer_v<C>) *value = nullptr;
    *assigned = v.has_value() ? 1 : 0;
    if (v) toC(*v, value);
    return ASErr{kNoErr};
  });
}

template <class Obj, class Ref, class F, class M, class C>
ASErr setF(Ref ref, C value, std::optional<M> F::*member) {
  return guard([&] {
    auto* o = get<Obj>(ref);
    // The value is converted into a temporary whose type comes from the member and so picks the
    // fromC overload. A refused value leaves the old feature in place.
    M v{};
    if (!o || !fromC(value, &v)) return ASErr{kSPBadParameterError};
    o->features.*member = std::move(v);
    return ASErr{kNoErr};
  });
}

// Makes the feature unassigned, which is not the same as setting it to zero or false: a getter
// then reports assigned as 0.
template <class Obj, class Ref, class F, class M>
ASErr clearF(Ref ref, std::optional<M> F::*member) {
  return guard([&] {
    auto* o = get<Obj>(ref);
    if (!o) return ASErr{kSPBadParameterError};
    (o->features.*member).reset();
    return ASErr{kNoErr};
  });
}

// The new object starts from a value-initialized Value and a count of 1, which the caller
// releases.
template <class Obj, class Ref, class Value>
ASErr initialize(Ref* out) {
  return guard([&] {
    if (!out) return ASErr{kSPBadParameterError};
    *out = toRef<Ref>(make<Obj>(Value{}));
    return ASErr{kNoErr};
  });
}

// The features are copied into a new object with its own count, so later changes to either do not
// show in the other.
template <class Obj, class Ref>
ASErr clone(Ref ref, Ref* out) {
  return guard([&] {
    auto* o = get<Obj>(ref);
    if (!o || !out) return ASErr{kSPBadParameterError};
    *out = toRef<Ref>(make<Obj>(o->features));
    return ASErr{kNoErr};
  });
}

// The paragraph's kinsoku travels as a Ref: null for none.
ASErr getKinsoku(ParaFeaturesRef ref, ATEBool8* assigned, KinsokuRef* value) {
  // Three states come out: unassigned gives assigned 0 and null, an assigned empty name gives 1
  // and null, and a real name gives 1 and a new Ref. Callers must therefore look at assigned to
  // tell "none" from "not set".
  return guard([&] {
    auto* o = get<ParaFeaturesObj>(ref);
    if (!o || !assigned || !value) return ASErr{kSPBadParameterError};
    *value = nullptr;
    *assigned = o->features.kinsoku.has_value() ? 1 : 0;
    if (o->features.kinsoku && !o->features.kinsoku->empty())
      *value = toRef<KinsokuRef>(make<KinsokuObj>(*o->features.kinsoku));
    return ASErr{kNoErr};
  });
}

// Unlike the other Ref features, null is a valid value here and means no kinsoku. A Ref that is
// not null but fails the lookup is still refused.
ASErr setKinsoku(ParaFeaturesRef ref, KinsokuRef value) {
  return guard([&] {
    auto* o = get<ParaFeaturesObj>(ref);
    if (!o) return ASErr{kSPBadParameterError};
    if (!value) {
      // The empty string is the assigned form of "none"; ClearKinsoku is what makes the feature
      // unassigned.
      o->features.kinsoku = std::string();
      return ASErr{kNoErr};
    }
    auto* k = get<KinsokuObj>(value);
    if (!k) return ASErr{kSPBadParameterError};
    o->features.kinsoku = k->name;
    return ASErr{kNoErr};
  });
}

}  // namespace

// Each feature fills its Get, Set and Clear slots.
#define VARDA_FEATURE(Obj, Ref, F, Name, member, C)                                     \
  .Get##Name = [](Ref r, ATEBool8* a, C* v) { return getF<Obj>(r, a, v, &F::member); }, \
  .Set##Name = [](Ref r, C v) { return setF<Obj>(r, v, &F::member); },                  \
  .Clear##Name = [](Ref r) -> ASErr { return clearF<Obj>(r, &F::member); }
// For example VARDA_CHAR(Tracking, tracking, ASInt32) fills GetTracking, SetTracking and
// ClearTracking, all working on CharFeatures::tracking.
#define VARDA_CHAR(Name, member, C) \
  VARDA_FEATURE(CharFeaturesObj, CharFeaturesRef, CharFeatures, Name, member, C)
#define VARDA_PARA(Name, member, C) \
  VARDA_FEATURE(ParaFeaturesObj, ParaFeaturesRef, ParaFeatures, Name, member, C)

// The last argument of each row is the C type, which selects the toC overload. Designated
// initializers must follow the order in which the suite declares its slots, so rows cannot be
// moved freely.
const CharFeaturesSuite kCharFeatures = {
    .Initialize = initialize<CharFeaturesObj, CharFeaturesRef, CharFeatures>,
    .Clone = clone<CharFeaturesObj, CharFeaturesRef>,
    .AddRef = addRef<CharFeaturesObj, CharFeaturesRef>,
    .Release = release<CharFeaturesObj, CharFeaturesRef>,
    VARDA_CHAR(Font, font, FontRef),
    VARDA_CHAR(FontSize, fontSize, ASReal),
    VARDA_CHAR(HorizontalScale, horizontalScale, ASReal),
    VARDA_CHAR(VerticalScale, verticalScale, ASReal),
    VARDA_CHAR(AutoLeading, autoLeading, ATEBool8),
    VARDA_CHAR(Leading, leading, ASReal),
    VARDA_CHAR(Tracking, tracking, ASInt32),
    VARDA_CHAR(BaselineShift, baselineShift, ASReal),
    VARDA_CHAR(LeftAki, leftAki, ASReal),
    VARDA_CHAR(RightAki, rightAki, ASReal),
    VARDA_CHAR(Fill, fill, ATEBool8),
    VARDA_CHAR(FillColor, fillColor, ApplicationPaintRef),
    VARDA_CHAR(FillOverPrint, fillOverprint, ATEBool8),
    VARDA_CHAR(Stroke, stroke, ATEBool8),
    VARDA_CHAR(StrokeColor, strokeColor, ApplicationPaintRef),
    VARDA_CHAR(StrokeOverPrint, strokeOverprint, ATEBool8),
    VARDA_CHAR(LineCap, lineCap, LineCapType),
    VARDA_CHAR(LineJoin, lineJoin, LineJoinType),
    VARDA_CHAR(LineWidth, strokeWidth, ASReal),
    VARDA_CHAR(MiterLimit, miterLimit, ASReal),
    VARDA_CHAR(LineDashOffset, dashOffset, ASReal),
    VARDA_CHAR(LineDashArray, dashArray, ArrayRealRef),
};

// Built like the character table, except that kinsoku is written out by hand: it is stored as a
// string, and the string overloads of toC and fromC deal in font Refs.
const ParaFeaturesSuite kParaFeatures = {
    .Initialize = initialize<ParaFeaturesObj, ParaFeaturesRef, ParaFeatures>,
    .Clone = clone<ParaFeaturesObj, ParaFeaturesRef>,
    .AddRef = addRef<ParaFeaturesObj, ParaFeaturesRef>,
    .Release = release<ParaFeaturesObj, ParaFeaturesRef>,
    VARDA_PARA(Justification, justification, ParagraphJustification),
    VARDA_PARA(FirstLineIndent, firstLineIndent, ASReal),
    VARDA_PARA(StartIndent, startIndent, ASReal),
    VARDA_PARA(EndIndent, endIndent, ASReal),
    VARDA_PARA(DesiredWordSpacing, wordSpacingDesired, ASReal),
    VARDA_PARA(MaxWordSpacing, wordSpacingMax, ASReal),
    VARDA_PARA(MinWordSpacing, wordSpacingMin, ASReal),
    VARDA_PARA(DesiredLetterSpacing, letterSpacingDesired, ASReal),
    VARDA_PARA(MaxLetterSpacing, letterSpacingMax, ASReal),
    VARDA_PARA(MinLetterSpacing, letterSpacingMin, ASReal),
    VARDA_PARA(AutoHyphenate, autoHyphenate, ATEBool8),
    VARDA_PARA(PreHyphen, preHyphenSize, ASInt32),
    VARDA_PARA(PostHyphen, postHyphenSize, ASInt32),
    VARDA_PARA(ConsecutiveHyphenLimit, consecutiveHyphenLimit, ASInt32),
    VARDA_PARA(AutoLeadingPercentage, autoLeadingPercentage, ASReal),
    VARDA_PARA(BurasagariType, burasagariType, ::BurasagariType),
    .GetKinsoku = getKinsoku,
    .SetKinsoku = setKinsoku,
    .ClearKinsoku = [](ParaFeaturesRef r) -> ASErr {
      // Clearing needs no conversion, so the common template serves here too.
      return clearF<ParaFeaturesObj>(r, &ParaFeatures::kinsoku);
    },
    VARDA_PARA(KurikaeshiMojiShori, kurikaeshiMojiShori, ATEBool8),
    VARDA_PARA(BunriKinshi, bunriKinshi, ATEBool8),
};

#undef VARDA_CHAR
#undef VARDA_PARA
#undef VARDA_FEATURE

// There are no Initialize or Clone slots; font Refs come from a feature's getter or from
// FontFromFontKey.
const FontSuite kFont = {
    .AddRef = addRef<FontObj, FontRef>,
    .Release = release<FontObj, FontRef>,
    .IsEqual =
        [](FontRef a, FontRef b, ATEBool8* equal) {
          return guard([&] {
            // Fonts are compared by name, since each getter call makes a new object and two Refs
            // to one font usually differ as pointers.
            auto *x = get<FontObj>(a), *y = get<FontObj>(b);
            if (!x || !y || !equal) return ASErr{kSPBadParameterError};
            *equal = x->name == y->name;
            return ASErr{kNoErr};
          });
        },
};

namespace {

const FontList& fontList() {
  return FontList::installed();
}

// Fonts that documents name but that are not installed. They get keys after
// the list's, so that a frame's font can be read back by name; the layout
// sets their text in the default font.
struct Unlisted {
  std::mutex mutex;
  // A name's position is part of its key, so names may only be added at the end. Removing or
  // reordering them would make keys already handed out mean other fonts.
  std::vector<std::string> names;
};

Unlisted& unlisted() {
  static Unlisted u;
  return u;
}

// A font key is the font's index plus one (unlisted fonts after the list):
// never null, never followed as a pointer.
AIFontKey keyOf(int32_t index) {
  // Index 0 becomes key 1, which leaves 0 free to mean no font.
  return reinterpret_cast<AIFontKey>(static_cast<uintptr_t>(index) + 1);
}

// Gives every name a key, adding it to the unlisted names if it is new. With 100 fonts in the
// list, the first unlisted name has index 100 and key 101.
AIFontKey keyOfName(const std::string& name) {
  int32_t i = fontList().find(name);
  if (i >= 0) return keyOf(i);
  Unlisted& u = unlisted();
  // Held over both search and insertion, so two threads cannot add the same name twice.
  std::lock_guard<std::mutex> lock(u.mutex);
  auto it = std::find(u.names.begin(), u.names.end(), name);
  // Insertion may move the vector's storage, so the iterator is replaced by the one returned
  // before the position is computed from it.
  if (it == u.names.end()) it = u.names.insert(u.names.end(), name);
  return keyOf(fontList().size() + static_cast<int32_t>(it - u.names.begin()));
}

// The font behind a key: its index in the list (the default font for an
// unlisted one) and its information.
bool fontOf(AIFontKey key, int32_t* index, FontInfo* info) {
  // Reverses keyOf. With 100 listed fonts, keys 1 to 100 are indices 0 to 99, and key 101 is the
  // first unlisted name. Null and keys past the last name are refused.
  auto v = reinterpret_cast<uintptr_t>(key);
  auto listed = static_cast<uintptr_t>(fontList().size());
  if (v == 0) return false;
  if (v <= listed) {
    *index = static_cast<int32_t>(v - 1);
    *info = fontList().at(*index);
    return true;
  }
  Unlisted& u = unlisted();
  std::lock_guard<std::mutex> lock(u.mutex);
  if (v - listed > u.names.size()) return false;
  // A reference into the vector, good only while the lock is held, because another thread's
  // insertion could move the strings.
  const std::string& name = u.names[v - listed - 1];
  *index = fontList().defaultFont();
  *info = FontInfo{};
  info->postScriptName = name;
  // With no font file to ask, the name is cut at its first hyphen: "Foo-Bold" gives family "Foo"
  // and style "Bold". Without a hyphen the whole name is the family and the style is empty.
  size_t dash = name.find('-');
  info->family = name.substr(0, dash);
  info->style = dash == std::string::npos ? std::string() : name.substr(dash + 1);
  return true;
}

// Copies at most max - 1 bytes and a 0, never half a UTF-8 character.
ASErr copyName(const std::string& name, char* out, ASInt16 max) {
  if (!out || max <= 0) return kSPBadParameterError;
  // One byte is kept for the final 0. For "aé", three bytes in UTF-8, and max 3, n starts at 2,
  // inside the é, and steps back to 1, leaving "a".
  size_t n = std::min(name.size(), static_cast<size_t>(max - 1));
  while (n > 0 && n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
  name.copy(out, n);
  out[n] = 0;
  return kNoErr;
}

// Common frame of the functions that take a key: an unknown key is refused before fn runs, and
// fn's exceptions are turned into error codes. For an unlisted font, fn gets the default font's
// index but the unlisted name.
template <class Fn>
ASErr withFont(AIFontKey key, Fn&& fn) {
  return guard([&] {
    int32_t i = -1;
    FontInfo info;
    if (!fontOf(key, &i, &info)) return ASErr{kSPBadParameterError};
    return fn(i, info);
  });
}

}  // namespace

const AIFontSuite kAIFont = {
    .CountFonts =
        [](ASInt32* count) {
          return guard([&] {
            if (!count) return ASErr{kSPBadParameterError};
            *count = fontList().size();
            return ASErr{kNoErr};
          });
        },
    .IndexFontList =
        [](ASInt32 index, AIFontKey* font) {
          return guard([&] {
            if (!font) return ASErr{kSPBadParameterError};
            // A bad index has an error code of its own, unlike a null pointer. Only installed
            // fonts can be reached by index.
            if (index < 0 || index >= fontList().size()) return ASErr{kATEOutOfRangeErr};
            *font = keyOf(index);
            return ASErr{kNoErr};
          });
        },
    .GetPostScriptFontName =
        [](AIFontKey key, char* name, ASInt16 max) {
          // No check of name or max is needed here, as copyName refuses a null buffer or a size
          // below 1.
          return withFont(key, [&](int32_t, const FontInfo& f) {
            return copyName(f.postScriptName, name, max);
          });
        },
    .GetFontFamilyName =
        [](AIFontKey key, char* name, ASInt16 max) {
          return withFont(
              key, [&](int32_t, const FontInfo& f) { return copyName(f.family, name, max); });
        },
    .GetFontStyleName =
        [](AIFontKey key, char* name, ASInt16 max) {
          return withFont(key,
                          [&](int32_t, const FontInfo& f) { return copyName(f.style, name, max); });
        },
    .GetFontInfo =
        [](AIFontKey key, AIFontInfo* info) {
          return withFont(key, [&](int32_t i, const FontInfo& f) {
            if (!info) return ASErr{kSPBadParameterError};
            *info = AIFontInfo{};
            info->weightClass = f.info[0];
            info->widthClass = f.info[1];
            info->script = f.info[2];
            // For an unlisted font these are the default font's units, matching the font its text
            // is set in. The 1000 applies only if the index is negative.
            info->unitsPerEm = i >= 0 ? fontList().metrics(i).unitsPerEm : 1000;
            return ASErr{kNoErr};
          });
        },
    .FindFont =
        [](const char* name, AIFontKey* font) {
          return guard([&] {
            if (!name || !font) return ASErr{kSPBadParameterError};
            // Searches installed fonts only and adds nothing, so an unlisted name fails here
            // although FontKeyFromFont would give it a key.
            int32_t i = fontList().find(name);
            if (i < 0) return ASErr{kSPBadParameterError};
            *font = keyOf(i);
            return ASErr{kNoErr};
          });
        },
    .FontFromFontKey =
        [](AIFontKey key, FontRef* font) {
          // The Ref carries the PostScript name, not the key. For an unlisted font,
          // FontKeyFromFont finds that name again and returns the same key.
          return withFont(key, [&](int32_t, const FontInfo& f) {
            if (!font) return ASErr{kSPBadParameterError};
            *font = toRef<FontRef>(make<FontObj>(f.postScriptName));
            return ASErr{kNoErr};
          });
        },
    .FontKeyFromFont =
        [](FontRef font, AIFontKey* key) {
          return guard([&] {
            auto* f = get<FontObj>(font);
            if (!f || !key) return ASErr{kSPBadParameterError};
            *key = keyOfName(f->name);
            return ASErr{kNoErr};
          });
        },
    .GetCharAdvance =
        [](AIFontKey key, ASUnicode c, ATEBool8 vertical, ASReal* advance) {
          // An unlisted font is measured with the default font, as the layout sets it. A negative
          // index gives an advance of 0 and still succeeds.
          return withFont(key, [&](int32_t i, const FontInfo&) {
            if (!advance) return ASErr{kSPBadParameterError};
            *advance = i >= 0 ? fontList().advanceAsSet(i, c, vertical != 0) : 0;
            return ASErr{kNoErr};
          });
        },
};

const ApplicationPaintSuite kApplicationPaint = {
    .AddRef = addRef<PaintObj, ApplicationPaintRef>,
    .Release = release<PaintObj, ApplicationPaintRef>,
    .IsEqual =
        [](ApplicationPaintRef a, ApplicationPaintRef b, ATEBool8* equal) {
          return guard([&] {
            // Paints are equal when their colors are, whichever objects hold them.
            auto *x = get<PaintObj>(a), *y = get<PaintObj>(b);
            if (!x || !y || !equal) return ASErr{kSPBadParameterError};
            *equal = x->color == y->color;
            return ASErr{kNoErr};
          });
        },
};

namespace {

// Makes one UTF-16 unit of each byte, which is right for ASCII only; a name in UTF-8 beyond that
// would need real decoding.
std::u16string widen(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

}  // namespace

const KinsokuSuite kKinsoku = {
    .AddRef = addRef<KinsokuObj, KinsokuRef>,
    .Release = release<KinsokuObj, KinsokuRef>,
    .GetName =
        [](KinsokuRef ref, ASUnicode* name, ASInt32 max, ASInt32* count) {
          return guard([&] {
            auto* k = get<KinsokuObj>(ref);
            if (!k || !name || max <= 0) return ASErr{kSPBadParameterError};
            std::u16string w = widen(k->name);
            // max counts UTF-16 units including the final 0. A name of 6 units with max 4 gives 3
            // units and the 0, with a count of 3.
            size_t n = std::min(w.size(), static_cast<size_t>(max - 1));
            std::copy_n(w.begin(), n, name);
            name[n] = 0;
            // The count is optional. It is the number of units written without the 0, so a
            // shortened name is not reported as such.
            if (count) *count = static_cast<ASInt32>(n);
            return ASErr{kNoErr};
          });
        },
    .IsEquivalent =
        [](KinsokuRef a, KinsokuRef b, ATEBool8* equal) {
          return guard([&] {
            // Equivalence is by name alone; the characters of the sets are not compared.
            auto *x = get<KinsokuObj>(a), *y = get<KinsokuObj>(b);
            if (!x || !y || !equal) return ASErr{kSPBadParameterError};
            *equal = x->name == y->name;
            return ASErr{kNoErr};
          });
        },
};

const KinsokuSetSuite kKinsokuSet = {
    .AddRef = addRef<KinsokuSetObj, KinsokuSetRef>,
    .Release = release<KinsokuSetObj, KinsokuSetRef>,
    .GetSize =
        [](KinsokuSetRef ref, ASInt32* size) {
          return guard([&] {
            // The Ref is only checked for being live and of the right type. The size comes from
            // the application's list, so it is the same for each such Ref.
            if (!get<KinsokuSetObj>(ref) || !size) return ASErr{kSPBadParameterError};
            *size = static_cast<ASInt32>(applicationKinsokuSets().size());
            return ASErr{kNoErr};
          });
        },
    .Item =
        [](KinsokuSetRef ref, ASInt32 index, KinsokuRef* kinsoku) {
          return guard([&] {
            if (!get<KinsokuSetObj>(ref) || !kinsoku) return ASErr{kSPBadParameterError};
            const auto& sets = applicationKinsokuSets();
            // The sign is tested before the cast, since a negative index would otherwise turn into
            // a huge size_t.
            if (index < 0 || static_cast<size_t>(index) >= sets.size())
              return ASErr{kATEOutOfRangeErr};
            *kinsoku = toRef<KinsokuRef>(make<KinsokuObj>(sets[static_cast<size_t>(index)].name));
            return ASErr{kNoErr};
          });
        },
    .Find_ByName =
        [](KinsokuSetRef ref, const ASUnicode* name, ASInt32* index) {
          return guard([&] {
            if (!get<KinsokuSetObj>(ref) || !name || !index) return ASErr{kSPBadParameterError};
            std::u16string wanted;
            // Copying ends at the first 0 or after 256 units, which bounds the work for a very
            // long name.
            for (size_t n = 0; name[n] != 0 && n < 256; ++n) wanted.push_back(name[n]);
            const auto& sets = applicationKinsokuSets();
            *index = -1;
            // The comparison is exact, case included. The loop does not stop at a match, so among
            // equal names the last index wins; with no match the index stays -1 and the call still
            // succeeds.
            for (size_t i = 0; i < sets.size(); ++i) {
              if (widen(sets[i].name) == wanted) *index = static_cast<ASInt32>(i);
            }
            return ASErr{kNoErr};
          });
        },
};

// The entry point to the kinsoku sets: a caller gets the resources, from them the set, and from
// the set its items by index.
const ApplicationTextResourcesSuite kApplicationTextResources = {
    .GetApplicationTextResources =
        [](ApplicationTextResourcesRef* out) {
          return guard([&] {
            // Each call makes a new object with a count of 1 rather than sharing one, so each
            // result needs its own Release.
            if (!out) return ASErr{kSPBadParameterError};
            *out = toRef<ApplicationTextResourcesRef>(make<TextResourcesObj>());
            return ASErr{kNoErr};
          });
        },
    .AddRef = addRef<TextResourcesObj, ApplicationTextResourcesRef>,
    .Release = release<TextResourcesObj, ApplicationTextResourcesRef>,
    .GetKinsokuSet =
        [](ApplicationTextResourcesRef ref, KinsokuSetRef* set) {
          return guard([&] {
            // The resources Ref serves only as proof of a valid handle. The set returned is a new
            // object that does not depend on it and is released separately.
            if (!get<TextResourcesObj>(ref) || !set) return ASErr{kSPBadParameterError};
            *set = toRef<KinsokuSetRef>(make<KinsokuSetObj>());
            return ASErr{kNoErr};
          });
        },
};

}  // namespace host::text::suites
