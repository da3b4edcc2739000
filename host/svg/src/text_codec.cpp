#include "text_codec.h"

#include "host/unicode/utf.h"
#include "svg_values.h"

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

}  // namespace

json charFeaturesToJson(const text::CharFeatures& f) {
  json j = json::object();
  put(j, "font", f.font);
  put(j, "size", f.fontSize);
  put(j, "leading", f.leading);
  put(j, "autoLeading", f.autoLeading);
  put(j, "tracking", f.tracking);
  put(j, "kerning", f.kerning);
  put(j, "baselineShift", f.baselineShift);
  put(j, "hScale", f.horizontalScale);
  put(j, "vScale", f.verticalScale);
  put(j, "leftAki", f.leftAki);
  put(j, "rightAki", f.rightAki);
  put(j, "fill", f.fill);
  putColor(j, "fillColor", f.fillColor);
  put(j, "fillOverprint", f.fillOverprint);
  put(j, "stroke", f.stroke);
  putColor(j, "strokeColor", f.strokeColor);
  put(j, "strokeOverprint", f.strokeOverprint);
  put(j, "strokeWidth", f.strokeWidth);
  put(j, "dash", f.dashArray);
  put(j, "dashOffset", f.dashOffset);
  putEnum(j, "cap", f.lineCap);
  putEnum(j, "join", f.lineJoin);
  put(j, "miterLimit", f.miterLimit);
  return j;
}

text::CharFeatures charFeaturesFromJson(const json& j) {
  text::CharFeatures f;
  if (!j.is_object()) return f;
  get(j, "font", f.font);
  get(j, "size", f.fontSize);
  get(j, "leading", f.leading);
  get(j, "autoLeading", f.autoLeading);
  get(j, "tracking", f.tracking);
  get(j, "kerning", f.kerning);
  get(j, "baselineShift", f.baselineShift);
  get(j, "hScale", f.horizontalScale);
  get(j, "vScale", f.verticalScale);
  get(j, "leftAki", f.leftAki);
  get(j, "rightAki", f.rightAki);
  get(j, "fill", f.fill);
  getColor(j, "fillColor", f.fillColor);
  get(j, "fillOverprint", f.fillOverprint);
  get(j, "stroke", f.stroke);
  getColor(j, "strokeColor", f.strokeColor);
  get(j, "strokeOverprint", f.strokeOverprint);
  get(j, "strokeWidth", f.strokeWidth);
  get(j, "dash", f.dashArray);
  get(j, "dashOffset", f.dashOffset);
  getEnum(j, "cap", f.lineCap, 0, 2);
  getEnum(j, "join", f.lineJoin, 0, 2);
  get(j, "miterLimit", f.miterLimit);
  return f;
}

json paraFeaturesToJson(const text::ParaFeatures& f) {
  json j = json::object();
  putEnum(j, "justification", f.justification);
  put(j, "firstLineIndent", f.firstLineIndent);
  put(j, "startIndent", f.startIndent);
  put(j, "endIndent", f.endIndent);
  put(j, "wordSpacingMin", f.wordSpacingMin);
  put(j, "wordSpacingDesired", f.wordSpacingDesired);
  put(j, "wordSpacingMax", f.wordSpacingMax);
  put(j, "letterSpacingMin", f.letterSpacingMin);
  put(j, "letterSpacingDesired", f.letterSpacingDesired);
  put(j, "letterSpacingMax", f.letterSpacingMax);
  put(j, "autoHyphenate", f.autoHyphenate);
  put(j, "preHyphen", f.preHyphenSize);
  put(j, "postHyphen", f.postHyphenSize);
  put(j, "hyphenLimit", f.consecutiveHyphenLimit);
  put(j, "autoLeadingPercentage", f.autoLeadingPercentage);
  putEnum(j, "burasagari", f.burasagariType);
  put(j, "kinsoku", f.kinsoku);
  put(j, "kurikaeshi", f.kurikaeshiMojiShori);
  put(j, "bunriKinshi", f.bunriKinshi);
  return j;
}

text::ParaFeatures paraFeaturesFromJson(const json& j) {
  text::ParaFeatures f;
  if (!j.is_object()) return f;
  getEnum(j, "justification", f.justification, 0, 6);
  get(j, "firstLineIndent", f.firstLineIndent);
  get(j, "startIndent", f.startIndent);
  get(j, "endIndent", f.endIndent);
  get(j, "wordSpacingMin", f.wordSpacingMin);
  get(j, "wordSpacingDesired", f.wordSpacingDesired);
  get(j, "wordSpacingMax", f.wordSpacingMax);
  get(j, "letterSpacingMin", f.letterSpacingMin);
  get(j, "letterSpacingDesired", f.letterSpacingDesired);
  get(j, "letterSpacingMax", f.letterSpacingMax);
  get(j, "autoHyphenate", f.autoHyphenate);
  get(j, "preHyphen", f.preHyphenSize);
  get(j, "postHyphen", f.postHyphenSize);
  get(j, "hyphenLimit", f.consecutiveHyphenLimit);
  get(j, "autoLeadingPercentage", f.autoLeadingPercentage);
  getEnum(j, "burasagari", f.burasagariType, 0, 2);
  get(j, "kinsoku", f.kinsoku);
  get(j, "kurikaeshi", f.kurikaeshiMojiShori);
  get(j, "bunriKinshi", f.bunriKinshi);
  return f;
}

std::string utf16ToUtf8(std::u16string_view s) {
  return unicode::encodeUtf8(s);
}

std::u16string utf8ToUtf16(std::string_view s) {
  return unicode::decodeUtf8(s);
}

}  // namespace host::svg
