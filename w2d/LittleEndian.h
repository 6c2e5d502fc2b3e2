// Little-endian decoding of the binary operands that objects read whole into a buffer of their
// own (every binary value in a W2D stream is little-endian), paired with the file's writers
// (WT_File::write_int32 and the others).
#ifndef W2D_LITTLEENDIAN_H
#define W2D_LITTLEENDIAN_H

#include <cstdint>

namespace WT_Little_Endian {

inline uint16_t uint16_at(const uint8_t* bytes) noexcept {
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

inline int16_t int16_at(const uint8_t* bytes) noexcept {
  return static_cast<int16_t>(uint16_at(bytes));
}

inline uint32_t uint32_at(const uint8_t* bytes) noexcept {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

inline int32_t int32_at(const uint8_t* bytes) noexcept {
  return static_cast<int32_t>(uint32_at(bytes));
}

}  // namespace WT_Little_Endian

#endif
