// An ellipse drawn as its outline only, read from the ellipse opcodes while the fill is off.
#ifndef W2D_OUTLINEELLIPSE_H
#define W2D_OUTLINEELLIPSE_H

#include "w2d/Ellipse.h"

class WT_Outline_Ellipse : public WT_Ellipse {
 public:
  using WT_Ellipse::WT_Ellipse;
  WT_Outline_Ellipse() noexcept = default;
  WT_Outline_Ellipse(const WT_Outline_Ellipse&) noexcept = default;
  WT_Outline_Ellipse& operator=(const WT_Outline_Ellipse&) noexcept = default;
  ~WT_Outline_Ellipse() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Outline_Ellipse; }
};

#endif
