// Closes the group that the last group begin opened, for target versions below 600.
#ifndef W2D_GROUPEND_H
#define W2D_GROUPEND_H

#include "w2d/Object.h"

class WT_Group_End : public WT_Object {
 public:
  WT_Group_End() noexcept = default;
  WT_Group_End(const WT_Group_End&) noexcept = default;
  WT_Group_End& operator=(const WT_Group_End&) noexcept = default;
  ~WT_Group_End() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Stream_Structure; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Group_End; }
};

#endif
