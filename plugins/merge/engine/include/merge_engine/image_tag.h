// The record kept in "QVTag" on art that replaced a tag (a placed image, a
// barcode, a hidden placeholder): the text that held the tag and its bounds.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "varda_sdk/types.h"

namespace varda {

constexpr size_t kImageTagTextSize = 276;  // NUL-terminated: at most 275 bytes of text
constexpr size_t kImageTagSize = 292;      // encoded size; 584 hexadecimal digits

struct stImageTag {
  char text[kImageTagTextSize] = {};
  AIRealRect bounds = {0, 0, 0, 0};
};
static_assert(sizeof(stImageTag) == kImageTagSize);

// The tag for text (its first 275 bytes) and bounds; unused bytes are zero.
stImageTag MakeImageTag(std::string_view text, const AIRealRect& bounds);

std::string_view ImageTagText(const stImageTag& tag);

// The stored byte form: text, then left, top, right, bottom as little-endian
// 32-bit floats.
std::array<uint8_t, kImageTagSize> ImageTagToBytes(const stImageTag& tag);
stImageTag ImageTagFromBytes(std::span<const uint8_t, kImageTagSize> bytes);

// 584 upper-case hexadecimal digits.
std::string EncodeTag(const stImageTag& tag);

// Fills tag from the hexadecimal text as far as the text goes (at most 292
// bytes); bytes the text does not reach keep their value. A null text leaves
// tag unchanged. The text field stays NUL-terminated whatever the input.
void DecodeTag(const char* text, stImageTag& tag);
void DecodeTag(std::string_view text, stImageTag& tag);

}  // namespace varda
