// A marker drawn at each of its points, in streams up to drawing version 6.00 (later streams
// carry macro draws under the same opcodes).
#ifndef W2D_POLYMARKER_H
#define W2D_POLYMARKER_H

#include <cstdint>

#include "w2d/Drawable.h"
#include "w2d/PointSet.h"

class WT_Polymarker : public WT_Drawable, public WT_Point_Set {
 public:
  WT_Polymarker() noexcept = default;
  // Always an owned copy of the points (see WT_Point_Set_Data::set_points).
  WT_Polymarker(int32_t count, const WT_Logical_Point* points)
      : WT_Point_Set(count, points, true) {}
  WT_Polymarker(const WT_Polymarker&) = default;
  WT_Polymarker& operator=(const WT_Polymarker&) = default;
  ~WT_Polymarker() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Polymarker; }
};

#endif
