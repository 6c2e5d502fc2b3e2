// The logical-point transform, computed wide and clamped so that no coordinate overflows.
#include "w2d/Transform.h"

#include <cmath>

#include "w2d/stream/Result.h"

namespace {

int32_t clamp_to_int32(double value) noexcept {
  // NaN fails both range tests below and would reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  // Truncation toward zero first, then the range: 2147483647.9 still becomes 2147483647.
  const double truncated = std::trunc(value);
  if (truncated >= 2147483647.0) return INT32_MAX;
  if (truncated <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(truncated);
}

int32_t clamp_to_int32(int64_t value) noexcept {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// 2147483647 - value; negative values would pass the int32 range.
int32_t turned(int32_t value) noexcept {
  // Widened before subtracting: for -1 the difference is 2147483648, which clamps to 2147483647.
  return clamp_to_int32(static_cast<int64_t>(INT32_MAX) - value);
}

}  // namespace

WT_Logical_Point transform_logical_point(const WT_Logical_Point& point,
                                         const WT_Transform& transform) {
  // The double scale makes the whole sum a double, so it cannot wrap before the clamp; 10 scaled
  // by 1.5 and offset by 3 gives 18.
  const int32_t x = clamp_to_int32(point.m_x * transform.m_x_scale + transform.m_translate.m_x);
  const int32_t y = clamp_to_int32(point.m_y * transform.m_y_scale + transform.m_translate.m_y);
  switch (transform.m_rotation) {
    case 0: return WT_Logical_Point(x, y);
    case 90: return WT_Logical_Point(turned(y), x);
    case 180: return WT_Logical_Point(turned(x), turned(y));
    case 270: return WT_Logical_Point(y, turned(x));
  }
  // Thrown as the bare enum value, so a handler for WT_Result does not catch it.
  throw WT_Result::Result_Not_Supported;
}

void transform_logical_point_in_place(WT_Logical_Point& point, const WT_Transform& transform) {
  point = transform_logical_point(point, transform);
}

WT_Logical_Box transform_logical_box(const WT_Logical_Box& box, const WT_Transform& transform) {
  // Unscaled at 90 degrees, corners (0, 0) and (10, 20) become (2147483647, 0) and (2147483627,
  // 10): the first x is now the larger.
  return WT_Logical_Box(transform_logical_point(box.m_min, transform),
                        transform_logical_point(box.m_max, transform));
}
