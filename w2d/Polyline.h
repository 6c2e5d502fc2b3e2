// A connected run of line segments through its points. Two-point polylines have a form of their
// own; consecutive polylines may be merged into one while they are written.
#ifndef W2D_POLYLINE_H
#define W2D_POLYLINE_H

#include <cstdint>

#include "w2d/Drawable.h"
#include "w2d/PointSet.h"

class WT_Polyline : public WT_Drawable, public WT_Point_Set {
 public:
  WT_Polyline() noexcept = default;
  // The points as WT_Point_Set_Data::set_points takes them: an owned copy, or the caller's array.
  WT_Polyline(int32_t count, const WT_Logical_Point* points, bool copy)
      : WT_Point_Set(count, points, copy) {}
  WT_Polyline(const WT_Polyline&) = default;
  WT_Polyline& operator=(const WT_Polyline&) = default;
  ~WT_Polyline() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Polyline; }
};

#endif
