// An ellipse whose inside is filled, read from the ellipse opcodes while the fill is on.
#ifndef W2D_FILLEDELLIPSE_H
#define W2D_FILLEDELLIPSE_H

#include "w2d/Ellipse.h"

class WT_Filled_Ellipse : public WT_Ellipse {
 public:
  using WT_Ellipse::WT_Ellipse;
  WT_Filled_Ellipse() noexcept = default;
  WT_Filled_Ellipse(const WT_Filled_Ellipse&) noexcept = default;
  WT_Filled_Ellipse& operator=(const WT_Filled_Ellipse&) noexcept = default;
  ~WT_Filled_Ellipse() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Filled_Ellipse; }
};

#endif
