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

  // "(GroupEnd)"; Result_Not_For_Target_Version from target version 600 on.
  WT_Result::Enum emit(WT_File& file) override;
  // Reading switches the current object node back to node 0, listing one without a name when
  // none is listed.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
};

#endif
