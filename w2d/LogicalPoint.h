// A point of the W2D drawing space: integer logical coordinates, 32 bits each.
#ifndef W2D_LOGICALPOINT_H
#define W2D_LOGICALPOINT_H

#include <cstdint>

class WT_Logical_Point {
 public:
  int32_t m_x = 0;
  int32_t m_y = 0;

  constexpr WT_Logical_Point() noexcept = default;
  constexpr WT_Logical_Point(int32_t x, int32_t y) noexcept : m_x(x), m_y(y) {}

  friend constexpr bool operator==(const WT_Logical_Point&, const WT_Logical_Point&) = default;
};

// A point of 16-bit coordinates, the form of short relative point lists in binary streams.
class WT_Logical_Point_16 {
 public:
  int16_t m_x = 0;
  int16_t m_y = 0;

  constexpr WT_Logical_Point_16() noexcept = default;
  constexpr WT_Logical_Point_16(int16_t x, int16_t y) noexcept : m_x(x), m_y(y) {}

  friend constexpr bool operator==(const WT_Logical_Point_16&, const WT_Logical_Point_16&) = default;
};

#endif
