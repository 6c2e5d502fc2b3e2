// A strip of filled triangles: every point after the second closes a triangle with the two
// points before it.
#ifndef W2D_POLYTRIANGLE_H
#define W2D_POLYTRIANGLE_H

#include <cstdint>

#include "w2d/Drawable.h"
#include "w2d/PointSet.h"

class WT_Polytriangle : public WT_Drawable, public WT_Point_Set {
 public:
  WT_Polytriangle() noexcept = default;
  // Always an owned copy of the points (see WT_Point_Set_Data::set_points).
  WT_Polytriangle(int32_t count, const WT_Logical_Point* points)
      : WT_Point_Set(count, points, true) {}
  WT_Polytriangle(const WT_Polytriangle&) = default;
  WT_Polytriangle& operator=(const WT_Polytriangle&) = default;
  ~WT_Polytriangle() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Polytriangle; }
};

#endif
