// Keywords to find the drawing by.
#ifndef W2D_KEYWORDS_H
#define W2D_KEYWORDS_H

#include <cstdint>

#include "w2d/Informational.h"

class WT_Keywords : public WT_Informational {
 public:
  static constexpr const char* Written_Name = "Keywords";
  // The object factory builds the class for this opcode name.
  static constexpr const char* Read_Name = "(Keywords";
  // The member's bit in the drawing info's change mask.
  static constexpr uint32_t Drawing_Info_Bit = 0x1000;

  using WT_Informational::WT_Informational;
  WT_Keywords() noexcept = default;
  WT_Keywords(const WT_Keywords&) = default;
  WT_Keywords& operator=(const WT_Keywords&) = default;
  ~WT_Keywords() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Keywords; }
  WT_Result::Enum emit(WT_File& file) override { return emit_named(file, Written_Name); }
  WT_Result::Enum dispatch(WT_File& file) override;
};

#endif
