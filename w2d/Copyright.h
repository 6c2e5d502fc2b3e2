// The drawing's copyright notice.
#ifndef W2D_COPYRIGHT_H
#define W2D_COPYRIGHT_H

#include <cstdint>

#include "w2d/Informational.h"

class WT_Copyright : public WT_Informational {
 public:
  static constexpr const char* Written_Name = "Copyright";
  // The object factory builds the class for this opcode name.
  static constexpr const char* Read_Name = "(Copyright";
  // The member's bit in the drawing info's change mask.
  static constexpr uint32_t Drawing_Info_Bit = 0x800;

  using WT_Informational::WT_Informational;
  WT_Copyright() noexcept = default;
  WT_Copyright(const WT_Copyright&) = default;
  WT_Copyright& operator=(const WT_Copyright&) = default;
  ~WT_Copyright() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Copyright; }
  WT_Result::Enum emit(WT_File& file) override { return emit_named(file, Written_Name); }
  WT_Result::Enum dispatch(WT_File& file) override;
};

#endif
