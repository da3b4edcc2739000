#include "merge_engine/hex_codec.h"

namespace varda {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// Unsigned arithmetic: a character below '7' gives a "negative" nibble that
// wraps exactly as the stored format's decoder did.
unsigned Nibble(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= '0' && u <= '9') return u - '0';
  return static_cast<unsigned>(u) - 55u;
}

}  // namespace

std::string EncodeHex(std::span<const uint8_t> bytes) {
  std::string out;
  out.resize(bytes.size() * 2);
  for (size_t i = 0; i < bytes.size(); ++i) {
    out[2 * i] = kDigits[bytes[i] >> 4];
    out[2 * i + 1] = kDigits[bytes[i] & 0x0F];
  }
  return out;
}

size_t DecodeHex(std::string_view text, std::span<uint8_t> out) {
  const size_t pairs = text.size() / 2;
  const size_t n = pairs < out.size() ? pairs : out.size();
  for (size_t i = 0; i < n; ++i) {
    out[i] = static_cast<uint8_t>(Nibble(text[2 * i]) * 16u + Nibble(text[2 * i + 1]));
  }
  return n;
}

std::vector<uint8_t> DecodeHex(std::string_view text) {
  std::vector<uint8_t> out(text.size() / 2);
  DecodeHex(text, out);
  return out;
}

}  // namespace varda
