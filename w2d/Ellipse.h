// An ellipse or elliptical arc: centre, two radii, start and end angles and the tilt of the
// major axis. Angles are in 1/65,536 of a full turn. The filled and outline classes differ only
// in their class code and how they are written.
#ifndef W2D_ELLIPSE_H
#define W2D_ELLIPSE_H

#include <cstdint>

#include "w2d/Drawable.h"
#include "w2d/LogicalPoint.h"

class WT_Transform;

class WT_Ellipse : public WT_Drawable {
 public:
  // One full turn in angle units: a full ellipse ends this far above its start.
  static constexpr int32_t Full_Turn = 65536;

  WT_Ellipse() noexcept = default;
  // end may exceed start by up to one Full_Turn; start == end also means a full ellipse.
  WT_Ellipse(const WT_Logical_Point& center, int32_t major, int32_t minor, uint16_t start = 0,
             int32_t end = 0, uint16_t tilt = 0) noexcept
      : m_center(center), m_major(major), m_minor(minor), m_start(start), m_end(end),
        m_tilt(tilt) {}
  WT_Ellipse(const WT_Ellipse&) noexcept = default;
  WT_Ellipse& operator=(const WT_Ellipse&) noexcept = default;
  ~WT_Ellipse() override;

  // Once per ellipse: the centre through the transform, the radii scaled (truncated, made
  // non-negative and held to the int32 range) and the tilt turned by the transform's quarter
  // turns. Throws WT_Result::Result_Not_Supported for a rotation other than a quarter turn.
  void apply_transform(const WT_Transform& transform);

  const WT_Logical_Point& center() const noexcept { return m_center; }
  int32_t major() const noexcept { return m_major; }
  int32_t minor() const noexcept { return m_minor; }
  uint16_t start() const noexcept { return m_start; }
  int32_t end() const noexcept { return m_end; }
  uint16_t tilt() const noexcept { return m_tilt; }
  bool transformed() const noexcept { return m_transformed; }
  void set_center(const WT_Logical_Point& center) noexcept {
    m_center = center;
    invalidate_bounds();
  }
  void set_radii(int32_t major, int32_t minor) noexcept {
    m_major = major;
    m_minor = minor;
    invalidate_bounds();
  }
  void set_angles(uint16_t start, int32_t end) noexcept {
    m_start = start;
    m_end = end;
    invalidate_bounds();
  }
  void set_tilt(uint16_t tilt) noexcept {
    m_tilt = tilt;
    invalidate_bounds();
  }

 protected:
  WT_Logical_Point m_center;
  int32_t m_major = 0;
  int32_t m_minor = 0;
  uint16_t m_start = 0;
  int32_t m_end = 0;
  uint16_t m_tilt = 0;
  int32_t m_read_stage = 0;
  bool m_transformed = false;
};

#endif
