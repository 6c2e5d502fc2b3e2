// Who made the drawing.
#ifndef W2D_AUTHOR_H
#define W2D_AUTHOR_H

#include <cstdint>

#include "w2d/Informational.h"

class WT_Author : public WT_Informational {
 public:
  static constexpr const char* Written_Name = "Author";
  // The object factory builds the class for this opcode name.
  static constexpr const char* Read_Name = "(Author";
  // The member's bit in the drawing info's change mask.
  static constexpr uint32_t Drawing_Info_Bit = 0x2;

  using WT_Informational::WT_Informational;
  WT_Author() noexcept = default;
  WT_Author(const WT_Author&) = default;
  WT_Author& operator=(const WT_Author&) = default;
  ~WT_Author() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Author; }
  WT_Result::Enum emit(WT_File& file) override { return emit_named(file, Written_Name); }
  WT_Result::Enum dispatch(WT_File& file) override;
};

#endif
