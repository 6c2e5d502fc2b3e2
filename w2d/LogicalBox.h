// A box of the W2D drawing space, given by its minimum and maximum corners.
#ifndef W2D_LOGICALBOX_H
#define W2D_LOGICALBOX_H

#include "w2d/LogicalPoint.h"

class WT_Logical_Box {
 public:
  WT_Logical_Point m_min;
  WT_Logical_Point m_max;

  constexpr WT_Logical_Box() noexcept = default;
  constexpr WT_Logical_Box(const WT_Logical_Point& min, const WT_Logical_Point& max) noexcept
      : m_min(min), m_max(max) {}
  constexpr WT_Logical_Box(int32_t min_x, int32_t min_y, int32_t max_x, int32_t max_y) noexcept
      : m_min(min_x, min_y), m_max(max_x, max_y) {}

  // The box that holds no point: any point widens it to that point alone. The corners are the
  // far ends of the int32 range so that one comparison per axis widens it.
  static constexpr WT_Logical_Box empty() noexcept {
    return WT_Logical_Box(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
  }

  // The box of the same two corners with the smaller x and y first, as writers put boxes out.
  constexpr WT_Logical_Box normalized() const noexcept {
    return WT_Logical_Box(m_min.m_x < m_max.m_x ? m_min.m_x : m_max.m_x,
                          m_min.m_y < m_max.m_y ? m_min.m_y : m_max.m_y,
                          m_min.m_x < m_max.m_x ? m_max.m_x : m_min.m_x,
                          m_min.m_y < m_max.m_y ? m_max.m_y : m_min.m_y);
  }

  friend constexpr bool operator==(const WT_Logical_Box&, const WT_Logical_Box&) = default;
};

#endif
