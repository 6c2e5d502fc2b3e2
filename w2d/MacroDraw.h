// The current macro drawn at each of its points, in streams from drawing version 6.01 on. Its
// layout is the polymarker's.
#ifndef W2D_MACRODRAW_H
#define W2D_MACRODRAW_H

#include <cstdint>

#include "w2d/Drawable.h"
#include "w2d/PointSet.h"

class WT_Macro_Draw : public WT_Drawable, public WT_Point_Set {
 public:
  WT_Macro_Draw() noexcept = default;
  // Always an owned copy of the points (see WT_Point_Set_Data::set_points).
  WT_Macro_Draw(int32_t count, const WT_Logical_Point* points)
      : WT_Point_Set(count, points, true) {}
  WT_Macro_Draw(const WT_Macro_Draw&) = default;
  WT_Macro_Draw& operator=(const WT_Macro_Draw&) = default;
  ~WT_Macro_Draw() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Macro_Draw; }
};

#endif
