// The end of every stream, "(EndOfDWF)". Its default action ends the reading loop.
#ifndef W2D_ENDOFDWF_H
#define W2D_ENDOFDWF_H

#include "w2d/Object.h"

class WT_End_Of_DWF : public WT_Object {
 public:
  WT_End_Of_DWF() noexcept = default;
  WT_End_Of_DWF(const WT_End_Of_DWF&) noexcept = default;
  WT_End_Of_DWF& operator=(const WT_End_Of_DWF&) noexcept = default;
  ~WT_End_Of_DWF() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Stream_Structure; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::End_Of_DWF; }
};

#endif
