// Decoding of the binary values a stream carries, from bytes already read: every binary value is
// little-endian, whatever the host. Each reader is named after the file's writer it mirrors
// (WT_File::write_int32 puts what read_int32 takes back), so that every class decodes an operand
// shape one way. The callers read the bytes whole first (WT_File::read_bytes gives all or none).
#ifndef W2D_LITTLEENDIAN_H
#define W2D_LITTLEENDIAN_H

#include <cstdint>

namespace WT_Little_Endian {

constexpr uint32_t read_uint32(const uint8_t* bytes) noexcept {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

constexpr int32_t read_int32(const uint8_t* bytes) noexcept {
  return static_cast<int32_t>(read_uint32(bytes));
}

constexpr uint16_t read_uint16(const uint8_t* bytes) noexcept {
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

constexpr int16_t read_int16(const uint8_t* bytes) noexcept {
  return static_cast<int16_t>(read_uint16(bytes));
}

}  // namespace WT_Little_Endian

#endif
