// Little-endian reads and writes at an offset of a byte block, whatever the
// machine's own order. Callers check the block's size before they come here.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace varda::le {

inline void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void PutI16(uint8_t* p, int16_t v) {
  Put16(p, static_cast<uint16_t>(v));
}
inline void PutI32(uint8_t* p, int32_t v) {
  Put32(p, static_cast<uint32_t>(v));
}
inline void PutFloat(uint8_t* p, float v) {
  Put32(p, std::bit_cast<uint32_t>(v));
}

inline uint16_t Get16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (static_cast<unsigned>(p[1]) << 8));
}
inline uint32_t Get32(const uint8_t* p) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
  return v;
}
inline int16_t GetI16(const uint8_t* p) {
  return static_cast<int16_t>(Get16(p));
}
inline int32_t GetI32(const uint8_t* p) {
  return static_cast<int32_t>(Get32(p));
}
inline float GetFloat(const uint8_t* p) {
  return std::bit_cast<float>(Get32(p));
}

}  // namespace varda::le
