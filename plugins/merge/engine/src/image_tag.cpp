/*
 * Converts an image tag, a fixed-size text and a rectangle, to a hex string and back. Both
 * directions pass through a byte block that holds the text first and then four little-endian
 * floats, so the two conversion functions must agree on the offsets.
 */
#include "merge_engine/image_tag.h"

#include <algorithm>
#include <cstring>

#include "le_bytes.h"
#include "merge_engine/hex_codec.h"

namespace varda {

stImageTag MakeImageTag(std::string_view text, const AIRealRect& bounds) {
  stImageTag tag;
  // Longer text is cut by bytes, which leaves the last byte of the array unwritten.
  const size_t n = std::min(text.size(), kImageTagTextSize - 1);
  std::memcpy(tag.text, text.data(), n);
  tag.bounds = bounds;
  return tag;
}

// The view points into the tag and is valid only as long as the tag is.
std::string_view ImageTagText(const stImageTag& tag) {
  const void* nul = std::memchr(tag.text, 0, kImageTagTextSize);
  const size_t n =
      nul ? static_cast<size_t>(static_cast<const char*>(nul) - tag.text) : kImageTagTextSize;
  return {tag.text, n};
}

std::array<uint8_t, kImageTagSize> ImageTagToBytes(const stImageTag& tag) {
  std::array<uint8_t, kImageTagSize> b{};
  std::memcpy(b.data(), tag.text, kImageTagTextSize);
  uint8_t* p = b.data() + kImageTagTextSize;
  le::PutFloat(p + 0, tag.bounds.left);
  le::PutFloat(p + 4, tag.bounds.top);
  le::PutFloat(p + 8, tag.bounds.right);
  le::PutFloat(p + 12, tag.bounds.bottom);
  return b;
}

stImageTag ImageTagFromBytes(std::span<const uint8_t, kImageTagSize> bytes) {
  stImageTag tag;
  std::memcpy(tag.text, bytes.data(), kImageTagTextSize);
  // Decoded bytes may fill the whole text, so the end is forced here.
  tag.text[kImageTagTextSize - 1] = '\0';
  const uint8_t* p = bytes.data() + kImageTagTextSize;
  tag.bounds.left = le::GetFloat(p + 0);
  tag.bounds.top = le::GetFloat(p + 4);
  tag.bounds.right = le::GetFloat(p + 8);
  tag.bounds.bottom = le::GetFloat(p + 12);
  return tag;
}

std::string EncodeTag(const stImageTag& tag) {
  return EncodeHex(ImageTagToBytes(tag));
}

void DecodeTag(std::string_view text, stImageTag& tag) {
  // The block starts from the tag's present content, because a short string overwrites only the
  // leading bytes; the rest keeps its old values.
  auto bytes = ImageTagToBytes(tag);
  DecodeHex(text, bytes);
  tag = ImageTagFromBytes(bytes);
}

void DecodeTag(const char* text, stImageTag& tag) {
  if (text == nullptr) return;
  DecodeTag(std::string_view(text), tag);
}

}  // namespace varda
