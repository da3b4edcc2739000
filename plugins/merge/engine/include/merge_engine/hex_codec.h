// The hexadecimal text in which records travel inside string tags: two
// upper-case digits a byte, high nibble first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varda {

std::string EncodeHex(std::span<const uint8_t> bytes);

// Decodes digit pairs into out until the text or out runs out and returns the
// number of bytes written. A lone last digit is ignored. Stored documents were
// written by a decoder that takes a decimal digit for its value and any other
// character for its code minus 55, so only upper-case A-F decode correctly;
// that rule is kept so that old tags read the same.
size_t DecodeHex(std::string_view text, std::span<uint8_t> out);

// Every pair of the text.
std::vector<uint8_t> DecodeHex(std::string_view text);

}  // namespace varda
