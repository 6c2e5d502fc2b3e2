// A polyline whose colour is blended along each segment from one vertex colour to the next.
#ifndef W2D_GOURAUDPOLYLINE_H
#define W2D_GOURAUDPOLYLINE_H

#include <cstdint>

#include "w2d/Drawable.h"
#include "w2d/GouraudPointSet.h"

class WT_Gouraud_Polyline : public WT_Drawable, public WT_Gouraud_Point_Set {
 public:
  WT_Gouraud_Polyline() noexcept = default;
  // count points and as many colours: owned copies, or the caller's arrays.
  WT_Gouraud_Polyline(int32_t count, const WT_Logical_Point* points, const WT_RGBA32* colors,
                      bool copy)
      : WT_Gouraud_Point_Set(count, points, colors, copy) {}
  WT_Gouraud_Polyline(const WT_Gouraud_Polyline&) = default;
  WT_Gouraud_Polyline& operator=(const WT_Gouraud_Polyline&) = default;
  ~WT_Gouraud_Polyline() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Gouraud_Polyline; }
};

#endif
