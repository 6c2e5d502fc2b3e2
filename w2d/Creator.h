// The program that made the stream. Reading it also tells the file whether the stream comes
// from one of the old releases whose plot info needs rescaling.
#ifndef W2D_CREATOR_H
#define W2D_CREATOR_H

#include <cstdint>

#include "w2d/Informational.h"

class WT_Creator : public WT_Informational {
 public:
  static constexpr const char* Written_Name = "Creator";
  // The object factory builds the class for this opcode name.
  static constexpr const char* Read_Name = "(Creator";
  // The member's bit in the drawing info's change mask.
  static constexpr uint32_t Drawing_Info_Bit = 0x8;

  using WT_Informational::WT_Informational;
  WT_Creator() noexcept = default;
  WT_Creator(const WT_Creator&) = default;
  WT_Creator& operator=(const WT_Creator&) = default;
  ~WT_Creator() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Creator; }
  WT_Result::Enum emit(WT_File& file) override { return emit_named(file, Written_Name); }
  WT_Result::Enum dispatch(WT_File& file) override;
};

#endif
