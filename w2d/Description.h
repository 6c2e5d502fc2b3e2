// What the drawing shows.
#ifndef W2D_DESCRIPTION_H
#define W2D_DESCRIPTION_H

#include <cstdint>

#include "w2d/Informational.h"

class WT_Description : public WT_Informational {
 public:
  static constexpr const char* Written_Name = "Description";
  // The object factory builds the class for this opcode name.
  static constexpr const char* Read_Name = "(Description";
  // The member's bit in the drawing info's change mask.
  static constexpr uint32_t Drawing_Info_Bit = 0x1;

  using WT_Informational::WT_Informational;
  WT_Description() noexcept = default;
  WT_Description(const WT_Description&) = default;
  WT_Description& operator=(const WT_Description&) = default;
  ~WT_Description() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Description; }
  WT_Result::Enum emit(WT_File& file) override { return emit_named(file, Written_Name); }
  WT_Result::Enum dispatch(WT_File& file) override;
};

#endif
