// Text frames, their stories and features as our own attribute carries them
// (JSON), so that SVG keeps everything the text engine knows.
#pragma once

#include <nlohmann/json.hpp>

#include "host/text/features.h"

namespace host::svg {

nlohmann::json charFeaturesToJson(const text::CharFeatures& f);
text::CharFeatures charFeaturesFromJson(const nlohmann::json& j);
nlohmann::json paraFeaturesToJson(const text::ParaFeatures& f);
text::ParaFeatures paraFeaturesFromJson(const nlohmann::json& j);

std::string utf16ToUtf8(std::u16string_view s);
std::u16string utf8ToUtf16(std::string_view s);

// Characters that the written lines leave out (controls, and the line and
// paragraph separators): the reader compares the rest with what it finds.
inline bool isControlChar(char16_t c) {
  return c < 0x20 || c == 0x2029 || c == 0x2028;
}

}  // namespace host::svg
