// A triangle strip shaded by blending its vertex colours across each triangle. Written only
// for target versions above 599.
#ifndef W2D_GOURAUDPOLYTRIANGLE_H
#define W2D_GOURAUDPOLYTRIANGLE_H

#include <cstdint>

#include "w2d/Drawable.h"
#include "w2d/GouraudPointSet.h"

class WT_Gouraud_Polytriangle : public WT_Drawable, public WT_Gouraud_Point_Set {
 public:
  WT_Gouraud_Polytriangle() noexcept = default;
  // count points and as many colours: owned copies, or the caller's arrays.
  WT_Gouraud_Polytriangle(int32_t count, const WT_Logical_Point* points, const WT_RGBA32* colors,
                          bool copy)
      : WT_Gouraud_Point_Set(count, points, colors, copy) {}
  WT_Gouraud_Polytriangle(const WT_Gouraud_Polytriangle&) = default;
  WT_Gouraud_Polytriangle& operator=(const WT_Gouraud_Polytriangle&) = default;
  ~WT_Gouraud_Polytriangle() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Gouraud_Polytriangle; }
};

#endif
