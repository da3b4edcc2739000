// Text frames, their stories and features as our own attribute carries them
// (JSON), so that SVG keeps everything the text engine knows.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "host/text/features.h"
#include "varda_sdk/types.h"

namespace host::svg {

// Reading our JSON from a file, which a hand or another program may have
// damaged: a value is taken only when it is of its kind and fits what holds
// it (a float's range, an int32's), so that nothing throws or converts out
// of range. The first one that is not is kept as the fault.
class JsonReader {
 public:
  // v into *out; false, with the fault noted at where.key, when v is not
  // of out's kind or does not fit it.
  template <class T>
  bool take(const nlohmann::json& v, T* out, std::string_view where, const char* key = nullptr) {
    const char* why = convert(v, out);
    if (why) fail(where, key, why);
    return !why;
  }
  // obj[key] into *out when obj has it; an absent key leaves *out as it is.
  template <class T>
  bool field(const nlohmann::json& obj, const char* key, T* out, std::string_view where) {
    auto it = obj.find(key);
    return it == obj.end() || take(*it, out, where, key);
  }
  void fail(std::string_view where, const char* key, const char* why);
  bool ok() const { return fault_.empty(); }
  // "story.runs[2].n: not an integer"; empty when every value was taken.
  const std::string& fault() const { return fault_; }

 private:
  // Why v cannot be taken into *out, or null when *out holds it now.
  static const char* convert(const nlohmann::json& v, float* out);
  static const char* convert(const nlohmann::json& v, double* out);
  static const char* convert(const nlohmann::json& v, int32_t* out);
  static const char* convert(const nlohmann::json& v, int64_t* out);
  static const char* convert(const nlohmann::json& v, bool* out);
  static const char* convert(const nlohmann::json& v, std::string* out);
  static const char* convert(const nlohmann::json& v, std::vector<float>* out);
  static const char* convert(const nlohmann::json& v, AIRealPoint* out);  // [h, v]

  std::string fault_;
};

// Where a value stands in our JSON, for a fault: "story.runs" and 2 give
// "story.runs[2]".
std::string jsonItem(std::string_view where, size_t index);

nlohmann::json charFeaturesToJson(const text::CharFeatures& f);
nlohmann::json paraFeaturesToJson(const text::ParaFeatures& f);
// The features j holds; a fault in r for a value that is not of its kind.
text::CharFeatures charFeaturesFromJson(const nlohmann::json& j, JsonReader& r,
                                        std::string_view where);
text::ParaFeatures paraFeaturesFromJson(const nlohmann::json& j, JsonReader& r,
                                        std::string_view where);

std::string utf16ToUtf8(std::u16string_view s);
std::u16string utf8ToUtf16(std::string_view s);

// Characters that the written lines leave out (controls, and the line and
// paragraph separators): the reader compares the rest with what it finds.
inline bool isControlChar(char16_t c) {
  return c < 0x20 || c == 0x2029 || c == 0x2028;
}

}  // namespace host::svg
