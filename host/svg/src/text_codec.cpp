/*
 * Turns character and paragraph feature sets into JSON objects and back, and checks the kind and
 * range of what it reads. Both directions walk the same key list, eachFeature, with a visitor: Put
 * copies assigned features into the object, and Get looks keys up and passes what it finds through
 * JsonReader::take to a convert overload. A failed conversion is noted in the reader and the walk
 * goes on, so the reading functions return a feature set even from damaged input. Callers
 * therefore have to ask the reader's ok() afterwards.
 */
#include "text_codec.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>
#include <utility>

#include "host/unicode/utf.h"
#include "paint.h"

namespace host::svg {

using nlohmann::json;

namespace {

// An unassigned feature writes no key at all. That absence is how the reader tells "not set here"
// from a set 0 or false.
template <class T>
void put(json& j, const char* key, const std::optional<T>& v) {
  if (v) j[key] = *v;
}
// The enumerator's number is what gets stored, so renumbering an enum changes the meaning of JSON
// already written.
template <class E>
void putEnum(json& j, const char* key, const std::optional<E>& v) {
  if (v) j[key] = static_cast<int32_t>(*v);
}
void putColor(json& j, const char* key, const std::optional<Color>& c) {
  if (c) j[key] = formatColor(*c);
}

const char* const kOutOfRange = "a number out of range";

// Any integer type: an integer of JSON, or a number with no fraction (JSON
// does not tell 2 from 2.0), within the type's range.
template <class I>
const char* integer(const json& v, I* out) {
  // The unsigned test has to come first, because is_number_integer() is true for unsigned values
  // too, and reading one above the int64_t maximum as int64_t would turn it negative. For an
  // int32_t, 3000000000 ends here as out of range.
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    if (!std::in_range<I>(u)) return kOutOfRange;
    *out = static_cast<I>(u);
  } else if (v.is_number_integer()) {
    const int64_t i = v.get<int64_t>();
    if (!std::in_range<I>(i)) return kOutOfRange;
    *out = static_cast<I>(i);
  } else if (v.is_number_float()) {
    const double d = v.get<double>();
    // 2.0 passes and 2.5 does not; a NaN fails here too, as it differs from itself. An infinity
    // passes and is stopped by the range test below. For int64_t the maximum rounds up to 2^63 as
    // a double and adding 1.0 leaves it there, so the exclusive bound still holds.
    if (std::trunc(d) != d) return "not an integer";
    // The bounds of I, the upper one exclusive, are exact doubles.
    if (!(d >= static_cast<double>(std::numeric_limits<I>::min()) &&
          d < static_cast<double>(std::numeric_limits<I>::max()) + 1.0))
      return kOutOfRange;
    *out = static_cast<I>(d);
  } else {
    return "not an integer";
  }
  return nullptr;
}

// Visitors of the features: into JSON, and out of it.
struct Put {
  // A reference, so the visitor can be passed by value and still fill the caller's object.
  json& j;
  template <class T>
  void value(const char* key, const std::optional<T>& v) {
    put(j, key, v);
  }
  void color(const char* key, const std::optional<Color>& c) { putColor(j, key, c); }
  // The two bounds are ignored when writing; they are taken so that Put and Get answer the same
  // calls.
  template <class E>
  void choice(const char* key, const std::optional<E>& v, int32_t, int32_t) {
    putEnum(j, key, v);
  }
};

struct Get {
  const json& j;
  JsonReader& r;
  std::string_view where;
  template <class T>
  void value(const char* key, std::optional<T>& v) {
    // Read into a temporary, so that a refused value leaves the feature unassigned instead of set
    // to a default. An absent key does the same, but without a fault.
    T t{};
    if (auto it = j.find(key); it != j.end() && r.take(*it, &t, where, key)) v = std::move(t);
  }
  void color(const char* key, std::optional<Color>& c) {
    std::optional<std::string> s;
    // A missing key and a value that is no string both leave s empty; the second has already been
    // reported by value().
    value(key, s);
    if (!s) return;
    if (std::optional<Color> v = parseColor(*s))
      c = *v;
    else
      r.fail(where, key, "not a colour");
  }
  // An integer that is none of the choices leaves the feature unassigned.
  template <class E>
  void choice(const char* key, std::optional<E>& v, int32_t lo, int32_t hi) {
    std::optional<int32_t> n;
    value(key, n);
    // With bounds 0 to 2, a 3 is dropped without a fault, while 1.5 has already been reported as
    // not an integer.
    if (n && *n >= lo && *n <= hi) v = static_cast<E>(*n);
  }
};

// Lets one list serve a const set for writing and a mutable one for reading, and keeps the two
// eachFeature overloads apart.
template <class F, class Of>
concept FeaturesOf = std::same_as<std::remove_const_t<F>, Of>;

// Each feature under its key, in one list for writing and reading alike.
template <FeaturesOf<text::CharFeatures> Features, class Visit>
void eachFeature(Features& f, Visit v) {
  // These keys are the stored format. Renaming one makes older data lose that feature silently,
  // since an absent key is no fault.
  v.value("font", f.font);
  v.value("size", f.fontSize);
  v.value("leading", f.leading);
  v.value("autoLeading", f.autoLeading);
  v.value("tracking", f.tracking);
  v.value("kerning", f.kerning);
  v.value("baselineShift", f.baselineShift);
  v.value("hScale", f.horizontalScale);
  v.value("vScale", f.verticalScale);
  v.value("leftAki", f.leftAki);
  v.value("rightAki", f.rightAki);
  v.value("fill", f.fill);
  v.color("fillColor", f.fillColor);
  v.value("fillOverprint", f.fillOverprint);
  v.value("stroke", f.stroke);
  v.color("strokeColor", f.strokeColor);
  v.value("strokeOverprint", f.strokeOverprint);
  v.value("strokeWidth", f.strokeWidth);
  v.value("dash", f.dashArray);
  v.value("dashOffset", f.dashOffset);
  // The bounds repeat the enum's first and last values; an enumerator added past 2 would be
  // written but dropped on reading until the bound is raised.
  v.choice("cap", f.lineCap, 0, 2);
  v.choice("join", f.lineJoin, 0, 2);
  v.value("miterLimit", f.miterLimit);
}

template <FeaturesOf<text::ParaFeatures> Features, class Visit>
void eachFeature(Features& f, Visit v) {
  v.choice("justification", f.justification, 0, 6);
  v.value("firstLineIndent", f.firstLineIndent);
  v.value("startIndent", f.startIndent);
  v.value("endIndent", f.endIndent);
  v.value("wordSpacingMin", f.wordSpacingMin);
  v.value("wordSpacingDesired", f.wordSpacingDesired);
  v.value("wordSpacingMax", f.wordSpacingMax);
  v.value("letterSpacingMin", f.letterSpacingMin);
  v.value("letterSpacingDesired", f.letterSpacingDesired);
  v.value("letterSpacingMax", f.letterSpacingMax);
  v.value("autoHyphenate", f.autoHyphenate);
  v.value("preHyphen", f.preHyphenSize);
  v.value("postHyphen", f.postHyphenSize);
  v.value("hyphenLimit", f.consecutiveHyphenLimit);
  v.value("autoLeadingPercentage", f.autoLeadingPercentage);
  v.choice("burasagari", f.burasagariType, 0, 2);
  v.value("kinsoku", f.kinsoku);
  v.value("kurikaeshi", f.kurikaeshiMojiShori);
  v.value("bunriKinshi", f.bunriKinshi);
}

template <class Features>
json toJson(const Features& f) {
  // Starts as an object, not null, so that a set with nothing assigned becomes {} and fromJson
  // accepts it.
  json j = json::object();
  eachFeature(f, Put{j});
  return j;
}

template <class Features>
Features fromJson(const json& j, JsonReader& r, std::string_view where) {
  Features f;
  if (j.is_object())
    eachFeature(f, Get{j, r, where});
  else
    r.fail(where, nullptr, "not an object");
  return f;
}

}  // namespace

void JsonReader::fail(std::string_view where, const char* key, const char* why) {
  // Only the first fault is kept; later ones return here.
  if (!fault_.empty()) return;
  fault_ = where;
  // The dot is left out when where is empty, giving "size: not a number".
  if (key) fault_ += (where.empty() ? "" : ".") + std::string(key);
  fault_ += ": ";
  fault_ += why;
}

const char* JsonReader::convert(const json& v, float* out) {
  if (!v.is_number()) return "not a number";
  const double d = v.get<double>();
  // Negating the comparison refuses a NaN as well as a value such as 1e39.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return kOutOfRange;
  *out = static_cast<float>(d);
  return nullptr;
}

const char* JsonReader::convert(const json& v, double* out) {
  // JSON's numbers are finite: the parser refuses what a double cannot hold.
  if (!v.is_number()) return "not a number";
  *out = v.get<double>();
  return nullptr;
}

const char* JsonReader::convert(const json& v, int32_t* out) {
  return integer(v, out);
}

const char* JsonReader::convert(const json& v, int64_t* out) {
  return integer(v, out);
}

const char* JsonReader::convert(const json& v, bool* out) {
  if (!v.is_boolean()) return "not true or false";
  *out = v.get<bool>();
  return nullptr;
}

const char* JsonReader::convert(const json& v, std::string* out) {
  if (!v.is_string()) return "not a string";
  *out = v.get<std::string>();
  return nullptr;
}

const char* JsonReader::convert(const json& v, std::vector<float>* out) {
  if (!v.is_array() ||
      !std::all_of(v.begin(), v.end(), [](const json& x) { return x.is_number(); }))
    return "not a list of numbers";
  // Filled aside, so *out is untouched when a later element is out of a float's range. An empty
  // array is accepted and gives an empty list.
  std::vector<float> list(v.size());
  for (size_t i = 0; i < v.size(); ++i)
    if (const char* why = convert(v[i], &list[i])) return why;
  *out = std::move(list);
  return nullptr;
}

const char* JsonReader::convert(const json& v, AIRealPoint* out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    return "not a point";
  AIRealPoint p;
  if (const char* why = convert(v[0], &p.h)) return why;
  if (const char* why = convert(v[1], &p.v)) return why;
  *out = p;
  return nullptr;
}

std::string jsonItem(std::string_view where, size_t index) {
  return std::string(where) + "[" + std::to_string(index) + "]";
}

json charFeaturesToJson(const text::CharFeatures& f) {
  return toJson(f);
}

text::CharFeatures charFeaturesFromJson(const json& j, JsonReader& r, std::string_view where) {
  return fromJson<text::CharFeatures>(j, r, where);
}

json paraFeaturesToJson(const text::ParaFeatures& f) {
  return toJson(f);
}

text::ParaFeatures paraFeaturesFromJson(const json& j, JsonReader& r, std::string_view where) {
  return fromJson<text::ParaFeatures>(j, r, where);
}

std::string utf16ToUtf8(std::u16string_view s) {
  return unicode::encodeUtf8(s);
}

std::u16string utf8ToUtf16(std::string_view s) {
  return unicode::decodeUtf8(s);
}

}  // namespace host::svg
