// The ellipse's transform. Reading, writing and bounds come with the ellipse forms.
#include "w2d/Ellipse.h"

#include <cmath>

#include "w2d/Transform.h"

namespace {

// |radius * scale| truncated, held to the int32 range; NaN gives 0.
int32_t scaled_radius(int32_t radius, double scale) noexcept {
  const double value = std::fabs(std::trunc(static_cast<double>(radius) * scale));
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  return static_cast<int32_t>(value);
}

}  // namespace

WT_Ellipse::~WT_Ellipse() = default;

void WT_Ellipse::apply_transform(const WT_Transform& transform) {
  if (m_transformed) return;
  const WT_Logical_Point center = transform_logical_point(m_center, transform);
  m_center = center;
  m_major = scaled_radius(m_major, transform.m_x_scale);
  m_minor = scaled_radius(m_minor, transform.m_y_scale);
  // A quarter turn of the drawing is a quarter of Full_Turn on the tilt; uint16 arithmetic
  // wraps modulo one turn.
  m_tilt = static_cast<uint16_t>(m_tilt + (transform.m_rotation / 90) * (Full_Turn / 4));
  m_transformed = true;
  invalidate_bounds();
}
