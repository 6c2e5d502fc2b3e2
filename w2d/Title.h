// The drawing's title.
#ifndef W2D_TITLE_H
#define W2D_TITLE_H

#include <cstdint>

#include "w2d/Informational.h"

class WT_Title : public WT_Informational {
 public:
  static constexpr const char* Written_Name = "Title";
  // The object factory builds the class for this opcode name.
  static constexpr const char* Read_Name = "(Title";
  // The member's bit in the drawing info's change mask.
  static constexpr uint32_t Drawing_Info_Bit = 0x2000;

  using WT_Informational::WT_Informational;
  WT_Title() noexcept = default;
  WT_Title(const WT_Title&) = default;
  WT_Title& operator=(const WT_Title&) = default;
  ~WT_Title() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Title; }
  WT_Result::Enum emit(WT_File& file) override { return emit_named(file, Written_Name); }
  WT_Result::Enum dispatch(WT_File& file) override;
};

#endif
