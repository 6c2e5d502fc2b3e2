// The drawing's subject.
#ifndef W2D_SUBJECT_H
#define W2D_SUBJECT_H

#include <cstdint>

#include "w2d/Informational.h"

class WT_Subject : public WT_Informational {
 public:
  static constexpr const char* Written_Name = "Subject";
  // The object factory builds the class for this opcode name.
  static constexpr const char* Read_Name = "(Subject";
  // The member's bit in the drawing info's change mask.
  static constexpr uint32_t Drawing_Info_Bit = 0x4000;

  using WT_Informational::WT_Informational;
  WT_Subject() noexcept = default;
  WT_Subject(const WT_Subject&) = default;
  WT_Subject& operator=(const WT_Subject&) = default;
  ~WT_Subject() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Subject; }
  WT_Result::Enum emit(WT_File& file) override { return emit_named(file, Written_Name); }
  WT_Result::Enum dispatch(WT_File& file) override;
};

#endif
