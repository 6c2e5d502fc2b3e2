// Free comments on the drawing.
#ifndef W2D_COMMENTS_H
#define W2D_COMMENTS_H

#include <cstdint>

#include "w2d/Informational.h"

class WT_Comments : public WT_Informational {
 public:
  static constexpr const char* Written_Name = "Comments";
  // The object factory builds the class for this opcode name, and for any name that begins
  // with it.
  static constexpr const char* Read_Name = "(Comment";
  // The member's bit in the drawing info's change mask.
  static constexpr uint32_t Drawing_Info_Bit = 0x4;

  using WT_Informational::WT_Informational;
  WT_Comments() noexcept = default;
  WT_Comments(const WT_Comments&) = default;
  WT_Comments& operator=(const WT_Comments&) = default;
  ~WT_Comments() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Comments; }
  WT_Result::Enum emit(WT_File& file) override { return emit_named(file, Written_Name); }
  WT_Result::Enum dispatch(WT_File& file) override;
};

#endif
