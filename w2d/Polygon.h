// A closed area through its points, read from the polygon opcodes while the fill is on (with
// the fill off the same opcodes are read as polylines).
#ifndef W2D_POLYGON_H
#define W2D_POLYGON_H

#include <cstdint>

#include "w2d/Drawable.h"
#include "w2d/PointSet.h"

class WT_Polygon : public WT_Drawable, public WT_Point_Set {
 public:
  WT_Polygon() noexcept = default;
  // The points as WT_Point_Set_Data::set_points takes them: an owned copy, or the caller's array.
  WT_Polygon(int32_t count, const WT_Logical_Point* points, bool copy)
      : WT_Point_Set(count, points, copy) {}
  WT_Polygon(const WT_Polygon&) = default;
  WT_Polygon& operator=(const WT_Polygon&) = default;
  ~WT_Polygon() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Polygon; }
};

#endif
