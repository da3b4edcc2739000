#include "text_codec.h"

#include <concepts>
#include <type_traits>

#include "host/unicode/utf.h"
#include "paint.h"

namespace host::svg {

using nlohmann::json;

namespace {

template <class T>
void put(json& j, const char* key, const std::optional<T>& v) {
  if (v) j[key] = *v;
}
template <class T>
void get(const json& j, const char* key, std::optional<T>& v) {
  auto it = j.find(key);
  if (it == j.end()) return;
  try {
    v = it->get<T>();
  } catch (const json::exception&) {
    // A value of the wrong kind is left unassigned.
  }
}
template <class E>
void putEnum(json& j, const char* key, const std::optional<E>& v) {
  if (v) j[key] = static_cast<int32_t>(*v);
}
template <class E>
void getEnum(const json& j, const char* key, std::optional<E>& v, int32_t lo, int32_t hi) {
  std::optional<int32_t> n;
  get(j, key, n);
  if (n && *n >= lo && *n <= hi) v = static_cast<E>(*n);
}
void putColor(json& j, const char* key, const std::optional<Color>& c) {
  if (c) j[key] = formatColor(*c);
}
void getColor(const json& j, const char* key, std::optional<Color>& c) {
  std::optional<std::string> s;
  get(j, key, s);
  if (s)
    if (auto v = parseColor(*s)) c = *v;
}

// Visitors of the features: into JSON, and out of it.
struct Put {
  json& j;
  template <class T>
  void value(const char* key, const std::optional<T>& v) {
    put(j, key, v);
  }
  void color(const char* key, const std::optional<Color>& c) { putColor(j, key, c); }
  template <class E>
  void choice(const char* key, const std::optional<E>& v, int32_t, int32_t) {
    putEnum(j, key, v);
  }
};

struct Get {
  const json& j;
  template <class T>
  void value(const char* key, std::optional<T>& v) {
    get(j, key, v);
  }
  void color(const char* key, std::optional<Color>& c) { getColor(j, key, c); }
  template <class E>
  void choice(const char* key, std::optional<E>& v, int32_t lo, int32_t hi) {
    getEnum(j, key, v, lo, hi);
  }
};

template <class F, class Of>
concept FeaturesOf = std::same_as<std::remove_const_t<F>, Of>;

// Each feature under its key, in one list for writing and reading alike.
template <FeaturesOf<text::CharFeatures> Features, class Visit>
void eachFeature(Features& f, Visit v) {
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
  json j = json::object();
  eachFeature(f, Put{j});
  return j;
}

template <class Features>
Features fromJson(const json& j) {
  Features f;
  if (j.is_object()) eachFeature(f, Get{j});
  return f;
}

}  // namespace

json charFeaturesToJson(const text::CharFeatures& f) {
  return toJson(f);
}

text::CharFeatures charFeaturesFromJson(const json& j) {
  return fromJson<text::CharFeatures>(j);
}

json paraFeaturesToJson(const text::ParaFeatures& f) {
  return toJson(f);
}

text::ParaFeatures paraFeaturesFromJson(const json& j) {
  return fromJson<text::ParaFeatures>(j);
}

std::string utf16ToUtf8(std::u16string_view s) {
  return unicode::encodeUtf8(s);
}

std::u16string utf8ToUtf16(std::string_view s) {
  return unicode::decodeUtf8(s);
}

}  // namespace host::svg
