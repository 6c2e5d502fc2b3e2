// The logical-point transform that a writer may pass everything it writes through (and a reader
// everything it reads): scale, then offset, then a quarter turn.
#ifndef W2D_TRANSFORM_H
#define W2D_TRANSFORM_H

#include <cstdint>

#include "w2d/LogicalBox.h"
#include "w2d/LogicalPoint.h"

class WT_Transform {
 public:
  WT_Logical_Point m_translate;
  double m_x_scale = 1.0;
  double m_y_scale = 1.0;
  int32_t m_rotation = 0;  // degrees: 0, 90, 180 or 270

  WT_Transform() noexcept = default;
  WT_Transform(const WT_Logical_Point& translate, double x_scale, double y_scale,
               int32_t rotation) noexcept
      : m_translate(translate), m_x_scale(x_scale), m_y_scale(y_scale), m_rotation(rotation) {}

  friend bool operator==(const WT_Transform&, const WT_Transform&) = default;
};

// x' = trunc(x * x scale + x offset), y' likewise, then turned: 90 gives (2147483647 - y', x'),
// 180 (2147483647 - x', 2147483647 - y'), 270 (y', 2147483647 - x'). 2147483647, the largest
// int32, keeps turned coordinates in the positive range. Values beyond the int32 range are
// clamped to it (NaN gives 0), so no input overflows. Any other rotation throws
// WT_Result::Result_Not_Supported.
WT_Logical_Point transform_logical_point(const WT_Logical_Point& point,
                                         const WT_Transform& transform);
void transform_logical_point_in_place(WT_Logical_Point& point, const WT_Transform& transform);
// Both corners transformed; a turn may leave them unordered.
WT_Logical_Box transform_logical_box(const WT_Logical_Box& box, const WT_Transform& transform);

#endif
